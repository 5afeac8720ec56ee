#pragma once

#include "battle/boss/Boss.h"

// A boss that never walks and never flees. It has two special attacks and an attack 0 of its own; its stored normal
// attack serves only the twelve rocks it drops across the map when attack 0 ends. It strikes with its second
// attack whenever its target is out of reach or near the map's right edge.
class MayaGod : public Boss {
public:
    static constexpr int kRockCount = 12;
    // Rocks fall from this height, at least this far from the map's edges.
    static constexpr float kRockY = 50.0f;
    static constexpr int kRockMargin = 100;
    // The target stands too near the right edge within this distance of it.
    static constexpr float kRightEdgeBand = 400.0f;

    static engine::Ref<MayaGod> create() { return engine::Ref<MayaGod>(new MayaGod()); }

    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;
    void changeAni(int ani) override;
    void changeState(int state) override;
    bool canMove() const override { return false; }
    void setDir(int) override {}
    bool shouldEscape() override { return false; }

    const AttProp& getAttack0Prop() const { return attack0_; }

protected:
    MayaGod();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;
    void loadNormalAttack() override { normal_ = attack_.skill2; }
    void takeAttack(int n) override;
    void attackAnimationEnded() override;
    bool playsAttackSound() const override { return true; }

private:
    void dropRocks();

    AttProp attack0_;
};
