#pragma once

#include "battle/boss/Boss.h"
#include "core/Geometry.h"
#include "core/Ref.h"

class Sprite;

// A boss that chooses each attack as it starts. Every few attacks (after three at first, then every four to six) it
// leaps: to the point one attack range ahead (landing there, or landing and leaping back), or it sends a second
// figure of itself to that point to strike in its place. With few monsters alive it prefers its third attack, with
// many its first two. Without a target it keeps the attack it had.
class Samurai : public Boss {
public:
    static constexpr int kLeapAttack = 4;
    static constexpr int kLeapAni = 6, kLandAni = 7, kLeapBackAni = 8;
    // The leap's modes: land there; land and leap back; send the second figure.
    static constexpr int kModeLand = 1, kModeReturn = 2, kModeDouble = 3;
    static constexpr int kFirstLeapCountdown = 3;
    static constexpr int kSecondFigureId = 11008;
    // Without a map the leap stays within the design width.
    static constexpr float kDesignWidth = 1066.0f;

    static engine::Ref<Samurai> create();

    void update(float dt) override;
    void draw() override;
    void doAttack(float dt) override;
    void initAttack() override;
    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;
    // The property of the attack it is making, which objects of its second figure take.
    const AttProp& getSpecialAttProp() const { return getAttackPropOf(attackNumber_); }

    int getLeapCountdown() const { return countdown_; }
    int getLeapMode() const { return mode_; }
    const engine::Point& getSavedPoint() const { return savedPoint_; }
    Sprite* getSecondFigure() const { return second_.get(); }
    // Where a leap lands; stores the current position as the point to return to.
    engine::Point getAttackPoint();

protected:
    Samurai();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool playsAttackSound() const override { return attackNumber_ != kLeapAttack; }
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;

private:
    int chooseByCrowd();
    void leapStep(int frame, bool ended);
    void endAttack();
    void turnAbout() { setDir(dir_ == OBJ_DIR_RIGHT ? OBJ_DIR_LEFT : OBJ_DIR_RIGHT); }
    // The attack points of the second figure's frame, placed where the figure stands.
    void handleSecondFigurePoints();

    int countdown_ = kFirstLeapCountdown;
    int mode_ = kModeLand;
    engine::Point savedPoint_;
    engine::Ref<Sprite> second_;
    int secondLastFrame_ = -1;
};
