/*
 * Runs bosses through their attack cycles with scripted random draws and checks which attack each
 * choice gives. A test queues the draws with script, then calls updateAttProp or lets an animation
 * end, which can make the next choice by itself. Choices often depend on the previous attack, so
 * the steps within a test build on each other and cannot be reordered. Closing with allDrawn shows
 * that the code took as many draws as were scripted. Hits, targets and summons are set by hand to
 * reach the escape rules and special attacks.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/boss/DarkMagician.h"
#include "battle/boss/LvBu.h"
#include "battle/boss/MayaGod.h"
#include "battle/boss/Mummy.h"
#include "battle/boss/RVKing.h"
#include "battle/boss/Sakra.h"
#include "battle/boss/Titanoboa.h"
#include "battle/map/Map.h"
#include "battle/unit/UnitRandom.h"
#include "support/battle/AttackFixtures.h"

namespace {

class CombatBossCycle : public bossfixture::BossWorld {
protected:
    // Runs the attack state until the current attack animation has started, played its three frames and ended.
    static void playAttack(Boss& b) {
        // Zero ready time lets the next doAttack start the attack at once. If the end of the
        // animation chooses a new attack, its draws must be scripted before this helper is called.
        b.attack().readyTime = 0;
        b.doAttack(0);  // starts
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(b.isAttacking());
        finishAnimation(b);
    }
    // Hit more often than the threshold, with a target 100 points away.
    void provoke(Boss& b, int hits) {
        // One target is made per test and moved on later calls. The hit count is written directly,
        // so callers can stand on both sides of a threshold, such as 12 and 13 for LvBu or 24 and
        // 25 for Sakra.
        if (!target_) target_ = member(1, PLAYER_JOB_3, 0);
        target_->setPosition(b.getPosition().x - 100, 300);
        b.setNearEnemy(target_);
        b.walk().hitCount = hits;
    }
    engine::Ref<Model> target_;
};

TEST_F(CombatBossCycle, LvBuFollowsItsSecondAttackWithTheNormalOneAndStrikesWithItAfterAnEscape) {
    auto lvbu = boss<LvBu>();
    const struct {
        // The first step needs one draw because Roll(3) = 1 already settles it. The later ones
        // follow another attack than 2, so they skip that roll and draw only r.
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {{1}, 0},   // the last attack was 2 (the start) and Roll(3) = 1: the normal attack
        {{10}, 1},  // r 10 < 50
        {{50}, 3},  // the weight of 2 is 0
        {{99}, 3},
    };
    for (const auto& step : steps) {
        script(step.draws);
        lvbu->updateAttProp();
        EXPECT_EQ(lvbu->getAttackNumber(), step.attack);
        // The fixture numbers its attacks from 100, so the id shows that the properties were
        // loaded along with the number.
        EXPECT_EQ(lvbu->attack().current.mId, 100 + step.attack);
    }
    // Entry 0 is the latest choice and entry 1 the one before it.
    EXPECT_EQ(lvbu->attackQueue()[0], 3);
    EXPECT_EQ(lvbu->attackQueue()[1], 3);
    provoke(*lvbu, 12);
    EXPECT_FALSE(lvbu->shouldEscape()) << "12 hits are not enough";
    provoke(*lvbu, 13);
    EXPECT_TRUE(lvbu->shouldEscape());
    // The escape has already fixed attack 2 as the next one, so nothing is scripted here.
    lvbu->updateAttProp();  // no draw
    EXPECT_EQ(lvbu->getAttackNumber(), 2);
    script({2, 20});  // Roll(3) = 2, then r 20: attack 1
    lvbu->updateAttProp();
    EXPECT_EQ(lvbu->getAttackNumber(), 1);
    EXPECT_TRUE(allDrawn());
}

class CombatRVKing : public CombatBossCycle {
protected:
    static constexpr int kSummon = 7001, kHelper = 7002;
    // Builds a king whose attacks carry the values his choice reads: attack 2 is held back for 5
    // seconds after use, and attacks 3 and 4 name the monster ids whose living members are
    // counted.
    engine::Ref<RVKing> king() {
        auto k = boss<RVKing>();
        AttProp second = bossfixture::attack(2), third = bossfixture::attack(3), fourth = bossfixture::attack(4);
        second.mExtraDuration2 = 5.0f;
        third.mCollAniID = kSummon;
        fourth.mCollAniID = kHelper;
        k->storeWeaponAttack(2, second);
        k->storeWeaponAttack(3, third);
        k->storeWeaponAttack(4, fourth);
        return k;
    }
    void summons(int count, int id = kSummon) {
        // Each kind gets its own range of model ids: 7001 gives 2100, 2101 and so on, 7002 gives
        // 2200 onwards. The fifth summon is therefore 2104.
        for (int i = 0; i < count; ++i) monster(2000 + id % 10 * 100 + i, 100)->setMonsterID(id);
    }
};

TEST_F(CombatRVKing, ItsChoiceWeighsItsLivingSummonsAndHoldsBackTheSecondAttack) {
    auto k = king();
    summons(5);
    // The three weights add up to 99, so only r 99 lies past them all and falls to the normal
    // attack.
    script({99});  // (33, 33, 33): r 99 gives the normal attack
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 0);
    EXPECT_TRUE(k->attack().freezingAttack);
    EXPECT_EQ(k->attack().curKind, CHARACTER_ATTACK_SKILL);
    k->updateAttProp();  // after the normal attack always attack 1, no draw
    EXPECT_EQ(k->getAttackNumber(), 1);
    EXPECT_FALSE(k->attack().freezingAttack);
    script({40});  // 33 <= 40 < 66
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 2);
    EXPECT_FLOAT_EQ(k->getSpecial2Left(), 5.0f);
    // With the middle weight gone, the third attack covers 33 to 65, so the same r 40 that gave
    // attack 2 now gives 3.
    script({40});  // the second attack weighs 0 now: (33, 0, 33)
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 3);
    World::instance()->getModel(2104)->setHP(0);
    // r 30 tells the two counts apart: with five summons it would be below 33 and give attack 1,
    // with four it is past 28 and gives attack 3.
    script({30});  // four summons: (28, 0, 43)
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 3);
    // The duration runs out frame by frame in the attack state.
    k->changeAni(MODEL_ANI_STAND);
    // A ready time longer than the five seconds keeps a new attack from starting, so the loop only
    // runs the hold down from 5 to 0.
    k->attack().readyTime = 10;
    for (int i = 0; i < 5; ++i) k->doAttack(1.0f);
    EXPECT_LE(k->getSpecial2Left(), 0.0f);
    // r 40 gave attack 3 while the second was held back; now it gives 2 again.
    script({40});
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 2);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatRVKing, HitTooOftenItCallsItsVanishingAttackWhileFewHelpersLive) {
    auto k = king();
    provoke(*k, 13);
    // Roll(3) = 1 with few helpers means staying: the hit count returns to 0 and attack 4 is fixed
    // as the next one, without a further draw.
    script({1});
    EXPECT_FALSE(k->shouldEscape());
    EXPECT_EQ(k->walk().hitCount, 0);
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 4);
    provoke(*k, 13);
    script({2});
    EXPECT_TRUE(k->shouldEscape()) << "Roll(3) = 2 flees";
    summons(2, kHelper);
    // The same roll that made it stay before. The draw is still taken although the helpers decide
    // the outcome, so it has to be scripted.
    script({1});
    EXPECT_TRUE(k->shouldEscape()) << "two helpers alive: it flees";
    script({1});  // after attack 4, Roll(3) = 1: the normal attack
    k->updateAttProp();
    EXPECT_EQ(k->getAttackNumber(), 0);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatRVKing, ItsVanishingAttackHidesItForTwoSecondsAndBringsItBackAtItsEscapePoint) {
    auto k = king();
    // Number and properties are set by hand, so the test does not depend on a choice leading to
    // attack 4.
    k->setAttackNumber(4);
    k->attack().current = bossfixture::attack(4);
    playAttack(*k);
    EXPECT_TRUE(k->isVanished());
    EXPECT_TRUE(k->hurt().invulnerable);
    // Read while the king is away, to compare with the place where he comes back.
    const engine::Point escape = k->getEscapePoint();
    k->doAttack(1.0f);
    k->doAttack(1.0f);
    EXPECT_TRUE(k->isVanished()) << "2.0 s is not past 2.0 s";
    // The time must be past 2.0 s, not equal to it: 1 + 1 + 0.1 is the first sum that ends the
    // absence.
    k->doAttack(0.1f);
    EXPECT_FALSE(k->isVanished());
    EXPECT_FALSE(k->hurt().invulnerable);
    EXPECT_EQ(k->getPosition().x, escape.x);
    EXPECT_EQ(k->getCurAni(), RVKing::kReappearAni);
    // Scripted before the animation ends, because its end makes the next choice.
    script({2, 10});  // the reappearance ends: Roll(3) = 2, then r 10 gives attack 1
    finishAnimation(*k);
    EXPECT_EQ(k->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(k->attack().readyTime, 5.0f) << "attack 4's frequency";
    EXPECT_EQ(k->getAttackNumber(), 1);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, SakraAvoidsRepeatsFavoursItsFourthAttackAndAfterAnEscapeUsesItsNormalOne) {
    auto sakra = boss<Sakra>();
    EXPECT_EQ(sakra->getEscapeDistance(), 600.0f);
    script({3, 3});  // r 3: attack 1; r 3 again: attack 1, now twice in a row
    sakra->updateAttProp();
    sakra->updateAttProp();
    // Gives the number of the attack that was chosen twice in a row.
    EXPECT_EQ(sakra->checkRepeat(), 1);
    script({1, 1, 4});  // the redraw skips 1 and 1, takes 4
    sakra->updateAttProp();
    EXPECT_EQ(sakra->getAttackNumber(), 4);
    // The weights are then (33, 33, 33, 0), which add up to 99.
    script({99});  // after attack 4 its weight is 0: r 99 gives the normal attack
    sakra->updateAttProp();
    EXPECT_EQ(sakra->getAttackNumber(), 0);
    // The first three weights reach 60, so 60 to 99 belongs to attack 4.
    script({70});  // (20, 20, 20, 40): r 70 gives 4
    sakra->updateAttProp();
    EXPECT_EQ(sakra->getAttackNumber(), 4);
    // Escape: 25 hits and a close target.
    provoke(*sakra, 24);
    EXPECT_FALSE(sakra->shouldEscape());
    provoke(*sakra, 25);
    EXPECT_TRUE(sakra->shouldEscape());
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, SakraWaitsWithoutAIUntilItsSecondAttacksObjectEnds) {
    auto sakra = boss<Sakra>();
    sakra->setAttackNumber(Sakra::kWaitingAttack);
    sakra->attack().readyTime = 0;
    sakra->doAttack(0);
    EXPECT_TRUE(sakra->isWaiting());
    auto near = member(1, PLAYER_JOB_3, 550);
    sakra->modelAI(0);
    EXPECT_EQ(sakra->getNearEnemy(), nullptr) << "no AI while waiting";
    // The notice alone lifts the wait; the test passes no object with it.
    sakra->attObjDidInActive(nullptr);
    EXPECT_FALSE(sakra->isWaiting());
}

TEST_F(CombatBossCycle, SakrasFourthAttackEndsOnTheStandingAnimationWithTheNextAttacksReadyTime) {
    auto sakra = boss<Sakra>();
    sakra->setAttackNumber(4);
    sakra->attack().current = bossfixture::attack(4);
    // Must be queued before playAttack, since the choice is made when the attack ends.
    script({10});  // the next choice after attack 4: (33, 33, 33, 0), r 10 gives attack 1
    playAttack(*sakra);
    EXPECT_EQ(sakra->getSprite()->getCurrentAnimationID(), MODEL_ANI_STAND);
    EXPECT_FALSE(sakra->isAttacking());
    EXPECT_EQ(sakra->getAttackNumber(), 1);
    EXPECT_FLOAT_EQ(sakra->attack().readyTime, 2.0f) << "attack 1's frequency";
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, TitanoboaHitTooOftenStrikesOrFleesAndHidesUntilItsObjectEnds) {
    auto snake = boss<Titanoboa>();
    const struct {
        long r;
        // The picks stand on both sides of each border: 0 to 29 gives attack 0, 30 to 59 attack 1,
        // 60 to 74 attack 2 and 75 to 99 attack 3. The previous attack plays no part, so the rows
        // do not depend on their order.
        int attack;
    } picks[] = {{29, 0}, {30, 1}, {59, 1}, {60, 2}, {74, 2}, {75, 3}, {99, 3}};
    for (const auto& p : picks) {
        script({p.r});
        snake->updateAttProp();
        EXPECT_EQ(snake->getAttackNumber(), p.attack) << p.r;
    }
    provoke(*snake, 13);
    // A roll of 1 makes it stay, clears the hits and fixes the hiding attack as the next choice; a
    // roll of 2 makes it flee and fixes the normal one. Neither following choice draws.
    script({1});
    EXPECT_FALSE(snake->shouldEscape());
    EXPECT_EQ(snake->walk().hitCount, 0);
    snake->updateAttProp();
    EXPECT_EQ(snake->getAttackNumber(), Titanoboa::kHidingAttack);
    provoke(*snake, 13);
    script({2});
    EXPECT_TRUE(snake->shouldEscape());
    snake->updateAttProp();
    EXPECT_EQ(snake->getAttackNumber(), 0);

    snake->setAttackNumber(Titanoboa::kHidingAttack);
    snake->attack().current = bossfixture::attack(2);
    playAttack(*snake);
    EXPECT_TRUE(snake->isHiding());
    // One second of frames passes without ending the hiding, which hangs on the attack's object
    // and not on a time.
    for (int i = 0; i < 30; ++i) snake->doAttack(1.0f / 30);
    EXPECT_TRUE(snake->hurt().invulnerable) << "hidden while its object lives";
    snake->attObjDidInActive(nullptr);
    // Queued before doAttack, because the call that brings the snake back also chooses the next
    // attack: r 75 gives 3.
    script({75});
    snake->doAttack(0);
    EXPECT_FALSE(snake->hurt().invulnerable);
    EXPECT_EQ(snake->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(snake->getAttackNumber(), 3);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, TitanoboaRunsAtDoubleSpeed) {
    auto snake = boss<Titanoboa>();
    // The walk does not use this 80 but the 60 of the monster row: 60 x 2 = 120, negative because
    // the target lies to the left.
    snake->motion().speed = {80, 400};
    MonsterData row;
    row.mId = 9950;
    row.mVelocityX = 60;
    MonsterDataMgr::instance().addMonsterData(row);
    snake->setMonsterID(9950);
    snake->setMovingTarget({300, 300});
    EXPECT_FLOAT_EQ(snake->walk().velocity.x, -120.0f);
}

TEST_F(CombatBossCycle, MummyHasNoNormalAttackAndFavoursItsSecondOverADraggedMember) {
    auto mummy = boss<Mummy>();
    const AttProp first = bossfixture::attack(7);
    // The attack stored under 1 is found under 3, with the id 100 + 7 = 107.
    mummy->storeWeaponAttack(1, first);
    EXPECT_EQ(mummy->getAttackPropOf(3).mId, 107) << "weapons load in reverse order";
    // Puts a matching attack back in place 3, so that the id check in the loop holds for it too.
    mummy->setAttackPropOf(3, bossfixture::attack(3));
    auto a = member(1, PLAYER_JOB_3, 100), b = member(2, PLAYER_JOB_3, 110), c = member(3, PLAYER_JOB_3, 120);
    World::instance()->units().members = {a, b, c};
    // One dragged member is enough to switch the choice to the table below.
    b->changeState(MODEL_STATE_DRAG);
    const struct {
        long r;
        // Three of the five rolls, 2, 4 and 5, lead to attack 2, while attacks 1 and 3 get one
        // each.
        int attack;
    } dragged[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 2}};
    // Given a value that the choice would not leave by chance, so that the check in the loop shows
    // it is untouched.
    mummy->attack().curKind = CHARACTER_ATTACK_CRITICAL;
    for (const auto& d : dragged) {
        script({d.r});
        mummy->updateAttProp();
        EXPECT_EQ(mummy->getAttackNumber(), d.attack) << d.r;
        EXPECT_EQ(mummy->attack().current.mId, 100 + d.attack);
        EXPECT_EQ(mummy->attack().curKind, CHARACTER_ATTACK_CRITICAL) << "the kind stays";
    }
    b->changeState(MODEL_STATE_STAND);
    mummy->setNearEnemy(a);  // 500 away
    script({3});             // randomRange(1, 4): 3
    mummy->updateAttProp();
    EXPECT_EQ(mummy->getAttackNumber(), 3);
    a->setPosition(400, 300);  // 200 away: Roll(6) above 3 gives attack 3
    script({4});
    mummy->updateAttProp();
    EXPECT_EQ(mummy->getAttackNumber(), 3);
    script({1});
    mummy->updateAttProp();
    EXPECT_EQ(mummy->getAttackNumber(), 1);
    mummy->setNearEnemy(nullptr);
    mummy->updateAttProp();  // no target: no draw, the attack stays
    EXPECT_EQ(mummy->getAttackNumber(), 1);
    EXPECT_EQ(mummy->attackQueue()[0], 0) << "none of these choices is queued";
    // The member list belongs to the shared world, so it is emptied before the next test.
    World::instance()->units().members = {};
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, MayaGodStrikesWithItsSecondAttackAtATargetOutOfReachAndNeverWalks) {
    auto god = boss<MayaGod>(600);
    // Distance decides first: with a target out of reach attack 2 is taken outright, and only
    // without one do the weights count.
    auto far = member(1, PLAYER_JOB_3, 1200);  // 600 away, out of its 500 reach
    god->setNearEnemy(far);
    god->attack().current = bossfixture::attack(0);
    god->updateAttProp();  // no draw
    EXPECT_EQ(god->getAttackNumber(), 2);
    god->setNearEnemy(nullptr);
    script({34});  // (33, 33, 33, 0): r 34 gives 1
    god->updateAttProp();
    EXPECT_EQ(god->getAttackNumber(), 1);
    script({34});
    god->updateAttProp();
    EXPECT_EQ(god->checkRepeat(), 1);
    // A scripted draw n stands for n - 1 in this range: 2 gives the repeated attack 1 and is
    // thrown away twice, then 1 gives 0.
    script({2, 2, 1});  // randomRange(0, 3) redraws 1 twice, then 0
    god->updateAttProp();
    EXPECT_EQ(god->getAttackNumber(), 0);
    god->changeState(MODEL_STATE_MOVE);
    // Both requests to move end in standing, the state as well as the animation.
    god->changeAni(MODEL_ANI_MOVE);
    EXPECT_EQ(god->getState(), MODEL_STATE_STAND);
    EXPECT_EQ(god->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FALSE(god->canMove());
    EXPECT_FALSE(god->shouldEscape());
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBossCycle, MayaGodsAttackZeroDropsTwelveRocksAndInModeOneHoldsBackAllAfterTheFifth) {
    spritefixtures::LogCapture log;
    ArtArchive archive;
    archive.pack({{"att_10.spr", builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}}}, 4))}});
    // Empties the shared list, so that the twelve objects counted below come from this attack
    // alone.
    AttObjMgr::instance().clean();
    World::instance()->units().map = nullptr;
    auto god = boss<MayaGod>(600);
    god->setAttackPropOf(0, attackfixtures::prop(5, 0, 10));
    god->setAttackNumber(0);
    god->attack().current = bossfixture::attack(0);
    // The rocks' scale comes from this generator and not from the scripted draws, so a fixed seed
    // makes the value below repeatable.
    UnitRandom::seed32(5489);
    // The mode (1); with no map the rocks' x range is empty, so each rock draws only its speed; then the next
    // choice (r 34: attack 1).
    script({1});
    // The speed is 200 + (draw - 1) mod 400: draw 1 gives 200, 101 gives 300, and 401 wraps round
    // to 200.
    for (long v : {1, 101, 401, 2, 3, 4, 5, 6, 7, 8, 9, 10}) script({v});
    script({34});
    playAttack(*god);
    const AttObjMgr::List& rocks = AttObjMgr::instance().getPendingList();
    ASSERT_EQ(rocks.size(), 12u);
    EXPECT_EQ(rocks[0]->getVelocity().y, 200.0f);
    EXPECT_EQ(rocks[1]->getVelocity().y, 300.0f);
    EXPECT_EQ(rocks[2]->getVelocity().y, 200.0f) << "200 + 400 mod 400";
    EXPECT_EQ(rocks[0]->getPosition().x, 100.0f);
    // The first rock's scale is 0.5 + 0.5 × 3499211612 / 2^32 = 0.9073618.
    ASSERT_NE(rocks[0]->getSprite(), nullptr);
    EXPECT_NEAR(rocks[0]->getSprite()->getScaleX(), 0.9073618f, 1e-5);
    for (size_t i = 0; i < rocks.size(); ++i) {
        // In mode 1 the first five rocks start within a second and the other seven wait at least
        // 1.5 s.
        if (i < 5) {
            EXPECT_LT(rocks[i]->getDelay(), 1.0f) << i;
        } else {
            EXPECT_GE(rocks[i]->getDelay(), 1.5f) << i;
        }
    }
    EXPECT_EQ(god->getAttackNumber(), 1);
    EXPECT_TRUE(allDrawn());
    AttObjMgr::instance().clean();
}

// Walks through a whole plan: vanish, strike near the target, vanish again, return, normal attack.
// Each playAttack or finishAnimation moves it on, and each choice takes a draw even where the plan
// has already decided.
TEST_F(CombatBossCycle, DarkMagicianStrikesFromBehindThenReturnsThenFollowsANewPlan) {
    auto mage = boss<DarkMagician>(600);
    auto target = member(1, PLAYER_JOB_3, 300);
    mage->setNearEnemy(target);
    mage->setDir(OBJ_DIR_RIGHT);
    // Each choice draws a plan candidate first; in plan 2 it is not used.
    script({1});
    mage->updateAttProp();
    EXPECT_EQ(mage->getAttackNumber(), DarkMagician::kTeleportAttack);
    EXPECT_EQ(mage->getPlanStep(), 1);
    script({1});
    playAttack(*mage);  // vanishes; appears 150 points before its target (facing right: x - 150)
    EXPECT_EQ(mage->getCurAni(), DarkMagician::kAppearAni);
    // The target stands at 300, and 300 - 150 = 150.
    EXPECT_FLOAT_EQ(mage->getPosition().x, 150.0f);
    EXPECT_EQ(mage->getAttackNumber(), DarkMagician::kTeleportAttack) << "step 1 keeps the choice";
    script({1});
    finishAnimation(*mage);  // appeared: step 3, ready at once, attack 2
    EXPECT_EQ(mage->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(mage->attack().readyTime, 0.0f);
    EXPECT_EQ(mage->getAttackNumber(), 2);
    script({1});
    playAttack(*mage);  // attack 2 ends: step 4, vanish again
    EXPECT_EQ(mage->getAttackNumber(), DarkMagician::kTeleportAttack);
    EXPECT_EQ(mage->getPlanStep(), 5);
    script({1});
    playAttack(*mage);  // back at the saved point
    // 600 is where the mage stood before the first vanish, so the plan brings it back to its
    // start.
    EXPECT_FLOAT_EQ(mage->getPosition().x, 600.0f);
    EXPECT_EQ(mage->getAttackNumber(), 0);
    script({1});
    finishAnimation(*mage);
    EXPECT_EQ(mage->getAttackNumber(), 0);
    script({50});  // the normal attack ends the plan; r 50 chooses plan 1
    playAttack(*mage);
    EXPECT_EQ(mage->getPlan(), DarkMagician::PLAN_VANISH);
    EXPECT_EQ(mage->getAttackNumber(), DarkMagician::kTeleportAttack);
    EXPECT_EQ(mage->attackQueue()[0], 0) << "plans queue nothing";
    // Plan 1: it vanishes to its escape point; the choice made then is still the teleport, but no second vanish
    // follows, since it appears with the plan back at 0.
    const engine::Point escape = mage->getEscapePoint();
    script({1});
    playAttack(*mage);
    EXPECT_FLOAT_EQ(mage->getPosition().x, escape.x);
    EXPECT_EQ(mage->getAttackNumber(), DarkMagician::kTeleportAttack);
    // Two draws are needed again, since without a plan the attack itself is also drawn.
    script({10, 1});  // free again: candidate r 10 keeps plan 0; after the teleport Roll(3) = 1 gives attack 1
    finishAnimation(*mage);
    EXPECT_EQ(mage->getPlan(), DarkMagician::PLAN_FREE);
    EXPECT_EQ(mage->getAttackNumber(), 1);
    script({10, 2});  // Roll(3) = 2 after attack 1 gives attack 2
    mage->updateAttProp();
    EXPECT_EQ(mage->getAttackNumber(), 2);
    // Only the two free choices are in the queue, the newer first; the attacks made under plans
    // left no trace.
    EXPECT_EQ(mage->attackQueue()[0], 2);
    EXPECT_EQ(mage->attackQueue()[1], 1);
    EXPECT_TRUE(allDrawn());
}

}  // namespace
