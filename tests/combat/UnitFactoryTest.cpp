#include <gtest/gtest.h>

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

constexpr int kBossRow = 9801, kOtherSpecialRow = 9802, kPlainRow = 9803;
constexpr int kSpecialModelType = 3;

MonsterData row(int id, int modelType, int monsterType, int moveType = 1) {
    MonsterData r;
    r.mId = id;
    r.mModelType = modelType;
    r.mMonsterType = monsterType;
    r.mMoveType = moveType;
    return r;
}

class CombatUnitFactory : public testing::Test {
protected:
    void SetUp() override {
        MonsterDataMgr::instance().addMonsterData(row(kBossRow, kSpecialModelType, 51));
        MonsterDataMgr::instance().addMonsterData(row(kOtherSpecialRow, kSpecialModelType, 40));
        MonsterDataMgr::instance().addMonsterData(row(kPlainRow, 1, 0));
        World::instance()->setWorldBoss(nullptr);
    }
    void TearDown() override { World::instance()->setWorldBoss(nullptr); }
    engine::Ref<Model> make(int id, int subType = 0) {
        return World::instance()->allocModelWithModelID(id, subType, MonsterDataMgr::instance().getMonster(id));
    }
};

TEST_F(CombatUnitFactory, NoRowMakesNoUnit) { EXPECT_FALSE(World::instance()->allocModelWithModelID(1, 0, nullptr)); }

TEST_F(CombatUnitFactory, ABossRowMakesTheWorldsBossAndAnUnknownBossTypeMakesNothing) {
    engine::Ref<Model> boss = make(kBossRow);
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->isBoss());
    EXPECT_EQ(World::instance()->getWorldBoss(), boss.get());
    EXPECT_FALSE(make(kOtherSpecialRow));
    EXPECT_EQ(World::instance()->getWorldBoss(), nullptr);
}

TEST_F(CombatUnitFactory, APlainRowMakesAPlainUnitThatIsNoBoss) {
    engine::Ref<Model> unit = make(kPlainRow, 14);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->isBoss());
    EXPECT_EQ(World::instance()->getWorldBoss(), nullptr);
}

}  // namespace
