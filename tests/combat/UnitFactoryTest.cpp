/*
 * Checks which unit class World builds from a monster row and a sub-type, and when that unit
 * becomes the world's boss. The first fixture feeds hand-made rows straight to
 * allocModelWithModelID, while the second loads a sample map and goes through createModel. The
 * tables of cases hold pointers to instances of the is template, so a class check is a plain
 * function call. The world and the monster tables are singletons that outlast a test, which is why
 * the fixtures reset the boss pointer or clean the chapter.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/boss/LvBu.h"
#include "battle/boss/Sakra.h"
#include "battle/monster/Flower.h"
#include "battle/monster/SawMonster.h"
#include "battle/monster/SecondStateMonster.h"
#include "battle/monster/SprintMonster.h"
#include "battle/monster/SuicideMonster.h"
#include "battle/npc/Npc1.h"
#include "battle/npc/Npc4.h"
#include "battle/npc/Npc7.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

// Ids 9812 to 9816 are taken as well: SetUp adds 9810 + type for types 2 to 6. A new row needs an
// id outside both runs.
constexpr int kBossRow = 9801, kOtherSpecialRow = 9802, kPlainRow = 9803, kSawBossRow = 9804, kSakraRow = 9805;
constexpr int kSpecialModelType = 3;

// The move type defaults to 1, so only a row that passes 6 can meet the saw rule.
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
        MonsterDataMgr::instance().addMonsterData(row(kSawBossRow, kSpecialModelType, 51, 6));
        MonsterDataMgr::instance().addMonsterData(row(kSakraRow, kSpecialModelType, 52));
        for (int type : {2, 3, 4, 5, 6}) MonsterDataMgr::instance().addMonsterData(row(9810 + type, 1, type));
        // The plain-unit test expects no boss without ever making one, so a pointer left by an
        // earlier test would fail it.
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
    // The local still holds the first boss alive here, so the null pointer below comes from this
    // refused call and not from the first unit's end.
    EXPECT_FALSE(make(kOtherSpecialRow));
    EXPECT_EQ(World::instance()->getWorldBoss(), nullptr);
}

TEST_F(CombatUnitFactory, APlainRowMakesAPlainUnitThatIsNoBoss) {
    // Sub-type 14 lies in the gap of the NPC sub-types listed below (10 to 13, 15 to 17), so the
    // row's own types decide.
    engine::Ref<Model> unit = make(kPlainRow, 14);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->isBoss());
    EXPECT_EQ(World::instance()->getWorldBoss(), nullptr);
}

// The cast also accepts a class derived from T, and a null unit gives false. Every instance has
// the same signature, which lets one table hold them all.
template <class T>
bool is(Model* unit) {
    return dynamic_cast<T*>(unit) != nullptr;
}

// Rows that fit two rules prove the order. kSawBossRow has monster type 51 and move type 6 and
// must become a SawMonster; kSakraRow gives an Npc1 with sub-type 10 but a Sakra with 14.
TEST_F(CombatUnitFactory, TheFirstMatchingRuleChoosesTheClass) {
    const struct {
        const char* what;
        int id, subType;
        bool (*check)(Model*);
    } cases[] = {
        {"move type 6 before the boss rule", kSawBossRow, 0, &is<SawMonster>},
        {"sub-type 10", kPlainRow, 10, &is<Npc1>},
        {"sub-type 11", kPlainRow, 11, &is<Npc2>},
        {"sub-type 12", kPlainRow, 12, &is<Npc3>},
        {"sub-type 13", kPlainRow, 13, &is<Npc4>},
        {"sub-type 15", kPlainRow, 15, &is<Npc6>},
        {"sub-type 16", kPlainRow, 16, &is<Npc7>},
        {"sub-type 17", kPlainRow, 17, &is<Npc8>},
        {"an NPC sub-type before the boss rule", kSakraRow, 10, &is<Npc1>},
        {"monster type 52 of model type 3", kSakraRow, 14, &is<Sakra>},
        {"monster type 2", 9812, 0, &is<SuicideMonster>},
        {"monster type 3", 9813, 0, &is<SuicideMonster>},
        {"monster type 4", 9814, 0, &is<SecondStateMonster>},
        {"monster type 5", 9815, 0, &is<SprintMonster>},
        {"monster type 6", 9816, 14, &is<Flower>},
    };
    for (const auto& c : cases) {
        engine::Ref<Model> unit = make(c.id, c.subType);
        ASSERT_TRUE(unit) << c.what;
        EXPECT_TRUE(c.check(unit)) << c.what;
        // Boss status follows the class that was built, not the row: kSakraRow with sub-type 10 is
        // no boss, and neither is the saw made from a row of monster type 51.
        EXPECT_EQ(unit->isBoss(), c.id == kSakraRow && c.subType == 14) << c.what;
    }
    // Monster types 2 and 3 share a class, so only the blast mode tells them apart. The temporary
    // Ref lives to the end of the return expression, which keeps the unit alive while its mode is
    // read.
    auto blast = [&](int id) { return dynamic_cast<SuicideMonster*>(make(id).get())->getBlastMode(); };
    EXPECT_EQ(blast(9812), SuicideMonster::BLAST_KEEPS_STRIKING);
    EXPECT_EQ(blast(9813), SuicideMonster::BLAST_VANISHES);
}

// The sample's boss and special monsters, made from their tables as a chapter makes them.
class CombatSampleUnits : public testing::Test {
protected:
    void SetUp() override { world = battletest::worldOnMap("field_1.m2"); }
    void TearDown() override { world->cleanChapter(); }
    World* world = nullptr;
};

TEST_F(CombatSampleUnits, TheWarlordLoadsItsThreeSpecialAttacksFromItsWeaponGroup) {
    engine::Ref<Model> made = world->createModel(1101, {600, 300}, MODEL_TYPE_MONSTER, 0);
    auto* warlord = dynamic_cast<LvBu*>(made.get());
    ASSERT_NE(warlord, nullptr);
    EXPECT_TRUE(warlord->isBoss());
    EXPECT_EQ(world->getWorldBoss(), warlord);
    // Index 0 is the skill's attack; the three special ones follow at 1 to 3.
    EXPECT_EQ(warlord->getAttackPropOf(0).mId, 720) << "the skill's attack";
    EXPECT_EQ(warlord->getAttackPropOf(1).mId, 721);
    EXPECT_EQ(warlord->getAttackPropOf(2).mId, 722);
    EXPECT_EQ(warlord->getAttackPropOf(3).mId, 723);
    EXPECT_EQ(warlord->getEscapeDistance(), 500.0f);
}

TEST_F(CombatSampleUnits, TheSpecialMonstersComeWithTheirClassesAndTheSawWithItsPatrol) {
    const struct {
        int id;
        bool (*check)(Model*);
    } cases[] = {{1102, &is<Flower>},
                 {1103, &is<SuicideMonster>},
                 {1104, &is<SprintMonster>},
                 {1105, &is<SecondStateMonster>},
                 {1106, &is<SawMonster>}};
    for (const auto& c : cases) {
        engine::Ref<Model> unit = world->createModel(c.id, {500, 300}, MODEL_TYPE_MONSTER, 0);
        ASSERT_TRUE(unit) << c.id;
        EXPECT_TRUE(c.check(unit)) << c.id;
        EXPECT_FALSE(unit->isBoss()) << c.id;
    }
    // The loop's Ref ends with each pass, so a saw is made again to read its patrol values.
    engine::Ref<Model> made = world->createModel(1106, {500, 300}, MODEL_TYPE_MONSTER, 0);
    auto* saw = dynamic_cast<SawMonster*>(made.get());
    EXPECT_EQ(saw->getMoveVelocity(), 80.0f);
    EXPECT_EQ(saw->getMoveRange(), 300.0f);
}

}  // namespace
