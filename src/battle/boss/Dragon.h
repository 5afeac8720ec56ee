#pragma once

#include "battle/boss/Boss.h"

// A boss that never moves or turns and chooses each attack as it starts. Its second attack pulls the whole team
// towards its mouth while the animation's first frames play; dragged units stay targets. It has four special attacks
// from its four weapons and no normal attack, and it never flees.
class Dragon : public Boss {
public:
    // The pull: towards the point this far in front of the boss, at this speed, up to this frame of the animation.
    static constexpr float kPullGap = 150.0f, kPullSpeed = 400.0f;
    static constexpr int kLastPullFrame = 16;
    static constexpr int kPullAttack = 2;

    static engine::Ref<Dragon> create() { return engine::Ref<Dragon>(new Dragon()); }

    bool canMove() const override { return false; }
    Model* findNearEnemy() override { return nearestTarget(false); }
    void doAttack(float dt) override;
    void initAttack() override;
    bool isBossDragon() const override { return true; }
    bool isFaceTo(const Model*) const override { return true; }
    bool shouldEscape() override { return false; }
    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;

protected:
    Dragon();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;
    bool playsAttackSound() const override { return true; }
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;

private:
    void pullTeam(float dt);
};
