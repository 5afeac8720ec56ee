#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/boss/FallenKnight.h"
#include "battle/boss/IceTitan.h"
#include "battle/boss/Valkyrja.h"
#include "battle/map/Map.h"
#include "battle/world/Camera.h"

namespace {

constexpr float kFrame = 1.0f / 30;

class CombatChained : public bossfixture::BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        World::instance()->units().map.reset();
    }
    void TearDown() override {
        for (auto& m : World::instance()->units().members) m.reset();
        BossWorld::TearDown();
    }
    // A target 50 points to the boss's left, hit often enough to flee.
    engine::Ref<Model> provoke(Boss& b, int hits) {
        auto hero = member(1, PLAYER_JOB_3, b.getPosition().x - 50);
        b.setNearEnemy(hero);
        b.walk().hitCount = hits;
        return hero;
    }
};

TEST_F(CombatChained, TheFallenKnightAvoidsRepeatsHoldsBackItsVanishAndStrikesPlainlyAfterAnEscape) {
    auto knight = boss<FallenKnight>();
    const struct {
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {{10}, 1},               // (20, 20, 20, 40)
        {{70}, 4}, {{70}, 3},    // after the vanish: (33, 33, 33, 0)
        {{50}, 3}, {{3, 2}, 2},  // 3 twice: range(1, 5) drawn until it is not 3
    };
    for (const auto& step : steps) {
        script(step.draws);
        knight->updateAttProp();
        EXPECT_EQ(knight->getAttackNumber(), step.attack);
    }
    EXPECT_EQ(knight->getMaxBeAttackCount(), 15);
    provoke(*knight, 12);
    EXPECT_FALSE(knight->shouldEscape());
    knight->walk().hitCount = 13;
    EXPECT_TRUE(knight->shouldEscape());
    EXPECT_FALSE(knight->shouldEscape()) << "one escape at a time";
    knight->updateAttProp();
    EXPECT_EQ(knight->getAttackNumber(), FallenKnight::kNormalAttack);
    EXPECT_EQ(knight->attack().curKind, CHARACTER_ATTACK_SKILL);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheFallenKnightReappearsBehindItsTargetOnlyOnceTheTargetIsInRange) {
    auto knight = boss<FallenKnight>(600);
    auto hero = member(1, PLAYER_JOB_3, 1500);
    knight->setNearEnemy(hero);
    script({70});
    knight->updateAttProp();
    ASSERT_EQ(knight->getAttackNumber(), FallenKnight::kVanishAttack);
    knight->attack().readyTime = 0;
    script({2});  // a wait of Roll(3) = 2 seconds
    knight->doAttack(kFrame);
    ASSERT_EQ(knight->getCurAni(), FallenKnight::kVanishAni);
    EXPECT_TRUE(knight->attack().knockBackAttack);
    finishAnimation(*knight);
    EXPECT_TRUE(knight->isVanishing());
    EXPECT_TRUE(knight->hurt().invulnerable);
    // 3 seconds gone, but the target is 900 away, beyond the reach of 500.
    for (int i = 0; i < 3; ++i) knight->doAttack(1.0f);
    EXPECT_TRUE(knight->isVanishing());
    hero->setPosition(650, 300);
    knight->doAttack(kFrame);
    EXPECT_FALSE(knight->isVanishing());
    EXPECT_FALSE(knight->hurt().invulnerable);
    EXPECT_EQ(knight->getCurAni(), FallenKnight::kReappearAni);
    // The target faces right: 100 points on its other side, as the rule has it.
    EXPECT_EQ(knight->getPosition(), engine::Point(750, 300));
    finishAnimation(*knight);
    EXPECT_EQ(knight->getCurAni(), FallenKnight::kCloseAni);
    script({10});
    finishAnimation(*knight);
    EXPECT_EQ(knight->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(knight->attack().readyTime, 5.0f);
    EXPECT_EQ(knight->getAttackNumber(), 1);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheFallenKnightsChargeStaysInTheVisualArea) {
    // The camera shows 0 to 1066 but may show up to 1100: the charge runs on past the screen's edge to that limit.
    Camera::instance().setRight(1100);
    auto knight = boss<FallenKnight>(1050);
    knight->setDir(OBJ_DIR_RIGHT);
    knight->setNearEnemy(member(1, PLAYER_JOB_3, 900));
    script({30});
    knight->updateAttProp();
    ASSERT_EQ(knight->getAttackNumber(), 2);
    knight->attack().readyTime = 0;
    knight->doAttack(kFrame);
    ASSERT_EQ(knight->getCurAni(), FallenKnight::kChargeAni);
    // 500/30 - 2500/900 = 13.89 points a frame.
    knight->doAttack(kFrame);
    EXPECT_NEAR(knight->getPosition().x, 1050 + 500 * kFrame - 2500 * kFrame * kFrame, 0.01);
    for (int i = 0; i < 2; ++i) knight->doAttack(kFrame);
    EXPECT_GT(knight->getPosition().x, 1066);
    EXPECT_LT(knight->getPosition().x, 1100);
    for (int i = 0; i < 3; ++i) knight->doAttack(kFrame);
    EXPECT_FLOAT_EQ(knight->getPosition().x, 1100);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheValkyrjaKeepsTheChargeOutOfItsChoiceAfterOne) {
    auto valkyrja = boss<Valkyrja>();
    script({99});
    valkyrja->updateAttProp();  // (20, 20, 20, 40): r 99 is the charge
    ASSERT_EQ(valkyrja->getAttackNumber(), Valkyrja::kChargeAttack);
    valkyrja->attack().readyTime = 0;
    script({5});  // a cool-down of 40 + 4 seconds
    valkyrja->doAttack(kFrame);
    EXPECT_FLOAT_EQ(valkyrja->getChargeCoolDown(), 44.0f);
    valkyrja->setAttackNumber(1);
    script({99});  // (40, 40, 20, 0) while the cool-down runs: r 99 is attack 3, which draws its weapon: 5
    script({2});
    valkyrja->updateAttProp();
    EXPECT_EQ(valkyrja->getAttackNumber(), 3);
    EXPECT_EQ(valkyrja->attack().current.mId, 105);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheValkyrjaChargesToTheEdgeWaitsASecondAndFinishes) {
    auto valkyrja = boss<Valkyrja>(900);
    valkyrja->setNearEnemy(member(1, PLAYER_JOB_3, 800));
    script({99});
    valkyrja->updateAttProp();
    valkyrja->attack().readyTime = 0;
    script({1});
    valkyrja->doAttack(kFrame);
    ASSERT_EQ(valkyrja->getCurAni(), Valkyrja::kWindUpAni);
    finishAnimation(*valkyrja);
    ASSERT_EQ(valkyrja->getCurAni(), Valkyrja::kChargeAni);
    EXPECT_EQ(valkyrja->getDir(), OBJ_DIR_LEFT);  // right of the map's middle
    valkyrja->setPosition(110, 300);
    // The camera looks further right, 300 to 1366, but its visual area still starts at 0: at the bound of 0 + 100
    // the edge wait runs: 0.5, 1.0 (not more than a second), 1.5.
    Camera::instance().setMapCamera(300, 0, 1);
    valkyrja->doAttack(0.5f);
    EXPECT_FLOAT_EQ(valkyrja->getPosition().x, 100);
    valkyrja->doAttack(0.5f);
    EXPECT_EQ(valkyrja->getCurAni(), Valkyrja::kChargeAni);
    valkyrja->doAttack(0.5f);
    EXPECT_EQ(valkyrja->getCurAni(), Valkyrja::kFinishAni);
    script({1});  // range(1, 3) = 1: the normal attack next, without a draw
    finishAnimation(*valkyrja);
    EXPECT_EQ(valkyrja->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(valkyrja->getAttackNumber(), Valkyrja::kNormalAttack);
    EXPECT_FALSE(valkyrja->isNextNormal());
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheIceTitanVanishesJumpsOnMembersAndReappears) {
    auto titan = boss<IceTitan>(600);
    auto first = member(1, PLAYER_JOB_3, 200), second = member(2, PLAYER_JOB_4, 400);
    World::instance()->units().members = {first, second, nullptr};
    titan->setNearEnemy(first);
    titan->attack().readyTime = 0;
    titan->doAttack(kFrame);
    ASSERT_EQ(titan->getCurAni(), IceTitan::kVanishAni);
    script({2});  // after the vanish: range(1, 4) = 2 jumps
    finishAnimation(*titan);
    EXPECT_TRUE(titan->hurt().invulnerable);
    EXPECT_EQ(titan->getAttackNumber(), IceTitan::kJumpAttack);
    EXPECT_EQ(titan->getJumpCount(), 2);
    EXPECT_EQ(titan->attack().readyTime, 0.0f);
    EXPECT_TRUE(titan->canAttack());
    script({2});  // the member range(0, 2) = 1
    titan->doAttack(kFrame);
    EXPECT_EQ(titan->getCurAni(), IceTitan::kJumpAni);
    EXPECT_EQ(titan->getPosition(), engine::Point(400, 300));
    finishAnimation(*titan);
    EXPECT_EQ(titan->getCurAni(), IceTitan::kGoneAni);
    EXPECT_EQ(titan->getAttackNumber(), IceTitan::kJumpAttack);
    EXPECT_EQ(titan->getJumpCount(), 1);
    titan->attack().readyTime = 0;
    script({1});
    titan->doAttack(kFrame);
    EXPECT_EQ(titan->getPosition(), engine::Point(200, 300));
    finishAnimation(*titan);
    EXPECT_EQ(titan->getAttackNumber(), IceTitan::kReappearAttack);
    titan->attack().readyTime = 0;
    titan->doAttack(kFrame);  // without a map the place is x 100, drawn from nothing
    EXPECT_EQ(titan->getCurAni(), IceTitan::kReappearAni);
    EXPECT_FLOAT_EQ(titan->getPosition().x, 100);
    titan->doAttack(kFrame);
    titan->getSprite()->setCurrentFrameIndex(1);
    titan->doAttack(kFrame);
    titan->doAttack(kFrame);
    EXPECT_FALSE(titan->hurt().invulnerable) << "visible from the second frame";
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, AVanishedIceTitanWithoutATargetShowsItselfWhereItStands) {
    auto titan = boss<IceTitan>(600);
    auto hero = member(1, PLAYER_JOB_3, 200);
    World::instance()->units().members = {hero, nullptr, nullptr};
    titan->setNearEnemy(hero);
    titan->attack().readyTime = 0;
    titan->doAttack(kFrame);
    script({2});  // two jumps to come
    finishAnimation(*titan);
    ASSERT_TRUE(titan->hurt().invulnerable);
    ASSERT_EQ(titan->getAttackNumber(), IceTitan::kJumpAttack);
    // The target dies between two attacks: the titan shows itself at once, in place, and chooses afresh.
    hero->setHP(0);
    script({45});  // after a reappearance: (40, 30, 30), r 45 is attack 2
    titan->modelAI(kFrame);
    EXPECT_FALSE(titan->hurt().invulnerable);
    EXPECT_EQ(titan->getPosition(), engine::Point(600, 300));
    EXPECT_EQ(titan->getLastFinished(), IceTitan::kReappearAttack);
    EXPECT_EQ(titan->getAttackNumber(), 2);
    EXPECT_EQ(titan->getJumpCount(), 0);
    EXPECT_TRUE(allDrawn());
    // A visible titan without a target is left as it is.
    titan->modelAI(kFrame);
    EXPECT_EQ(titan->getAttackNumber(), 2);
    EXPECT_FALSE(titan->hurt().invulnerable);
}

TEST_F(CombatChained, TheIceTitanSpendsItsMpOnANormalAttackAndWaitsForTheCrowdToThin) {
    auto titan = boss<IceTitan>(600);
    // Attack 1 starts (MP + 10) and ends: above 100 MP the normal attack follows, without a draw.
    titan->setAttackNumber(1);
    titan->setMaxMP(500);
    titan->setMP(95);
    titan->attack().readyTime = 0;
    titan->doAttack(kFrame);
    EXPECT_EQ(titan->getMP(), 105);
    finishAnimation(*titan);
    EXPECT_EQ(titan->getLastFinished(), 1);
    EXPECT_EQ(titan->getAttackNumber(), IceTitan::kNormalAttack);
    EXPECT_EQ(titan->getMP(), 0);
    script({45});  // (40, 30, 30): r 45 is attack 2
    titan->updateAttProp();
    EXPECT_EQ(titan->getAttackNumber(), 2);
    // A summoning attack waits while twenty monsters live.
    AttProp summon = bossfixture::attack(1);
    summon.mAttackType = 14;
    titan->attack().current = summon;
    titan->changeAni(MODEL_ANI_STAND);
    for (int i = 0; i < 20; ++i) monster(2000 + i, 900);
    titan->attack().readyTime = 0;
    titan->doAttack(kFrame);
    EXPECT_EQ(titan->getCurAni(), MODEL_ANI_STAND);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChained, TheIceTitanEntersItsAttackStateWithoutAChoice) {
    auto titan = boss<IceTitan>(600);
    titan->setAttackNumber(1);
    titan->attack().current = bossfixture::attack(1);
    titan->changeState(MODEL_STATE_ATTACK);
    EXPECT_FLOAT_EQ(titan->attack().readyTime, 2.0f / 5);
    EXPECT_EQ(titan->getAttackNumber(), 1);
    EXPECT_TRUE(allDrawn());
}

}  // namespace
