/*
 * Feeds hand-built protobuf messages to the amulet and monster comparison managers and to a skill
 * status, then reads back what they kept. The managers are process-wide singletons, so their tests
 * clean them before filling them and again at the end; otherwise entries would leak into other
 * tests of the same run. The comparison also hands its dodge pairs to DodgeMgr, which is why that
 * manager is cleaned along with it. The skill status test loads the sample skill table first,
 * because the special flag is looked up there.
 */
#include <gtest/gtest.h>

#include "battle/unit/DodgeMgr.h"
#include "data/DataTestSupport.h"
#include "data/skill/SkillDataMgr.h"
#include "player/fight/AmuletMgr.h"
#include "player/fight/MonsterCompareMgr.h"
#include "player/skill/SkillStatus.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

// The first matching effect decides: the answer is 30, not the later 70 and not their sum of 100.
// One message object is changed and added twice, so the two entries also show that addAmulet takes
// the values at the time of the call.
TEST(DataAmulets, ResistanceIsTheFirstAmuletOfItsType) {
    AmuletMgr& amulets = AmuletMgr::instance();
    amulets.clean();
    EXPECT_EQ(amulets.getAmuletDefense(2, 5), 0);
    pb::PbAmuletEffect effect;
    effect.set_effecttype(5);
    effect.set_effectvalue(30);
    amulets.addAmulet(&effect, 2);
    effect.set_effectvalue(70);
    amulets.addAmulet(&effect, 2);
    // A null effect adds nothing, so the size checked next stays 2.
    amulets.addAmulet(nullptr, 2);
    EXPECT_EQ(amulets.getAmulet(2).size(), 2u);
    EXPECT_EQ(amulets.getAmuletDefense(2, 5), 30);
    EXPECT_EQ(amulets.getAmuletDefense(2, 6), 0);
    EXPECT_EQ(amulets.getAmuletDefense(3, 5), 0);
    amulets.clean();
    EXPECT_TRUE(amulets.getAmulet(2).empty());
}

pb::PbMonsterBuffer monsterBuffer(int id, std::initializer_list<int> attacks) {
    pb::PbMonsterBuffer m;
    m.set_id(id);
    m.set_level(9);
    // Just above 32 bits: 0x100000005 survives in a 64-bit field but becomes 5 when cut to 32
    // bits, so the checks can tell the two apart.
    m.set_hp(0x100000005LL);
    for (int a : attacks) m.add_attackbasic(a);
    m.set_defensebase(40);
    m.set_attackskill(55);
    m.set_defenseskill(44);
    m.set_blockcoe(0.25f);
    return m;
}

TEST(DataMonsterCompare, ANewComparisonReplacesTheLastAndTheFirstBufferOfAnIdWins) {
    MonsterCompareMgr& compare = MonsterCompareMgr::instance();
    compare.clean();
    DodgeMgr::instance().clean();
    pb::PbChapterMonsterCompare message;
    pb::PbCharacterBuffer* hero = message.add_characterbuffer();
    hero->set_id(1);
    hero->set_hp(0x200000007LL);
    hero->set_attackbasic(120);
    hero->set_cscoe(1.5f);
    message.add_characterbuffer()->set_id(1);  // a repeat: ignored
    *message.add_monsterbuffer() = monsterBuffer(1003, {31, 32});
    *message.add_monsterbuffer() = monsterBuffer(1003, {99});
    // A character described with monster values: one with id 1 exists already, id 4 is new.
    *message.add_charactermonsterbuffer() = monsterBuffer(1, {77});
    *message.add_charactermonsterbuffer() = monsterBuffer(4, {});
    // Dodge pairs do not stay in the comparison; the count of 1 is read from DodgeMgr further
    // down.
    pb::PbMonsterData* pair = message.add_monsterdatas();
    pair->set_monsterid1(1);
    pair->set_monsterid2(1003);
    pair->set_monster1dodge(0.1f);
    compare.parseDataFrom(&message);

    ASSERT_TRUE(compare.isExist());
    ASSERT_EQ(compare.getCharacterBuffers().size(), 2u);
    const CharacterBuffer* first = compare.getCharacterBuffer(1);
    EXPECT_EQ(first->hp, 7);  // the low 32 bits
    EXPECT_EQ(first->attackBasic, 120);
    EXPECT_FLOAT_EQ(first->csCoe, 1.5f);
    EXPECT_FALSE(first->fromMonster);
    const CharacterBuffer* fromMonster = compare.getCharacterBuffer(4);
    ASSERT_NE(fromMonster, nullptr);
    EXPECT_TRUE(fromMonster->fromMonster);
    EXPECT_EQ(fromMonster->attackBasic, 0);  // no attacks listed
    EXPECT_EQ(fromMonster->defenseBasic, 40);
    EXPECT_EQ(fromMonster->hp, 5);
    const MonsterBuffer* goblin = compare.getMonsterBuffer(1003);
    ASSERT_NE(goblin, nullptr);
    EXPECT_EQ(goblin->attackBasic, (std::vector<int>{31, 32}));
    // Monsters keep the full 64-bit HP, while the character made from the same helper values holds
    // only 5.
    EXPECT_EQ(goblin->hp, 0x100000005LL);
    EXPECT_FLOAT_EQ(goblin->blockCoe, 0.25f);
    EXPECT_EQ(DodgeMgr::instance().getDodgeDataCount(), 1);

    // Carries no characters and a different monster, so leftovers of the first message would show
    // up below.
    pb::PbChapterMonsterCompare next;
    *next.add_monsterbuffer() = monsterBuffer(1004, {});
    compare.parseDataFrom(&next);
    EXPECT_TRUE(compare.getCharacterBuffers().empty());
    EXPECT_EQ(compare.getMonsterBuffer(1003), nullptr);
    EXPECT_NE(compare.getMonsterBuffer(1004), nullptr);
    compare.clean();
    EXPECT_FALSE(compare.requestCompare(102));
    DodgeMgr::instance().clean();
}

TEST(DataSkillStatus, StatesLevelTextAndTheSpecialFlagOfTheSkillRow) {
    datatest::useSampleTables();
    ASSERT_TRUE(SkillDataMgr::instance().loadSkillDataFromFile());
    datatest::LogCapture log;
    pb::PbSkillStatus message;
    message.set_skillid(2002);  // its row marks it special
    message.set_skilllevel(7);
    message.set_status(2);
    message.set_parentskill(2001);
    // One status object is filled three times, so a flag carried over from the call before becomes
    // visible.
    SkillStatus status;
    status.initWith(&message);
    EXPECT_TRUE(status.special);
    EXPECT_EQ(status.getLevelString(), "LV7");
    EXPECT_EQ(status.parentSkill, 2001);
    message.set_skillid(5);  // no row: the flag stays
    status.initWith(&message);
    EXPECT_TRUE(status.special);
    EXPECT_TRUE(log.contains("initWith:(PbSkillStatus *)status error skillID = 5"));
    message.set_skillid(2001);
    status.initWith(&message);
    EXPECT_FALSE(status.special);

    // Of these states only 0 and 1 refuse the upgrade; the negative one allows it.
    const std::pair<int, bool> upgrades[] = {{0, false}, {1, false}, {2, true}, {3, true}, {-1, true}};
    for (const auto& [state, can] : upgrades) {
        status.status = state;
        EXPECT_EQ(status.canUpgrade(), can) << state;
    }
}

}  // namespace
