#pragma once

#include "battle/boss/Boss.h"

// A boss with three special attacks and no normal attack, loaded from its weapons in reverse order. It favours its
// second attack while a team member is being dragged and its third against a near target. It flees by the unit's
// own rule, at twice its walking speed.
class Mummy : public Boss {
public:
    static constexpr float kNearTarget = 300.0f;

    static engine::Ref<Mummy> create() { return engine::Ref<Mummy>(new Mummy()); }

    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;
    void updateAttProp() override;
    void initAttack() override;
    float getEscapeVelocity() const override;

protected:
    Mummy();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;
    void loadNormalAttack() override {}
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;
    bool playsAttackSound() const override { return true; }

private:
    static bool anyMemberDragged();
};
