#pragma once

#include "battle/boss/Boss.h"

// A boss that vanishes and strikes from above: its third attack makes it vanish, after which it lands on one to
// three team members in turn (attack 4) and reappears at a random place of the map (attack 5). Its normal attack
// changes its animation once it is below half HP; with more than 100 MP it uses the normal attack and spends the MP.
// Hit often at close range it either runs to its escape point, strikes at once, or vanishes. It calls no more
// monsters while twenty are alive. A vanished titan left without a target shows itself again where it stands, as if
// its reappearance had ended there: otherwise it would stay out of reach for good.
class IceTitan : public Boss {
public:
    static constexpr float kEscapeDistance = 400.0f;
    static constexpr int kEscapeHits = 12;
    static constexpr int kVanishAttack = 3, kJumpAttack = 4, kReappearAttack = 5;
    static constexpr int kVanishAni = 6, kJumpAni = 7, kReappearAni = 8, kGoneAni = 9, kStrongNormalAni = 10;
    // Escape results: none, vanish next, strike at once.
    static constexpr int kNoEscape = 0, kEscapeVanish = 1, kEscapeStrike = 2;
    static constexpr int kMaxMp = 100;
    static constexpr int kMaxLivingForSummon = 20;
    // Entering the attack state, the first attack waits a fifth of the attack frequency.
    static constexpr float kFirstWaitShare = 5.0f;

    static engine::Ref<IceTitan> create() { return engine::Ref<IceTitan>(new IceTitan()); }

    void doAttack(float dt) override;
    void initAttack() override;
    void attackDone() override;
    void changeState(int state) override;
    bool canAttack() override;
    bool shouldEscape() override;
    void escapeFromModel(Model* target) override;
    bool isBossIceTitan() const override { return true; }
    void updateAttProp() override;
    void nextAttProp() override;
    void doNoEnemy() override;

    int getLastFinished() const { return lastFinished_; }
    int getEscapeResult() const { return escapeResult_; }
    int getJumpCount() const { return jumps_; }

protected:
    IceTitan();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool addsMpOnAttack() const override { return true; }
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;

private:
    void jumpOnMember();
    void reappear();

    int lastFinished_ = -1;
    int escapeResult_ = kNoEscape;
    int jumps_ = 0;
    // Set while entering the attack state, which chooses no attack.
    bool enteringAttack_ = false;
};
