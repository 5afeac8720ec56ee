#pragma once

#include "battle/boss/Boss.h"

// A boss with three special attacks that may use its normal attack at any time. After its second special attack
// it hides (cannot be seen, hit or targeted) until that attack's object has ended. When hit too often it either
// strikes with that attack at once or flees at double speed, its run ending when the run's animation has played
// once; after fleeing it strikes with its normal attack.
class Titanoboa : public Boss {
public:
    static constexpr int kEscapeHits = 12;
    static constexpr float kRunSpeedFactor = 2.0f;
    static constexpr int kRunAni = 7;
    static constexpr int kHidingAttack = 2;
    static constexpr int kHidingAni = 5;
    // The escape mark: what the next choice is after the boss was hit too often.
    enum ESCAPE_MARK : int { ESCAPE_NONE = 0, ESCAPE_RUN = 1, ESCAPE_STRIKE = 2 };

    static engine::Ref<Titanoboa> create() { return engine::Ref<Titanoboa>(new Titanoboa()); }

    void nextAttProp() override;
    bool shouldEscape() override;
    void initAttack() override;
    void doAttack(float dt) override;
    void attObjDidInActive(AttObj* obj) override;
    void setMovingTarget(const engine::Point& target) override;
    using Model::setMovingTarget;
    void doMoveTo(float dt) override;

    bool isHiding() const { return hiding_; }

protected:
    Titanoboa();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;
    void attackAnimationEnded() override;
    bool playsAttackSound() const override { return true; }

private:
    int escapeMark_ = ESCAPE_NONE;
    bool objectDone_ = false;
    bool hiding_ = false;
    int lastRunFrame_ = -1;
};
