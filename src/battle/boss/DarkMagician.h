#pragma once

#include "battle/boss/Boss.h"

// A boss with two special attacks and a vanishing teleport (attack 3) that gathers MP with each attack and never
// flees. It follows plans: plan 1 vanishes and reappears at its escape point; plan 2 appears beside its target,
// strikes with its second attack, vanishes back to where it began and strikes with its normal attack. It starts
// with plan 2 and walks only horizontally.
class DarkMagician : public Boss {
public:
    enum PLAN : int { PLAN_FREE = 0, PLAN_VANISH = 1, PLAN_STRIKE_BEHIND = 2 };
    static constexpr int kTeleportAttack = 3;
    static constexpr int kVanishAni = 6, kAppearAni = 7;
    // A plan-2 strike appears this far in front of its target.
    static constexpr float kBesideTarget = 150.0f;

    static engine::Ref<DarkMagician> create() { return engine::Ref<DarkMagician>(new DarkMagician()); }

    void nextAttProp() override;
    bool shouldEscape() override { return false; }
    void doMoveTo(float dt) override;

    int getPlan() const { return plan_; }
    int getPlanStep() const { return step_; }

protected:
    DarkMagician();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    void attackAnimationEnded() override;
    bool addsMpOnAttack() const override { return true; }
    bool playsAttackSound() const override { return true; }

private:
    void chooseInPlan2();
    void teleport();
    void appeared();
    engine::Point teleportPoint();

    int plan_ = PLAN_STRIKE_BEHIND;
    int step_ = 0;
    engine::Point savedPoint_;
    engine::Point teleportPoint_;
};
