#pragma once

#include "battle/boss/Boss.h"

// A boss with six weapon attacks behind five attack numbers: attack 3 takes one of three weapons at random. Its
// fourth attack winds up, turns towards the middle of the map and charges until it has stood a second at the edge of
// the visible area; after a charge it keeps from charging again for 40 to 49 seconds. It flees at close range when
// hit often.
class Valkyrja : public Boss {
public:
    static constexpr int kEscapeHits = 6;
    static constexpr int kChargeAttack = 4;
    static constexpr int kWindUpAni = 7, kFinishAni = 8, kChargeAni = 9;
    static constexpr float kChargeSpeed = 500.0f;
    static constexpr float kEdgeMargin = 100.0f;
    static constexpr float kEdgeWait = 1.0f;

    static engine::Ref<Valkyrja> create() { return engine::Ref<Valkyrja>(new Valkyrja()); }

    void doAttack(float dt) override;
    void initAttack() override;
    void nextAttProp() override;
    bool shouldEscape() override { return hitOftenAndClose(kEscapeHits); }

    float getChargeCoolDown() const { return coolDown_; }
    float getEdgeWait() const { return edgeWait_; }
    bool isNextNormal() const { return nextNormal_; }

protected:
    Valkyrja();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool addsMpOnAttack() const override { return true; }
    void takeAttack(int n) override;

private:
    void windUpStep(int frame, bool ended);
    void chargeStep(float dt, int frame);
    void finishStep(int frame, bool ended);
    void handleOnce(int frame);

    bool nextNormal_ = false;
    float coolDown_ = 0;
    float edgeWait_ = 0;
};
