#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "protocol/FightProto.pb.h"

namespace {

constexpr float kFrame = 1.0f / 30;
// The training field is 44 cells of 48 points across and 14 down: 2112 by 672. The battle's camera never shows
// 192 points at either side nor the top 96, so its visual area runs from 192 to 1920 across and from 96 down.
constexpr float kMapWidth = 2112, kLeft = 192, kRight = 1920;
// The camera looks at the first screen of that area: 192 to 1258 across, 32 to 672 down.
constexpr float kViewLeft = 192, kViewTop = 32, kViewRight = 1258;
constexpr float kGround = 528;
// A unit's body is 56 by 100 points, as a sprite of scale 1 gives it.
constexpr float kBodyWidth = 56, kBodyHeight = 100;

// The training field with the battle's camera, looking at the first screen; units are placed by the tests.
class BattleVisualArea : public unitfixture::UnitWorld {
protected:
    static constexpr int kFleeingMonster = 9902;  // flees 300 points at 50 points a second

    void SetUp() override {
        UnitWorld::SetUp();
        battletest::worldOnMap("field_training.m2");
        Camera::instance().setMapCamera(kViewLeft, kViewTop, 1);
        Camera::instance().checkBound();
        MonsterData row;
        row.mId = kFleeingMonster;
        row.mVelocityX = 50;
        row.mEscape = 300;
        MonsterDataMgr::instance().addMonsterData(row);
    }
    void TearDown() override {
        for (auto& m : World::instance()->units().members) m.reset();
        UnitWorld::TearDown();
        World::instance()->cleanChapter();
    }
    engine::Ref<Model> bodied(engine::Ref<Model> m) {
        m->setBodySize({kBodyWidth, kBodyHeight});
        return m;
    }
};

TEST_F(BattleVisualArea, TheCameraLooksAtItsFirstScreenOnly) {
    const engine::Rect& view = Camera::instance().getViewRect();
    EXPECT_FLOAT_EQ(view.minX(), kViewLeft);
    EXPECT_FLOAT_EQ(view.maxX(), kViewRight);
    EXPECT_FLOAT_EQ(view.minY(), kViewTop);
    EXPECT_FLOAT_EQ(World::instance()->getMapSize().width, kMapWidth);
}

// A unit is judged against the camera's visual area limits, wherever the camera looks: beyond the screen but within
// the limits it attacks and is held within them; within half its body of a limit it may go on past it; past a limit
// it holds its attack.
TEST_F(BattleVisualArea, AUnitIsJudgedByTheVisualAreaLimitsNotTheCurrentView) {
    const struct {
        const char* where;
        float x;
        int side;  // 0 inside, 1 at or beyond the left limit, 2 at or beyond the right one
        bool outside;
        bool attacks;
        float rangeLeft, rangeRight;
    } cases[] = {
        {"on the screen", 1000, 0, false, true, kLeft, kRight},
        {"beyond the screen", 1500, 0, false, true, kLeft, kRight},
        {"half a body from the left limit", 210, 1, false, true, 0, kRight},
        {"past the left limit", 150, 1, true, false, 0, kRight},
        {"half a body from the right limit", 1900, 2, false, true, kLeft, kMapWidth},
        {"just past the right limit", 1930, 2, false, false, kLeft, kMapWidth},
        {"past the right limit", 2000, 2, true, false, kLeft, kMapWidth},
    };
    for (const auto& c : cases) {
        auto hero = bodied(member(1, PLAYER_JOB_3, c.x, kGround));
        hero->attack().current.mAttackRange = 100;
        hero->attack().current.mAttackType = 5;
        hero->setNearEnemy(monster(1001, c.x + 40, kGround));
        EXPECT_EQ(hero->isModelInsideNotVisualArea(), c.side) << c.where;
        EXPECT_EQ(hero->isModelOutSideMap(), c.outside) << c.where;
        EXPECT_EQ(hero->canAttack(), c.attacks) << c.where;
        float left = -1, right = -1;
        hero->getMovingRange(&left, &right);
        EXPECT_FLOAT_EQ(left, c.rangeLeft) << c.where;
        EXPECT_FLOAT_EQ(right, c.rangeRight) << c.where;
    }
}

TEST_F(BattleVisualArea, AboveTheTopLimitLessHalfABodyAUnitIsOutsideThoughTheScreenShowsIt) {
    // The top limit is 96 and half the body 50: up to y 46 the unit is out, though the screen shows from y 32.
    const struct {
        float y;
        bool outside;
    } cases[] = {{40, true}, {46, true}, {47, false}, {300, false}};
    for (const auto& c : cases) {
        auto m = bodied(monster(1001, 1000, c.y));
        EXPECT_EQ(m->isModelOutSideMapVertical(), c.outside) << c.y;
    }
}

TEST_F(BattleVisualArea, AnEscapePointLiesWithinTheLimitsLessAHundredNotWithinTheScreen) {
    // Escape points lie from 292 to 1820; the monster runs 300 points away from its target.
    const struct {
        float x, targetX, expected;
    } cases[] = {
        {1500, 1450, 1800},  // beyond the screen, away to the right
        {1600, 1550, 1300},  // to the right would pass 1820: turns back to the left
        {1500, 1550, 1200},  // target on the right: to the left
        {400, 450, 700},     // to the left would pass 292: the other way
    };
    for (const auto& c : cases) {
        auto target = member(1, PLAYER_JOB_3, c.targetX, kGround);
        auto m = monster(1001, c.x, kGround);
        m->setMonsterID(kFleeingMonster);
        m->setNearEnemy(target);
        EXPECT_FLOAT_EQ(m->getEscapePoint().x, c.expected) << c.x << " from " << c.targetX;
    }
}

// The training field after its tutorial: the hero walks on from the second mark towards the last monster, born
// beyond the screen at 1704, while the camera stays on the first screen. He reaches it, strikes it down, and never
// leaves the visual area.
TEST_F(BattleVisualArea, TheHeroFightsTheTrainingFieldsLastMonsterBeyondTheScreen) {
    World* world = World::instance();
    CharacterInfoDataMgr::instance().loadDataFromFile();
    world->setRandomSeed(5);
    const engine::Point mark = ChapterObjMgr::instance().getLocation(89);
    const engine::Point born = ChapterObjMgr::instance().getLocation(18);
    ASSERT_FLOAT_EQ(mark.x, 1080);
    ASSERT_FLOAT_EQ(born.x, 1704);
    engine::Ref<Model> hero = battletest::sturdyHero({mark.x, 400});
    world->units().members[0] = hero;
    world->addModel(hero, false);
    engine::Ref<Model> goblin = world->createModel(1003, {born.x, 400}, MODEL_TYPE_MONSTER, 0);
    ASSERT_TRUE(goblin);
    goblin->setCamp(MODEL_CAMP_MONSTER);
    world->addModel(goblin, false);

    float farthest = hero->getPosition().x;
    int frame = 0;
    for (; frame < 30 * 60 && !goblin->isDie(); ++frame) {
        world->update(kFrame);
        farthest = std::max(farthest, hero->getPosition().x);
    }
    EXPECT_TRUE(goblin->isDie()) << "after " << frame << " frames, the hero at " << hero->getPosition().x;
    EXPECT_GT(farthest, kViewRight) << "the hero went beyond the screen";
    EXPECT_LT(farthest, kRight);
    EXPECT_FLOAT_EQ(Camera::instance().getViewRect().maxX(), kViewRight) << "the camera stayed where it was";
}

}  // namespace
