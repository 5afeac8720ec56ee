#pragma once

#include "battle/boss/Boss.h"

// A boss with four special attacks that gathers MP with each attack. Its second special attack makes it wait, with
// no AI at all, until one of its attack objects has ended; it avoids repeating a special attack twice; after an
// escape it strikes with its normal attack. It flees late (after 25 hits) and far (600 points) at triple speed,
// and its run ends when the run's animation has played once.
class Sakra : public Boss {
public:
    static constexpr int kEscapeHits = 25;
    static constexpr float kEscapeDistance = 600.0f;
    static constexpr float kRunSpeedFactor = 3.0f;
    static constexpr int kRunAni = 7;
    static constexpr int kWaitingAttack = 2;

    static engine::Ref<Sakra> create() { return engine::Ref<Sakra>(new Sakra()); }

    void nextAttProp() override;
    bool shouldEscape() override;
    void modelAI(float dt) override;
    void initAttack() override;
    void attObjDidInActive(AttObj* obj) override;
    void doMoveTo(float dt) override;

    bool isWaiting() const { return waiting_; }

protected:
    Sakra();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;
    void attackAnimationEnded() override;
    bool addsMpOnAttack() const override { return true; }

private:
    bool waiting_ = false;
    bool escaped_ = false;
    int lastRunFrame_ = -1;
};
