/*
 * Checks the data managers of the wider game world against the sample tables: lookups by key,
 * values derived from a row, and what comes back when the key is absent. The fixture selects the
 * sample tables, then a test loads the singleton managers it queries and compares their records.
 * The managers outlive a test, so none may count on records loaded by another. Where a test also
 * feeds in rows of its own, it does so after its checks on the sample, because those rows replace
 * the loaded records. The last two tests bypass the managers and join raw CSV rows, to prove that
 * the tables agree with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterAidBufferMgr.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/ComboRewardDataMgr.h"
#include "data/character/SummonerDataMgr.h"
#include "data/character/TalismanDataMgr.h"
#include "data/classic/BattleDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "data/world/UndeadTowerDataMgr.h"
#include "data/world/WorldMapPointMgr.h"

namespace {

using datatest::LogCapture;

// Selecting the tables loads nothing by itself: a test still has to call the load method of each
// table-backed manager before it queries it.
class DataSampleWorld : public ::testing::Test {
protected:
    void SetUp() override { datatest::useSampleTables(); }
};

TEST_F(DataSampleWorld, ClassicBattleMapsAndEvents) {
    BattleDataMgr& classic = BattleDataMgr::instance();
    ASSERT_TRUE(classic.loadFromFile());
    // The shorter row is accepted as well as the one of nine cells; its missing description reads
    // as empty text instead of causing the row to be dropped.
    EXPECT_EQ(classic.getBattleClassic(2, 1)->descTxt, "");  // a row of 8 cells
    EXPECT_EQ(classic.getBattleClassic(1, 1)->descTxt, "Goblin camp");
    // The second argument is not the record's id: 1 finds the record whose id is 3, while 3 finds
    // nothing.
    EXPECT_EQ(classic.getBattleClassicByType(BattleDataMgr::kFinalFight, 1)->id, 3);
    EXPECT_EQ(classic.getBattleClassicByType(BattleDataMgr::kFinalFight, 3), nullptr);
    const BattleClassicInfo* road = classic.getBattleClassicInfo(1);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->move, 12);
    // Rewards are split into entries but not parsed further, so each stays a text of the form
    // "7001=2".
    EXPECT_EQ(road->reward, (std::vector<std::string>{"7001=2", "3001=1"}));
    EXPECT_EQ(road->height, 384);
    EXPECT_EQ(classic.getBattleClassicInfos().size(), 3u);
    // A row of 10 cells is neither 8 nor 9.
    LogCapture log;
    // A rejected row does not make the load fail. The call still returns true and has already
    // dropped the old records, which is why the camp found above at (1, 1) is gone afterwards.
    ASSERT_TRUE(classic.arrayToBattleClassicData({std::vector<std::string>(10, "1")}));
    EXPECT_TRUE(log.contains("arrayToData error count = 10 != 9"));
    EXPECT_EQ(classic.getBattleClassic(1, 1), nullptr);
}

TEST_F(DataSampleWorld, ItemSetsAndBonusTexts) {
    ItemSetMgr& sets = ItemSetMgr::instance();
    ASSERT_TRUE(sets.loadFromFile());
    ASSERT_NE(sets.getItemSetData(3, 1), nullptr);
    EXPECT_EQ(sets.getItemSetData(3, 1)->mPiece, 3);
    EXPECT_EQ(sets.getListBy(3, 1).size(), 2u);
    EXPECT_EQ(sets.getItemSetData(40, 1), nullptr);
    EXPECT_TRUE(sets.getListBy(40, 1).empty());
    // The flag takes part in the match: 5001 is found with false but not with true, though the
    // first two arguments are the same.
    EXPECT_NE(sets.getAccessoriesSetData(2, 2001, true), nullptr);
    EXPECT_NE(sets.getAccessoriesSetData(2, 5001, false), nullptr);
    EXPECT_EQ(sets.getAccessoriesSetData(2, 5001, true), nullptr);
    // The sample strings have no bonus names, so the name reads "[PLAYER_BUFFER_<type>]".
    const std::tuple<int, float, const char*> cases[] = {
        {1, 10.0f, "+70"},  {7, 10.0f, "+10"}, {5, 2.5f, "+2.50%"},  {5, 3.0f, "+3%"},
        {5, -2.5f, "+-2%"}, {37, 1.0f, "+"},   {16, 0.5f, "+0.50%"}, {26, 2.0f, "+14"},
    };
    // The type picks the format. Types 1 and 26 show seven times the value (10 gives 70, 2 gives
    // 14), type 7 shows it as it is, and types 5 and 16 show a percentage. A positive fraction
    // gets two decimals and a whole number none, while -2.5 loses its fraction. The plus sign is
    // put in front even of a negative number, and type 37 shows nothing after it.
    for (const auto& [type, value, tail] : cases) {
        const std::string text = ItemSetMgr::getTypeDesc(type, value);
        EXPECT_EQ(text, "[PLAYER_BUFFER_" + std::to_string(type) + "]" + tail) << type << " " << value;
    }
}

TEST_F(DataSampleWorld, UnlockRulesThatTheTableAloneDecides) {
    UnlockReqMgr& unlock = UnlockReqMgr::instance();
    ASSERT_TRUE(unlock.loadFromFile());
    ASSERT_NE(unlock.getUnlockData(3, 1), nullptr);
    EXPECT_EQ(unlock.getUnlockData(3, 1)->costValue2, 50);
    // Every team place has the row its unlock button asks for, the three reserve places too.
    constexpr int kTeamPlaces = 6;
    for (int place = 1; place <= kTeamPlaces; ++place) EXPECT_NE(unlock.getUnlockData(3, place), nullptr) << place;
    LogCapture log;
    // Union-level rules never open, and say so every time.
    constexpr auto kUnionRule = static_cast<SYSTEM_TYPE>(97);
    EXPECT_FALSE(unlock.isUnlock(kUnionRule, 1, 0));
    EXPECT_FALSE(unlock.isUnlock(kUnionRule, 1, 0));
    EXPECT_EQ(log.count("解锁错误，暂时不可用帮派等级解锁"), 2);
    // A site without a row counts as locked and is logged, so a gap in the table never opens a
    // feature by accident.
    EXPECT_FALSE(unlock.isUnlock(SYSTEM_TYPE_TOWN_BUTTON, 99, 0));
    EXPECT_TRUE(log.contains("找不到解锁数据system=1, unlockSite = 99"));
    // A mission rule names its mission; other kinds are not mission rules.
    constexpr auto kArenaTutorial = static_cast<SYSTEM_TYPE>(11);
    // The last argument is compared with the mission in the rule: 2 matches and 3 does not. Asking
    // about a rule of another kind also gives false, but logs a table error, so the log tells the
    // two refusals apart.
    EXPECT_TRUE(unlock.isSystemUnlockMission(kArenaTutorial, 1, 2));
    EXPECT_FALSE(unlock.isSystemUnlockMission(kArenaTutorial, 1, 3));
    EXPECT_FALSE(unlock.isSystemUnlockMission(SYSTEM_TYPE_TOWN_BUTTON, 5, 3));
    EXPECT_TRUE(log.contains("unlock表错误，不是用任务解锁pvp功能"));
    EXPECT_FALSE(unlock.VIPUnlock(SYSTEM_TYPE_TOWN_BUTTON, 5));
    EXPECT_TRUE(log.contains("unlock表错误，不是用VIP解锁功能"));
    // Unlike the description, the hint has a fallback when there is no rule: a fixed text key,
    // shown in brackets.
    EXPECT_EQ(unlock.getUnlockHint(70, 1), "[UNDEAD_INFO_8]");
    EXPECT_EQ(unlock.getUnlockDes(70, 1), "");  // no rule: no text
}

// A plain test without the fixture, because the name comes from a static call that needs no unlock
// table.
TEST(DataCurrencyNames, KeysFromTenOnAreNumberedOtherwise) {
    const std::pair<int, const char*> cases[] = {
        {1, "[CURRENCY_TYPE_1]"},   {3, "[CURRENCY_TYPE_3]"},   {10, "[CURRENCY_TYPE_11]"}, {11, "[CURRENCY_TYPE_4]"},
        {16, "[CURRENCY_TYPE_9]"},  {17, "[CURRENCY_TYPE_10]"}, {18, "[CURRENCY_TYPE_12]"}, {25, "[CURRENCY_TYPE_19]"},
        {98, "[CURRENCY_TYPE_98]"}, {99, "[CURRENCY_TYPE_99]"}, {4, "[CURRENCY_TYPE_100]"}, {26, "[CURRENCY_TYPE_100]"},
    };
    // The cases fit a piecewise shift: 11 to 17 lose 7 (16 gives 9), 18 to 25 lose 6 (25 gives
    // 19), 10 goes up to 11, and 98 and 99 keep their number. Codes outside the known ranges, such
    // as 4 and 26, share key 100.
    for (const auto& [currency, name] : cases) EXPECT_EQ(UnlockReqMgr::getCurrencyName(currency), name) << currency;
}

TEST_F(DataSampleWorld, VipLevelsFromSpentGems) {
    VIPDataMgr& vip = VIPDataMgr::instance();
    ASSERT_TRUE(vip.loadFromFile());
    // Levels need 100, 500 and 1000 gems; above the top level's need the player stays at the top level.
    const std::pair<int, int> cases[] = {{0, 0}, {-3, 0}, {99, 0}, {100, 1}, {101, 1}, {500, 2}, {1000, 3}, {1001, 3}};
    // A threshold is inclusive: 99 gems leave the player at level 0 and 100 give level 1. Zero and
    // negative amounts give level 0 too.
    for (const auto& [gems, level] : cases) EXPECT_EQ(vip.getVipLevelByExp(gems), level) << gems;
    EXPECT_EQ(vip.getMaxGem(), 1000);
    LogCapture log;
    // Records are counted from level 1 and stored from index 0, so level 0 becomes index -1, the
    // number in the message. Level 0 is a real result of getVipLevelByExp, so callers must be
    // ready for a null record.
    EXPECT_EQ(vip.getVipData(0), nullptr);
    EXPECT_TRUE(log.contains("BUG: getVipData index is out of bound: -1"));
    EXPECT_EQ(vip.getVipData(3)->needGem, 1000);
    EXPECT_EQ(vip.getVipData(4), nullptr);
    EXPECT_EQ(vip.getVipDesc(4), "");
    EXPECT_EQ(vip.getVipDesc(2), "Daily energy +2");
    EXPECT_EQ(vip.getVipPrivilege(2)->energyPurchases(), 4);
    EXPECT_EQ(vip.getVipPrivilege(2)->alchemyUses(), 7);
    EXPECT_EQ(vip.getVipPrivilege(4), nullptr);
}

TEST_F(DataSampleWorld, PetCardCapsExperienceAndChances) {
    PetCardDataMgr& pets = PetCardDataMgr::instance();
    ASSERT_TRUE(pets.loadFromFile());
    EXPECT_EQ(pets.getPetCarMaxLevelByRarity(2, 3), 30);
    // A cap that cannot be found reads 0, whereas the experience lookup below reports failure as
    // -1; callers have to test for different values.
    EXPECT_EQ(pets.getPetCarMaxLevelByRarity(2, 0), 0);
    EXPECT_EQ(pets.getPetCarMaxLevelByRarity(2, 7), 0);
    EXPECT_EQ(pets.getPetCarMaxLevelByRarity(9, 1), 0);
    EXPECT_EQ(pets.getPetExpByLevel(2, 1, 3), 28);  // level 2 * star 1 * 14
    EXPECT_EQ(pets.getPetExpByLevel(9, 1, 3), -1);
    EXPECT_EQ(pets.getPetExpByLevel(2, 1, 7), -1);
    EXPECT_FLOAT_EQ(pets.getEvolutionProbability(1), 0.5f);
    // The order of these three checks matters. Asking for the probability of the absent entry 9
    // returns 0 and leaves an entry behind, so hasEvolutionEntry answers false before it and true
    // after it.
    EXPECT_FALSE(pets.hasEvolutionEntry(9));
    EXPECT_FLOAT_EQ(pets.getEvolutionProbability(9), 0.0f);
    EXPECT_TRUE(pets.hasEvolutionEntry(9));
    EXPECT_FLOAT_EQ(pets.getDoubleAttProbability(3), 0.3f);
    EXPECT_EQ(pets.getPetSectionData(104)->mCurrencyValue, 10);
    EXPECT_EQ(pets.getPetChanceData(2)->getCurrentType(), 2);
    // Rarity 2: "#rValue*#starValue+#cardLevel*10" with star 3 (value 60), monster value 5 and level 4 is 340.
    EXPECT_EQ(pets.evaluateCardExp(2, 3, 5, 4), 340);
    EXPECT_EQ(pets.evaluateCardExp(2, 7, 5, 4), std::nullopt);
    EXPECT_EQ(pets.evaluateCardExp(9, 1, 5, 4), std::nullopt);
    LogCapture log;
    // As with the battle maps, a row of the wrong width is logged and the load still reports
    // success.
    ASSERT_TRUE(pets.arrayToRarityData({std::vector<std::string>(18, "1")}));
    EXPECT_TRUE(log.contains("arrayToData error count = 18 != 19"));
}

TEST_F(DataSampleWorld, FragmentsAndGrades) {
    CharacterFragmentDataMgr& fragments = CharacterFragmentDataMgr::instance();
    ASSERT_TRUE(fragments.loadFromFile());
    EXPECT_EQ(fragments.getCharacterId(8003), 60003);
    // An item that is no fragment gives -1 here, but the perfect-item lookup two lines below
    // returns a pointer, null when nothing matches, in spite of its yes-or-no name.
    EXPECT_EQ(fragments.getCharacterId(7001), -1);
    EXPECT_EQ(fragments.getCharacterIdByPerfectId(8105), 60005);
    EXPECT_EQ(fragments.isPerfectItemId(7001), nullptr);
    EXPECT_EQ(fragments.getCharacterFragment(60011)->perfectItemId, 8111);
    // Every line is a row: a line of words there is a row of zeros.
    ASSERT_TRUE(fragments.arrayToData({{"job", "fragment", "card"}, {"2", "8002", "8102"}}));
    EXPECT_EQ(fragments.getCharacterFragment(0)->fragmentItemId, 0);

    CharacterGradeMgr& grades = CharacterGradeMgr::instance();
    ASSERT_TRUE(grades.loadFromFile());
    EXPECT_EQ(grades.getMaxGrade(2), 3);
    // An unknown job has top grade 0, which is not an error value but fits a loop over grades that
    // simply does not run.
    EXPECT_EQ(grades.getMaxGrade(40), 0);
    EXPECT_EQ(grades.getCharacterGradeData(4, 2)->value4, 10);
    EXPECT_EQ(grades.getCharacterGradeData(4, 2)->desc, "Priest grade 2");
    EXPECT_EQ(grades.getCharacterGradeData(4, 9), nullptr);
}

TEST_F(DataSampleWorld, CampaignWorldMapAndTower) {
    CampaignDataMgr& campaign = CampaignDataMgr::instance();
    ASSERT_TRUE(campaign.loadFromFile());
    ASSERT_EQ(campaign.getSections().size(), 15u);
    EXPECT_EQ(campaign.getCampaignSectionByNumId(6)->monsterIds, (std::vector<int>{1007, 1009, 1012}));
    EXPECT_TRUE(campaign.getCampaignSectionByNumId(5)->keyPoints);
    EXPECT_FALSE(campaign.getCampaignSectionByNumId(3)->keyPoints);
    EXPECT_EQ(campaign.getCampaignPointByNumId(11)->pointName, "Camp 3");
    EXPECT_EQ(campaign.getCampaignPointByNumId(16), nullptr);
    EXPECT_EQ(campaign.getCampaignPointsByMapId(1).size(), 2u);
    EXPECT_EQ(campaign.getCampaignPointByMapId(2)->pointId, 3);

    WorldMapPointMgr& world = WorldMapPointMgr::instance();
    ASSERT_TRUE(world.loadFromFile());
    EXPECT_EQ(world.getDataCount(), 5);
    EXPECT_EQ(world.getCityName(10001), "Brightwater");
    EXPECT_EQ(world.getCityName(10009), "");
    EXPECT_EQ(world.getWorldMapDataByCityId(10004)->page, 0);  // nor are the boss towns
    EXPECT_EQ(world.getWorldMapDataByCityId(10003)->page, 0);  // the union's hall is on no page
    EXPECT_FLOAT_EQ(world.getWorldMapDataByCityId(10002)->offsetY, 180.25f);
    EXPECT_EQ(world.getWorldMapDataByCityId(10002)->value8, 1920);
    EXPECT_EQ(world.getWorldMapDataByCityId(10002)->value9, 864);
    // With five points loaded, 5 is already out of range; the city lookups above take city ids
    // instead.
    EXPECT_EQ(world.getWorldMapData(5), nullptr);

    UndeadTowerDataMgr& tower = UndeadTowerDataMgr::instance();
    ASSERT_TRUE(tower.loadFromFile());
    EXPECT_EQ(tower.getUndeadTowerData(2, 1)->hp, 2000);
    EXPECT_EQ(tower.getUndeadTowerData(4, 1), nullptr);
    EXPECT_EQ(tower.getUndeadTowerCost(2)->doublePercent, 25);
}

TEST_F(DataSampleWorld, TheLesserCharacterTables) {
    CharacterAidBufferMgr& aid = CharacterAidBufferMgr::instance();
    ASSERT_TRUE(aid.loadFromFile());
    EXPECT_EQ(aid.getAidBuffData(2, 1, 15)->value4, 8);  // the pair is ordered
    EXPECT_EQ(aid.getAidBuffData(1, 2, 21), nullptr);
    ASSERT_TRUE(TalismanDataMgr::instance().loadFromFile());
    EXPECT_FLOAT_EQ(TalismanDataMgr::instance().getTalismanData(1)->values[1], 2.0f);  // c4 = 0.5 * 4

    ComboRewardDataMgr& combo = ComboRewardDataMgr::instance();
    ASSERT_TRUE(combo.loadFromFile());
    // Thresholds 10, 20, 30.
    EXPECT_EQ(combo.getComboRewardByHitNum(20)->hitNum, 20);
    EXPECT_EQ(combo.getComboRewardByHitNum(25)->hitNum, 20);
    EXPECT_EQ(combo.getComboRewardByHitNum(5), nullptr);
    EXPECT_EQ(combo.getComboRewardByHitNum(35), nullptr);

    com::zelno::veltrane::kr5::protocol::PbMonsterBuffer buffer;
    buffer.set_id(60003);
    // The shift is done on a 64-bit one, since shifting a 32-bit int by 32 is undefined. Of the
    // sum 2^32 + 77 the record keeps only the low 32 bits, hence the 77 expected below.
    buffer.set_hp((int64_t{1} << 32) + 77);
    buffer.add_attackbasic(5);
    buffer.add_attackbasic(9);
    SummonerDataMgr::instance().addSummonerData(buffer, 3);
    buffer.set_id(60004);
    // A second summoner under the same key 3 replaces the first, so the id read back is 60004. Of
    // the two basic attack values the record holds 9, neither the first value nor the sum of 14.
    SummonerDataMgr::instance().addSummonerData(buffer, 3);
    const SummonerData* summoner = SummonerDataMgr::instance().getSummonerData(3);
    ASSERT_NE(summoner, nullptr);
    EXPECT_EQ(summoner->mMonsterId, 60004);
    EXPECT_EQ(summoner->mSummonerHP, 77);
    EXPECT_EQ(summoner->mSummonerAtt, 9);
    // The manager is shared by the whole process, so cleaning it also keeps this summoner from
    // reaching later tests.
    SummonerDataMgr::instance().clean();
    EXPECT_EQ(SummonerDataMgr::instance().getSummonerData(3), nullptr);
}

// The pub names a hero by his own name and every other screen (the character screen, the rankings, the support skills,
// the toasts) by the table's job name: for each hero but the player's own the two are one name.
TEST_F(DataSampleWorld, EveryScreenNamesAHeroAsThePubDoes) {
    CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    ASSERT_TRUE(characters.loadDataFromFile());
    int heroes = 0;
    for (const CharacterInfo& hero : characters.getAllCharacterInfo()) {
        // Job 0 is the player's own hero, the one whose two names may differ.
        if (hero.mJobId == 0) continue;
        ++heroes;
        EXPECT_EQ(hero.mJobName, hero.mCharacterName) << "job " << hero.mJobId;
    }
    // The count proves the loop compared something; with an empty table every name check would
    // pass unseen.
    EXPECT_EQ(heroes, 11);
    EXPECT_EQ(characters.getJobName(11, false), "Lark");
    EXPECT_EQ(characters.getJobName(2, true), "Cerys");
}

// A kill achievement names a monster of its section (the tips board reads "<monster> of <section>"): each such row's
// target is among the monsters of the rounds the chapter table gives that section.
TEST_F(DataSampleWorld, EveryKillAchievementNamesAMonsterItsSectionFields) {
    constexpr int kKills = 80;
    // Column positions count from 0. A row too short for one of them makes at() throw, which fails
    // the test instead of reading past the end.
    constexpr std::size_t kSectionColumn = 3, kRoundsColumn = 25, kRoundMonsters = 1;
    std::map<int, std::set<int>> monstersOfRound;
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("chapterMonster.csv", 1)) {
        std::istringstream ids(row.at(kRoundMonsters));
        for (std::string id; std::getline(ids, id, '|');)
            monstersOfRound[std::atoi(row.at(0).c_str())].insert(std::atoi(id.c_str()));
    }
    // Joins the two tables: a section collects the monsters of every round it lists. Sets absorb
    // repeats, and several chapter rows of one section add up to one set.
    std::map<int, std::set<int>> monstersOfSection;
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("chapter.csv", 1)) {
        // Channels apart by "|", the rounds of a channel by "-".
        std::string channels = row.at(kRoundsColumn);
        // Which channel a round belongs to does not matter here, so both separators become one:
        // "1-2|3" turns into "1|2|3" and splits into rounds 1, 2 and 3.
        std::replace(channels.begin(), channels.end(), '-', '|');
        std::istringstream rounds(channels);
        for (std::string round; std::getline(rounds, round, '|');)
            for (int monster : monstersOfRound[std::atoi(round.c_str())])
                monstersOfSection[std::atoi(row.at(kSectionColumn).c_str())].insert(monster);
    }
    int kills = 0;
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("Achievement.csv", 1)) {
        if (std::atoi(row.at(4).c_str()) != kKills) continue;
        ++kills;
        const int target = std::atoi(row.at(5).c_str()), section = std::atoi(row.at(8).c_str());
        // A section absent from the chapter table gets an empty set from the map, so its
        // achievement fails here with the message below.
        EXPECT_EQ(monstersOfSection[section].count(target), 1u)
            << row.at(2) << ": monster " << target << " is not fought in section " << section;
    }
    // An exact count, so that a changed kind number or column cannot leave the loop with nothing
    // to check. Adding a kill achievement to the sample means raising it.
    EXPECT_EQ(kills, 2);
}

// A saw patrols for the whole fight and never dies, while a round ends only once every unit of it is gone: a section
// whose rounds field a saw ends only by its time limit. The Golem Forge fielded one with no limit and could not be won.
TEST_F(DataSampleWorld, EverySectionWithoutATimeLimitFieldsOnlyMonstersThatCanFall) {
    constexpr int kSawMoveType = 6;
    constexpr std::size_t kSectionColumn = 3, kTimeLimitColumn = 19, kRoundsColumn = 25, kMoveTypeColumn = 16;
    std::set<int> saws;
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("monster.csv", 1))
        if (std::atoi(row.at(kMoveTypeColumn).c_str()) == kSawMoveType) saws.insert(std::atoi(row.at(0).c_str()));
    // Stops the test at once: with no saw in the set, every check below would hold without proving
    // anything.
    ASSERT_FALSE(saws.empty()) << "the sample's saw";
    std::map<int, std::set<int>> monstersOfRound;
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("chapterMonster.csv", 1)) {
        std::istringstream ids(row.at(1));
        for (std::string id; std::getline(ids, id, '|');)
            monstersOfRound[std::atoi(row.at(0).c_str())].insert(std::atoi(id.c_str()));
    }
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("chapter.csv", 1)) {
        // A limit of 0 means none. Sections with a limit are passed over, since they end by time
        // even when a saw remains.
        if (std::atoi(row.at(kTimeLimitColumn).c_str()) != 0) continue;
        std::string channels = row.at(kRoundsColumn);
        std::replace(channels.begin(), channels.end(), '-', '|');
        std::istringstream rounds(channels);
        for (std::string round; std::getline(rounds, round, '|');)
            for (int monster : monstersOfRound[std::atoi(round.c_str())])
                EXPECT_EQ(saws.count(monster), 0u) << row.at(9) << " (section " << row.at(kSectionColumn) << "): round "
                                                   << round << " fields saw " << monster << " with no time limit";
    }
}

}  // namespace
