#include <gtest/gtest.h>

#include <functional>

#include "data/DataTestSupport.h"
#include "data/battle/AttDataMgr.h"
#include "data/boss/BossTableRows.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "data/world/UndeadTowerDataMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "town/TableLoadSteps.h"

namespace {

using datatest::LogCapture;
namespace pb = com::zelno::veltrane::kr5::protocol;

TEST(DataLoadSteps, EverySampleTableLoadsWithoutABadRow) {
    datatest::useSampleTables();
    LogCapture log;
    for (int step = 0; step < TableLoadSteps::kStepCount; ++step) TableLoadSteps::run(step);
    // The lines every loader logs for an empty table or a row that breaks its rule.
    for (const char* fault : {"wrong count", "error count", "no data", "列数不对", "array nil", "array is 0",
                              "count error", "coeff is nil", "stan is nil", "error!", "no find"})
        EXPECT_EQ(log.count(fault), 0) << fault;
    // Thirteen monsters (the training field's old slime among them), three bosses, five special monsters, twelve jobs
    // the townsfolk's seven figures in town and the empty figure of a town's entry mark.
    EXPECT_EQ(MonsterDataMgr::instance().getMonsterMap().size(), 41u);
    EXPECT_EQ(CharacterInfoDataMgr::instance().getAllCharacterInfo().size(), 13u);
    // 12 blades, the 12 sabres they upgrade into and the 12 brands those upgrade into, each also at the finer grade
    // refining makes of it, 8 plain items and the 4 pieces the chain, the coat, the ring and the boots upgrade into,
    // each of those at its finer grade, 31 monster weapons, 11 fragments, 11 cards, the sweep's ticket and its card,
    // the pet egg and two chests, the finer grades of the cap, the chain, the coat, the ring, the boots and the steel
    // helm, the refining's stone and its two gems, the pet merge's sapphire, the pouch an errand pays and the
    // check-in's gift.
    EXPECT_EQ(ItemDataMgr::instance().allItems().size(), 158u);
    EXPECT_EQ(WorldMapPointMgr::instance().getDataCount(), 5);
    EXPECT_EQ(CampaignDataMgr::instance().getSections().size(), 15u);
    EXPECT_EQ(VIPDataMgr::instance().getVipDataCount(), 3);
    // Seven sections of Brightwater (the training field first), four of Emberhold and the two boss sections; twenty
    // rounds.
    EXPECT_EQ(ChapterMgr::instance().getAllChapters().size(), 13u);
    EXPECT_EQ(ChapterMgr::instance().getRoundCount(), 20);
    EXPECT_EQ(TableLoadSteps::progressPercent(0), 10);
    EXPECT_EQ(TableLoadSteps::progressPercent(10), 70);
}

TEST(DataLoadSteps, AMissingTableLogsItsLineAndKeepsWhatWasLoaded) {
    datatest::useSampleTables();
    for (int step = 0; step < TableLoadSteps::kStepCount; ++step) TableLoadSteps::run(step);
    datatest::FixtureTables empty;
    empty.install();
    struct Case {
        const char* line;
        std::function<bool()> load;
        std::function<bool()> stillThere;
    };
    const Case cases[] = {
        {"read FILE_SKILL error", [] { return SkillDataMgr::instance().loadSkillDataFromFile(); },
         [] { return SkillDataMgr::instance().getSkillData(2031) != nullptr; }},
        {"load teamSkill.csv,no datas", [] { return TeamSkillDataMgr::instance().loadDataFromFile(); },
         [] { return TeamSkillDataMgr::instance().getTeamSkillDataWithID(1) != nullptr; }},
        {"load monster, no datas", [] { return MonsterDataMgr::instance().loadMonsterDataFromFile(); },
         [] { return MonsterDataMgr::instance().getMonster(1001) != nullptr; }},
        {"Load item Data, no data",
         [] {
             ItemDataMgr::instance().loadFromFile();
             return false;
         },
         [] { return ItemDataMgr::instance().getItemData(3021) != nullptr; }},
        {"read CharacterInfo.csv error", [] { return CharacterInfoDataMgr::instance().loadDataFromFile(); },
         [] { return CharacterInfoDataMgr::instance().getCharacterInfo(3, 0) != nullptr; }},
        {"load unlockReq is error! array is nil", [] { return UnlockReqMgr::instance().loadFromFile(); },
         [] { return UnlockReqMgr::instance().getUnlockData(1, 5) != nullptr; }},
        {"array nil arrayToData", [] { return VIPDataMgr::instance().loadFromFile(); },
         [] { return VIPDataMgr::instance().getMaxGem() == 1000; }},
        {"array nil arrayToRarityData", [] { return PetCardDataMgr::instance().loadFromFile(); },
         [] { return PetCardDataMgr::instance().getPetCardRarityData(1) != nullptr; }},
        {"WorldMapPointMgr: array nil arrayToData", [] { return WorldMapPointMgr::instance().loadFromFile(); },
         [] { return WorldMapPointMgr::instance().getDataCount() == 5; }},
        {"array is 0 arrayToSectionData", [] { return CampaignDataMgr::instance().loadFromFile(); },
         [] { return CampaignDataMgr::instance().getSections().size() == 15; }},
        {"Load undead tower data, no datas", [] { return !UndeadTowerDataMgr::instance().loadFromFile(); },
         [] { return UndeadTowerDataMgr::instance().getUndeadTowerCost(1) != nullptr; }},
        {"read CharacterGradeData.csv error", [] { return CharacterGradeMgr::instance().loadFromFile(); },
         [] { return CharacterGradeMgr::instance().getMaxGrade(1) == 3; }},
        {"read Buycoin_exp.csv error", [] { return AlchemyDataMgr::instance().loadFromFile(); },
         [] { return AlchemyDataMgr::instance().getAlchemydata(4) != nullptr; }},
        {"load item set data is error! array is nil", [] { return ItemSetMgr::instance().loadFromFile(); },
         [] { return ItemSetMgr::instance().getItemSetData(1, 1) != nullptr; }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.load()) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_TRUE(c.stillThere()) << c.line;
    }
}

TEST(DataBossRows, ServerRowsBecomeTableRecords) {
    pb::PbBossAttack attack;
    attack.set_id(77);
    attack.set_name("Ember breath");
    attack.set_extravalue(-2.7f);
    attack.set_extraloop(3);
    const AttProp prop = BossTableRows::attack(attack);
    EXPECT_EQ(prop.mExtraValue, -2);  // toward zero
    EXPECT_TRUE(prop.mExtraLoop);
    EXPECT_FLOAT_EQ(prop.mExtraParam, 0.0f);

    pb::PbBossMonster monster;
    monster.set_id(5001);
    monster.set_name("Ember king");
    monster.set_passiveskills("2901|2902");
    monster.set_gravity(500);
    pb::PbBossMonsterValue value;
    value.set_monsterlevel(9);
    value.set_hpbasic(int64_t{3000000000});
    value.add_attackbasic(100);
    value.add_attackbasic(250);
    value.add_attackitemid(9012);
    const MonsterData boss = BossTableRows::monster(monster, value);
    EXPECT_EQ(boss.mHp, 3000000000);
    EXPECT_EQ(boss.mAttack, (std::map<int32_t, float>{{-1, 250.0f}, {9012, 100.0f}}));
    EXPECT_EQ(boss.mPassiveSkills, (std::vector<int32_t>{2901, 2902}));
    EXPECT_FLOAT_EQ(boss.mGravity, 500.0f);

    pb::PbBossItemValue itemValue;
    itemValue.set_id(900);
    itemValue.set_itemid(3021);
    itemValue.set_level(3);
    itemValue.set_price(11);
    itemValue.set_attack(2);
    const ItemValueExpr row = BossTableRows::itemValue(itemValue);
    engine::Ref<ItemValue> evaluated = ItemValue::initWithItemValueExpr(&row, 3);
    ASSERT_TRUE(evaluated);
    EXPECT_EQ(evaluated->price, 11);
    EXPECT_EQ(evaluated->attack, 14);  // the table factor applies
    EXPECT_EQ(ItemValue::initWithBossItemValue(itemValue)->attack, 2);

    pb::PbBossSkill skill;
    skill.set_skillid(4001);
    skill.set_extrarate(12.5f);
    skill.set_summoneratt(40);
    const SkillData bossSkill = BossTableRows::skill(skill);
    EXPECT_EQ(bossSkill.mExtraRate, "12.500000");
    EXPECT_EQ(bossSkill.mSummonerAtt, "40");
    EXPECT_EQ(bossSkill.mPrice, "");
}

}  // namespace
