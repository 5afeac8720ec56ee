#pragma once

#include "battle/boss/Boss.h"

// A boss with an AI of its own: every frame it takes the nearest enemy, turns to it and walks until it is in
// range. It bites, strikes, or rushes along the ground with an attack object stuck to its body, blinking while it
// rushes. It never uses one attack three times running, and it never flees. The rush lasts the duration of the
// first wolf's rush attack, for every wolf of the process.
class Wolf : public Boss {
public:
    static constexpr int kRushAttack = 3;
    static constexpr int kRushStart = 4, kRush = 5, kRushEnd = 8, kStrikeAni = 9;
    static constexpr int kRushSound = 37;
    // The blink: tinted every other tenth of a second of the rush's time left.
    static constexpr float kBlinkPeriod = 0.1f;

    static engine::Ref<Wolf> create() { return engine::Ref<Wolf>(new Wolf()); }

    void draw() override;
    void initAttackProp() override;
    void modelAI(float dt) override;
    void doAttack(float dt) override;
    void handleAttackMountPoint() override;
    bool shouldEscape() override { return false; }
    void initAttack() override;
    void drawHPBar() override;
    void updateAttProp() override;
    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;
    bool isRushing() const;

    float getRushTimeLeft() const { return rushLeft_; }
    bool isRushFlagSet() const { return rushing_; }
    static float getRushDuration() { return rushDuration; }
    // Forgets the shared rush duration, so that the next wolf to load sets it again.
    static void resetRushDuration() { rushDuration = 0; }

protected:
    Wolf();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool playsAttackSound() const override { return true; }
    void takeAttack(int n) override;

private:
    // The end of an attack: standing, ready again after the attack frequency, the next attack chosen.
    void finishAttack();
    void rush(float dt);

    static inline float rushDuration = 0;
    bool rushing_ = false;
    float rushLeft_ = 0;
    bool mountPointsDone_ = false;
};
