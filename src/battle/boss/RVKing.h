#pragma once

#include "battle/boss/Boss.h"

// A boss with four special attacks. Its normal attack freezes what it hits; its second special attack cannot come
// again until that attack's duration has run out; its third calls monsters into the battle, and it favours the
// others while many of them are alive; its fourth vanishes for two seconds and reappears at its escape point. When
// hit too often it may, instead of fleeing, call its fourth attack.
class RVKing : public Boss {
public:
    static constexpr int kEscapeHits = 12;
    static constexpr float kVanishSeconds = 2.0f;
    static constexpr int kVanishAni = 7, kReappearAni = 8;

    static engine::Ref<RVKing> create() { return engine::Ref<RVKing>(new RVKing()); }

    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;
    bool shouldEscape() override;
    void doAttack(float dt) override;

    float getSpecial2Left() const { return special2Left_; }
    bool isVanished() const { return vanished_; }

protected:
    RVKing();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    void takeAttack(int n) override;
    void attackAnimationEnded() override;
    bool playsAttackSound() const override { return true; }

private:
    void reappear();

    float special2Duration_ = 0;
    float special2Left_ = 0;
    int summonId3_ = 0, summonId4_ = 0;
    bool summon_ = false;
    bool vanished_ = false;
    float vanishTime_ = 0;
};
