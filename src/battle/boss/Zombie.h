#pragma once

#include "battle/boss/Boss.h"

// A boss that chooses each attack as it starts: a far target gets its first attack, a near one its second, or its
// charge when the target is of job 0. The charge winds up, turns away from a near map edge and runs across the
// visible area until it meets an edge. Without a target it keeps the attack it had.
class Zombie : public Boss {
public:
    static constexpr float kChargeSpeed = 500.0f;
    // Beyond this distance the target gets the first attack.
    static constexpr int kFarTarget = 499;
    static constexpr int kChargeAttack = 3;
    static constexpr int kWindUpAni = 5, kChargeAni = 6, kChargeEndAni = 7;

    static engine::Ref<Zombie> create() { return engine::Ref<Zombie>(new Zombie()); }

    void doAttack(float dt) override;
    void initAttack() override;
    bool isBossZombie() const override { return true; }
    void nextAttProp() override;

protected:
    Zombie();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool playsAttackSound() const override { return attackNumber_ != kChargeAttack; }
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;

private:
    void charge(float dt);
};
