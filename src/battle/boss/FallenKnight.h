#pragma once

#include "battle/boss/Boss.h"

// A boss whose special attacks run on into closing animations: a charge across the visible area, a strike that
// follows into a second one, and a vanish from which it reappears behind its target once the target is in range,
// its blows then pushing units away. It walks slowly and flees when hit often at close range.
class FallenKnight : public Boss {
public:
    static constexpr int kEscapeHits = 12;
    static constexpr int kMaxHitsTaken = 15;
    // The charge: 500 × dt − 2500 × dt² points a frame.
    static constexpr float kChargeSpeed = 500.0f, kChargeBrake = 2500.0f;
    static constexpr float kBehindTarget = 100.0f;
    static constexpr float kSlowWalk = 0.33f;
    static constexpr int kChargeAni = 5, kDoubleAni = 6, kVanishAni = 7, kReappearAni = 8, kGoneAni = 9;
    static constexpr int kDoubleCloseAni = 10, kCloseAni = 11;
    static constexpr int kVanishAttack = 4;

    static engine::Ref<FallenKnight> create() { return engine::Ref<FallenKnight>(new FallenKnight()); }

    void doAttack(float dt) override;
    void initAttack() override;
    void nextAttProp() override;
    bool shouldEscape() override;
    void setMovingTarget(const engine::Point& target) override;
    using Model::setMovingTarget;
    int getMaxBeAttackCount() const override { return kMaxHitsTaken; }

    bool isVanishing() const { return vanishing_; }
    float getWaitLimit() const { return waitLimit_; }

protected:
    FallenKnight();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool addsMpOnAttack() const override { return true; }

private:
    void chargeStep(float dt, int frame, bool ended);
    void vanishStep(float dt, int frame, bool ended);
    // Closing animations end the attack without the unit's end-of-attack handling.
    void closeStep(int frame, bool ended);
    void handleOnce(int frame);
    void playThen(int ani);

    bool escaped_ = false;
    float vanishWait_ = 0;
    float waitLimit_ = 1;
    bool vanishing_ = false;
};
