/*
 * Checks how the chapter manager turns table rows into chapters, sub-chapters, channels and
 * monster rounds, and how it moves through them during play. A sub-chapter holds channels, a
 * channel lists round ids, and monster totals come from looking those ids up in the separate round
 * table. Choosing a chapter starts at its first sub-chapter, and the "current" queries for bosses,
 * buffers and story files depend on that position. The manager is one shared instance, so the
 * fixture reloads both tables and clears the position around a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/world/World.h"
#include "data/DataTestSupport.h"
#include "modes/chapter/ChapterMgr.h"

namespace {

using datatest::LogCapture;
namespace pb = com::zelno::veltrane::kr5::protocol;

// A "chapter.csv" row of 39 cells: chapter 1 of city 7, sub-chapter 1, guide 3, with the given cells replaced.
std::vector<std::string> chapterRow(const std::map<std::size_t, std::string>& cells) {
    // Untouched cells hold "0". By default the start delay in cell 18 is therefore "0" too, which
    // yields a channel, whereas an empty cell yields none.
    std::vector<std::string> row(39, "0");
    row[1] = "Town";
    row[3] = "1";
    row[0] = "7";
    row[6] = "1";
    row[38] = "3";
    // Replacements come last and win over the defaults. The column is not checked, so it must stay
    // within 0 to 38.
    for (const auto& [column, text] : cells) row[column] = text;
    return row;
}

const std::vector<std::string> kHeading(39, "heading");

// Tests here may replace either table, add cities or change the position, all of which live in the
// shared manager and not in the fixture.
class DataChapterTables : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        // The sample test reads cities by index, so a city such as number 8, which another test
        // adds, must not linger in front of or among them.
        chapters.releaseCityData();
        ASSERT_TRUE(chapters.loadChapterDataFromFile());
        ASSERT_TRUE(chapters.loadRoundDataFromFile());
        // Leaves no chapter chosen, the state in which the current-chapter queries give their
        // neutral answers.
        chapters.reset();
    }
    void TearDown() override {
        chapters.loadChapterDataFromFile();
        chapters.loadRoundDataFromFile();
        chapters.reset();
        // Fight maps come from the server message and not from a table, so reloading the files is
        // no substitute for clearing them.
        chapters.cleanFightMap();
    }
    ChapterMgr& chapters = ChapterMgr::instance();
};

TEST_F(DataChapterTables, SampleChaptersCitiesAndChannels) {
    EXPECT_EQ(chapters.getAllChapters().size(), 13u);
    const std::vector<CityInfo> cities = chapters.getAllCityInfo();
    ASSERT_GE(cities.size(), 2u);
    EXPECT_EQ(cities[0].mCityId, 10001);
    EXPECT_EQ(cities[0].mCityName, "Brightwater");
    EXPECT_EQ(cities[1].mCityId, 10002);
    EXPECT_EQ(chapters.getCityName(10002), "Emberhold");
    // An unknown city or chapter gives an empty name, and getCityID gives 0, so callers get a
    // value to test and not a failure.
    EXPECT_EQ(chapters.getCityName(999), "");
    EXPECT_EQ(chapters.getChapterName(105), "Haunted Mill");
    EXPECT_EQ(chapters.getChapterName(1), "Training Field");
    EXPECT_EQ(chapters.getChapterName(9), "");
    EXPECT_EQ(chapters.getCityID(2, Chapter::kNormal), 10002);
    EXPECT_EQ(chapters.getCityID(9, Chapter::kNormal), 0);
    EXPECT_TRUE(chapters.hasInstanceChapter(10002));
    EXPECT_FALSE(chapters.hasInstanceChapter(10001));
    EXPECT_EQ(chapters.getChapterCountInGameLevel(1), 7);
    EXPECT_EQ(chapters.getChapterCountInGameLevel(2), 4);
    EXPECT_EQ(chapters.getName1(10002, Chapter::kInstance), "Ember Depths");
    EXPECT_EQ(chapters.getAllVillage().at(10001), "Brightwater");

    // Goblin Camp: two sub-chapters; the second has two channels, the later one starting after 5 s.
    EXPECT_EQ(chapters.getSubChapterCount(102), 2);
    EXPECT_EQ(chapters.getChapterChannelCount(102), 3);  // keys 11, 12 and c of its last row
    // Sub-chapter indexes count from zero while the table counts from one: index 1 is the row
    // numbered 2.
    const SubChapter* second = chapters.getSubChapterData(102, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mIndex, 1);
    ASSERT_EQ(second->mChannels.size(), 2u);
    const RoundChannelData& first = second->mChannels.at(0);
    EXPECT_EQ(first.mRoundIds, (std::vector<int>{1023, 1024}));
    EXPECT_EQ(first.mLocationIds, (std::vector<std::string>{"11", "12"}));
    // A freshly loaded channel has not begun any round, hence index -1 and not 0, which would mean
    // its first round.
    EXPECT_EQ(first.mState, RoundChannelData::kWaiting);
    EXPECT_EQ(first.mCurRoundIndex, -1);
    const RoundChannelData& late = second->mChannels.at(1);
    EXPECT_EQ(late.mStartDelay, 5);
    EXPECT_EQ(late.mRoundIds, (std::vector<int>{1021}));
    EXPECT_EQ(late.mLocationIds, (std::vector<std::string>{"c"}));

    // 1023: one 1004; 1024: two 1005 and one 1003; 1021: two 1003.
    const std::map<int, int> totals{{1003, 3}, {1004, 1}, {1005, 2}};
    // Both channels count, whatever their delay: 1003 gets one from round 1024 and two from round
    // 1021, three in total.
    EXPECT_EQ(chapters.calculateMonstersInSpecificSubChapter(102, 1), totals);
    EXPECT_EQ(chapters.getRoundCount(), 20);
    // The row count includes the heading, so 20 rounds come from 21 rows.
    EXPECT_EQ(chapters.getRoundRowCount(), 21);

    const SubChapter* bats = chapters.getSubChapterData(103, 0);
    ASSERT_NE(bats, nullptr);
    EXPECT_EQ(bats->mType, 4);
    EXPECT_EQ(bats->mTimeLimit, 45);
    EXPECT_FLOAT_EQ(bats->mAntiGravity, 0.8f);
    const SubChapter* mill = chapters.getSubChapterData(105, 0);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->mTargetMonsterId, 1008);
    EXPECT_EQ(mill->mCategoryRule, 1);
    EXPECT_EQ(chapters.getSubChapterData(101, 0)->mGuideType, 1);
}

TEST_F(DataChapterTables, CurrentSubChapterBossAndBuffers) {
    EXPECT_EQ(chapters.getCurChapterData(), nullptr);
    EXPECT_FALSE(chapters.hasNextSubChapter());
    // Without a chapter the factor is the neutral 1.0, so a caller that multiplies by it changes
    // nothing.
    EXPECT_FLOAT_EQ(chapters.getCurSubChapterAntiGravity(), 1.0f);
    EXPECT_TRUE(chapters.getCurSubChapterChannelData().empty());
    EXPECT_EQ(chapters.getCurSubChapterRoundDescMap(), nullptr);
    EXPECT_TRUE(chapters.calculateMonstersInCurSubChapter().empty());
    EXPECT_FALSE(chapters.addChapterBufferTo(nullptr, ChapterMgr::kEnemySide));

    chapters.setCurChapter(106);
    EXPECT_EQ(chapters.getBossID(), 1012);
    EXPECT_TRUE(chapters.isBossChapter());
    // The chapter has a boss, but the position is still on its first sub-chapter; the answer turns
    // true after the step to the second.
    EXPECT_FALSE(chapters.isBossSubChapter());
    EXPECT_TRUE(chapters.getCurSubChapterBuffers(ChapterMgr::kEnemySide).empty());
    ASSERT_TRUE(chapters.nextSubChapter());
    EXPECT_TRUE(chapters.isBossSubChapter());
    // A transport robbery has no boss chapter.
    World::instance()->setBattleMode(ChapterMgr::kTransportRobberyMode);
    EXPECT_FALSE(chapters.isBossChapter());
    EXPECT_FALSE(chapters.isBossSubChapter());
    // The battle mode belongs to World and the fixture does not restore it, so it is set back here
    // before the remaining checks.
    World::instance()->setBattleMode(0);
    // On the last sub-chapter the step is refused and the index stays at 1 instead of running past
    // the end.
    EXPECT_FALSE(chapters.nextSubChapter());
    EXPECT_EQ(chapters.getCurSubChapter(), 1);

    // Buffers are kept per side: the same sub-chapter gives two for the enemy and none for the
    // player.
    const std::vector<ChapterSideBuffer> enemy = chapters.getCurSubChapterBuffers(ChapterMgr::kEnemySide);
    ASSERT_EQ(enemy.size(), 2u);
    EXPECT_EQ(enemy[1].mType, 2);
    EXPECT_FLOAT_EQ(enemy[1].mValue, 0.2f);
    EXPECT_FLOAT_EQ(enemy[1].mPeriod, 5.0f);
    EXPECT_TRUE(chapters.getCurSubChapterBuffers(ChapterMgr::kPlayerSide).empty());
    // 1062: one dragon and two skeletons.
    EXPECT_EQ(chapters.calculateMonstersInCurSubChapter(), (std::map<int, int>{{1005, 2}, {1012, 1}}));

    // A chapter without boss never has a boss sub-chapter; a channel started late is not a first round.
    chapters.setCurChapter(105);
    EXPECT_FALSE(chapters.isBossSubChapter());
    EXPECT_EQ(chapters.getCurSubChapterChannelCount(), 2);
    // Channel 1 waits 3 seconds, so channel 0 alone supplies a round at the start, though both
    // count as channels.
    ASSERT_EQ(chapters.getCurSubChapterPreRoundData().size(), 1u);
    EXPECT_EQ(chapters.getCurSubChapterPreRoundData()[0]->mChannelIndex, 0);
    EXPECT_EQ(chapters.getRoundChannelDataInCurSubChapter(1)->mStartDelay, 3);
    EXPECT_EQ(chapters.getRoundChannelDataInCurSubChapter(2), nullptr);
}

TEST_F(DataChapterTables, BuffersTakeZeroPastTheValueList) {
    // Cells 28, 29 and 30 hold the player side's types, period and values. Types drive the count:
    // 4 pairs with 0.5, 5 with 1.5, and 6 finds no value and gets 0. The single period of 2.5
    // still reaches the third buffer.
    ASSERT_TRUE(chapters.arrayToChapterData({kHeading, chapterRow({{28, "4|5|6"}, {29, "2.5"}, {30, "0.5|1.5"}})}));
    chapters.setCurChapter(1);
    const std::vector<ChapterSideBuffer> buffers = chapters.getCurSubChapterBuffers(ChapterMgr::kPlayerSide);
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_FLOAT_EQ(buffers[0].mValue, 0.5f);
    EXPECT_FLOAT_EQ(buffers[1].mValue, 1.5f);
    EXPECT_EQ(buffers[2].mType, 6);
    EXPECT_FLOAT_EQ(buffers[2].mValue, 0.0f);
    EXPECT_FLOAT_EQ(buffers[2].mPeriod, 2.5f);
}

TEST_F(DataChapterTables, RowRulesOfTheChapterTable) {
    LogCapture log;
    // One cell short of 39, the row is logged and dropped whole, so chapter 9 does not come into
    // being.
    std::vector<std::string> shortRow = chapterRow({{3, "9"}});
    shortRow.pop_back();
    // Cell 18 lists the start delays and decides the number of channels; cells 25 and 26 supply
    // rounds and location keys. "0|5" makes two channels, "101-102" gives two rounds to channel 0,
    // and channel 1 has a delay of 5 but no rounds.
    const TableReader::Rows rows{
        kHeading,
        // Guide 0: chapter 2, its city and name are stored, its sub-chapter is not.
        chapterRow({{3, "2"}, {0, "8"}, {1, "Harbour"}, {38, "0"}}),
        // Two rows of sub-chapter 1 of chapter 1: the first one wins.
        chapterRow({{18, "0|5"}, {25, "101-102"}, {26, "b"}}),
        chapterRow({{18, "9"}, {17, "6"}}),
        // No start delays: no channels, whatever the rounds and keys say.
        chapterRow({{6, "2"}, {18, ""}, {25, "201-202"}, {26, "a-b"}}),
        shortRow,
    };
    ASSERT_TRUE(chapters.arrayToChapterData(rows));
    EXPECT_TRUE(log.contains("关卡列数不对 38->39"));
    EXPECT_EQ(chapters.getChapterData(9), nullptr);

    ASSERT_NE(chapters.getChapterData(2), nullptr);
    // The chapter exists with zero sub-chapters, so callers cannot take a non-null chapter as
    // proof that it has one.
    EXPECT_EQ(chapters.getSubChapterCount(2), 0);
    EXPECT_EQ(chapters.getAllVillage().at(8), "Harbour");
    EXPECT_NE(chapters.getCityInfo(8), nullptr);

    EXPECT_EQ(chapters.getSubChapterCount(1), 2);
    const SubChapter* first = chapters.getSubChapterData(1, 0);
    ASSERT_NE(first, nullptr);
    // The repeated row carried 6 in cell 17; a type of 0 shows that it did not overwrite the
    // first.
    EXPECT_EQ(first->mType, 0);
    ASSERT_EQ(first->mChannels.size(), 2u);
    EXPECT_EQ(first->mChannels.at(0).mRoundIds, (std::vector<int>{101, 102}));
    EXPECT_EQ(first->mChannels.at(0).mLocationIds, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(first->mChannels.at(1).mRoundIds.empty());
    EXPECT_EQ(first->mChannels.at(1).mStartDelay, 5);
    EXPECT_TRUE(chapters.getSubChapterData(1, 1)->mChannels.empty());
    // Indexes outside the range give null on both sides, below zero as well as past the last.
    EXPECT_EQ(chapters.getSubChapterData(1, -1), nullptr);
    EXPECT_EQ(chapters.getSubChapterData(1, 2), nullptr);

    // An empty table logs its line and keeps what was loaded.
    EXPECT_FALSE(chapters.arrayToChapterData({}));
    EXPECT_TRUE(log.contains("===== chapter array count is 0"));
    EXPECT_EQ(chapters.getSubChapterCount(1), 2);
}

TEST_F(DataChapterTables, RoundsWithMismatchedListsCountNothing) {
    LogCapture log;
    // The second cell lists monster ids and the third their counts, matched by position. Round 301
    // has three ids and two counts, so it is stored but adds no monsters. Round 303 has six cells
    // instead of seven and is not stored.
    const TableReader::Rows rounds{{"id", "ids", "counts", "c3", "c4", "c5", "c6"},
                                   {"301", "1001|1002|1003", "1|2", "0", "0", "0", "0"},
                                   {"302", "1004", "3", "0", "0", "0", "0"},
                                   {"303", "1005", "3", "0", "0", "0"}};
    ASSERT_TRUE(chapters.arrayToRoundData(rounds));
    EXPECT_EQ(chapters.getRoundCount(), 2);  // the short row is skipped without a line
    // Counts the rows as given, with the heading and the skipped short row: 4 rows for 2 rounds.
    EXPECT_EQ(chapters.getRoundRowCount(), 4);
    EXPECT_EQ(chapters.getRoundData(1011), nullptr);  // the sample's rounds are gone
    // The channel names rounds 301, 302 and 999. The first has mismatched lists and the last does
    // not exist, so the total is the three 1004 of round 302.
    ASSERT_TRUE(chapters.arrayToChapterData({kHeading, chapterRow({{18, "0"}, {25, "301-302-999"}, {26, "a"}})}));
    EXPECT_EQ(chapters.calculateMonstersInSpecificSubChapter(1, 0), (std::map<int, int>{{1004, 3}}));
    EXPECT_TRUE(chapters.calculateMonstersInSpecificSubChapter(1, 4).empty());
    EXPECT_TRUE(log.contains("subChapter is nil 1:4 calculateMonstersInSpecificSubChapter"));

    // A boss mode's round and channel replace those of the same id and index.
    chapters.addMonsterRoundData({302, {1012}, {}, {1}, {}, {}});
    RoundChannelData channel;
    // The channel keeps its default index and takes the place of channel 0. Had it been added
    // beside it, round 302 would be counted twice and give two 1012.
    channel.mRoundIds = {302};
    channel.mLocationIds = {"11"};
    chapters.addChannelData(&channel, chapters.getSubChapterData(1, 0));
    // A null channel is ignored, and the total below is unchanged by it.
    chapters.addChannelData(nullptr, chapters.getSubChapterData(1, 0));
    EXPECT_EQ(chapters.calculateMonstersInSpecificSubChapter(1, 0), (std::map<int, int>{{1012, 1}}));
    EXPECT_FALSE(chapters.arrayToRoundData({}));
    EXPECT_TRUE(log.contains("Load enemy Data, no data"));
    // Replacing round 302 did not raise the count, and the refused empty table did not clear it.
    EXPECT_EQ(chapters.getRoundCount(), 2);
}

TEST_F(DataChapterTables, FightMapsFromTheServerAndForStoriesAndBosses) {
    LogCapture log;
    pb::FightInfo info;
    pb::FightMap* first = info.add_fightmap();
    // Stages are 3 and 4, but maps are fetched by their position in the message, from 0.
    first->set_stage(3);
    first->set_mapdata("field_1.m2");
    first->set_storystart("intro.m2");
    pb::FightMap* second = info.add_fightmap();
    second->set_stage(4);
    second->set_mapdata("field_2.m2");
    second->set_mapdata2("field_2b.m2");
    second->set_storyend("outro.m2");
    chapters.parseFightMapFrom(&info);
    ASSERT_EQ(chapters.getFightMapCount(), 2);
    EXPECT_EQ(chapters.getFightMapBy(2), nullptr);
    EXPECT_EQ(chapters.getFightMapBy(-1), nullptr);
    // Fields that were not set are left out of the text. The line break comes with the second
    // map's name, so this text ends in a comma.
    EXPECT_EQ(chapters.getFightMapBy(0)->description(), "MapData=field_1.m2,mStoryStart=intro.m2,");
    EXPECT_EQ(chapters.getFightMapBy(1)->description(),
              "MapData=field_2.m2,mStoryEnd=outro.m2,mMapData2=field_2b.m2\n");
    EXPECT_TRUE(log.contains("--------------------------"));
    EXPECT_TRUE(log.contains("++++++++++++++++++++++++"));

    // The sub-chapter index picks the fight map: index 0 uses the first map with its start story,
    // and after the step index 1 uses the second with its end story.
    chapters.setCurChapter(102);
    EXPECT_TRUE(chapters.didCurSubChapterHasStartStory());
    EXPECT_FALSE(chapters.didCurSubChapterHasEndStory());
    EXPECT_EQ(chapters.getCurSubChapterStartStoryFile(), "intro.m2");
    ASSERT_TRUE(chapters.nextSubChapter());
    EXPECT_EQ(chapters.getCurSubChapterEndStoryFile(), "outro.m2");
    EXPECT_EQ(chapters.getCurSubChapterStartStoryFile(), "");

    // Replaces both server maps by a single one and moves the position from sub-chapter 1 back to
    // 0, so that the index matches the one map left. The name is served as the end story, not the
    // start story.
    chapters.setStoryMapName("story_3.m2");
    EXPECT_EQ(chapters.getCurSubChapter(), 0);
    ASSERT_EQ(chapters.getFightMapCount(), 1);
    EXPECT_EQ(chapters.getFightMapBy(0)->mStage, FightMapData::kStoryMap);
    EXPECT_EQ(chapters.getCurSubChapterEndStoryFile(), "story_3.m2");
    EXPECT_FALSE(chapters.didCurSubChapterHasStartStory());

    // The one file name fills both map fields, and the boss map takes index 0 from the story map.
    chapters.parseBossFightMapWith("boss.m2");
    const FightMapData* boss = chapters.getFightMapBy(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mStage, FightMapData::kBossMap);
    EXPECT_EQ(boss->description(), "MapData=boss.m2,mMapData2=boss.m2\n");
    chapters.cleanFightMap();
    EXPECT_EQ(chapters.getFightMapBy(0), nullptr);
}

}  // namespace
