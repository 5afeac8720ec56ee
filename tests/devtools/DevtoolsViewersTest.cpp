/*
 * Checks the developer viewers for sprites, pictures, gestures and the team skill row, mostly by
 * the file names and log lines they produce. The naming rules and the random check are static
 * functions and run without the fixture. The sprite viewer takes its jobs from the shared
 * CharacterInfoDataMgr, so its test replaces that table in memory, calls rebuildJobs and then
 * pages. The fixture puts the sample tables in place before each of its tests and reloads the
 * character table afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/CSVReader.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/test/CCBPopupArtResTest.h"
#include "ccb/test/CCBPopupGameSpriteTest.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "devtools/hud/GameViewTest.h"
#include "devtools/hud/GestureTest.h"
#include "devtools/hud/GestureTestView.h"
#include "input/Touch.h"
#include "support/ui/SampleScreenContext.h"
#include "support/ui/SpriteFixtures.h"

namespace {

// Lets a test write a table as tab-separated text and get the form that arrayToData takes, with no
// file on disk.
CSVReader::Table table(const std::string& text) {
    return CSVReader::dataTo2DArray(text.data(), static_cast<int>(text.size()));
}

class DevtoolsViewers : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        datatest::useSampleTables();
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test, so rows put in by one test would be
        // seen by the next. The reload comes before the base teardown, while the sample context is
        // still up.
        CharacterInfoDataMgr::instance().loadDataFromFile();
        SampleScreenContext::TearDown();
    }
};

TEST(DevtoolsViewerNames, ATypedNumberNamesTheSpriteFileOfItsRange) {
    // The cases sit on both sides of the limits. An upper limit belongs to the lower range: 7000
    // is still "att_" and 7001 is the first "col_". The numbers 8001, 10000, 40001, 0 and -1 get
    // no prefix at all.
    const std::vector<std::pair<int, std::string>> cases = {
        {1000, "att_1000.spr"},
        {1500, "att_1500.spr"},
        {7000, "att_7000.spr"},
        {7001, "col_7001.spr"},
        {8000, "col_8000.spr"},
        {8001, "8001.spr"},
        {10000, "10000.spr"},
        {10001, "npc_10001.spr"},
        {20000, "npc_20000.spr"},
        {20001, "eff_20001.spr"},
        {40000, "eff_40000.spr"},
        {40001, "40001.spr"},
        {0, "0.spr"},
        {-1, "-1.spr"},
    };
    for (const auto& [number, file] : cases) EXPECT_EQ(CCBPopupGameSpriteTest::fileForNumber(number), file) << number;
}

TEST(DevtoolsViewerNames, APictureIsTriedAsPngAndThenAsJpg) {
    struct Case {
        std::string text, first, second;
    };
    // Each name adds its own ending only when the text does not already have it, and a different
    // ending is kept: "10.jpg" becomes "10.jpg.png" first and stays "10.jpg" second.
    for (const Case& c : {Case{"10", "10.png", "10.jpg"}, Case{"10.jpg", "10.jpg.png", "10.jpg"},
                          Case{"map.png", "map.png", "map.png.jpg"}, Case{"", ".png", ".jpg"}}) {
        EXPECT_EQ(CCBPopupArtResTest::firstName(c.text), c.first) << c.text;
        EXPECT_EQ(CCBPopupArtResTest::secondName(c.text), c.second) << c.text;
    }
}

// Each of 1 to 4 comes, and nothing else: the draw's upper end is left out.
TEST(DevtoolsGesture, TheRandomCheckCountsOnlyOneToFour) {
    spritefixtures::LogCapture log;
    const GestureTest::RandomCounts counts = GestureTest::countRandom(4000);
    EXPECT_EQ(counts.strays, 0);
    int total = 0;
    for (int count : counts.counts) {
        EXPECT_GT(count, 0);
        total += count;
    }
    // With no strays, the four counters must add up to the number of draws, so no draw is lost or
    // counted twice.
    EXPECT_EQ(total, 4000);
    EXPECT_FALSE(log.contains("else "));
    EXPECT_TRUE(log.contains("else_int=0"));
}

TEST_F(DevtoolsViewers, ATouchLiftedWithoutMovingLogsOnlyItsEndAsATap) {
    engine::Ref<GestureTestView> view = GestureTestView::create();
    ASSERT_TRUE(view);
    view->setViewSize({960, 640});
    spritefixtures::LogCapture log;
    // Both points are the same spot with y measured from opposite edges of the 640 high view: 100
    // + 540 = 640. moveTo below keeps the pair in step.
    engine::Touch touch(1, {100, 100}, {100, 540});
    EXPECT_TRUE(view->onTouchBegan(&touch));
    view->onTouchEnded(&touch);
    EXPECT_EQ(log.count("move type"), 0);
    EXPECT_EQ(log.count("end type 3"), 1);

    EXPECT_TRUE(view->onTouchBegan(&touch));
    touch.moveTo({300, 100}, {300, 540});
    view->onTouchMoved(&touch);
    view->onTouchEnded(&touch);
    // The log still holds the first gesture, so these counts cover both. They come out as 1
    // because the earlier tap wrote no move line and ended as type 3.
    EXPECT_EQ(log.count("move type 1"), 1);
    EXPECT_EQ(log.count("end type 1"), 1);
}

TEST_F(DevtoolsViewers, TheTeamSkillRowIsMadeOnce) {
    auto test = engine::make<GameViewTest>();
    ASSERT_TRUE(test->init());
    test->testTeamSkillView();
    TeamSkillView* row = test->getTeamSkillView();
    ASSERT_NE(row, nullptr);
    // A second call has to find the existing row; the same pointer shows that no new row took its
    // place.
    test->testTeamSkillView();
    EXPECT_EQ(test->getTeamSkillView(), row);
    EXPECT_EQ(row->getIcons().size(), 3u);
    EXPECT_EQ(row->getParent(), test.get());
}

// Three jobs are paged 1, 2, 0, 1 from the lowest; a typed number keeps the job; a table without jobs pages nowhere.
TEST_F(DevtoolsViewers, TheSpriteViewerPagesThroughTheJobsInOrder) {
    engine::Ref<CCBPopupGameSpriteTest> viewer = CCBPopupGameSpriteTest::createView();
    ASSERT_TRUE(viewer);
    const std::string head =
        "id\tjob\tgender\tsprite\tjobName\tname\tdesc\ttext7\timageId\tv9\tv10\tv11\theadImageId\tv13"
        "\taniId\tv15\tstar";
    // A row must fill the same 17 columns as the header, in the same order. Only the id, the job
    // and the sprite name built from the job vary.
    const auto row = [](int id, int job) {
        return std::to_string(id) + "\t" + std::to_string(job) + "\t0\thero_" + std::to_string(job) +
               "\tJob\tName\tDesc\tText\t0\t0\t0\t0\t0\t0\t1\t0\t3";
    };
    // The jobs come as 7, 3, 5 on purpose: the viewer has to sort them to 3, 5, 7, open on 3 and
    // wrap from 7 back to 3.
    ASSERT_TRUE(CharacterInfoDataMgr::instance().arrayToData(
        table(head + "\n" + row(1, 7) + "\n" + row(2, 3) + "\n" + row(3, 5) + "\n")));
    viewer->rebuildJobs();
    EXPECT_EQ(viewer->getFileName(), "hero_3.spr");
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        viewer->nextSprite(nullptr, 0);
        shown.push_back(viewer->getJob());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 7, 3, 5}));
    EXPECT_EQ(viewer->getFileName(), "hero_5.spr");

    viewer->loadByNumber("20000");
    EXPECT_EQ(viewer->getFileName(), "npc_20000.spr");
    EXPECT_EQ(viewer->getJob(), 5);

    // A header without rows still loads as a valid table. Paging then has no job to go to and
    // leaves the last file name standing.
    ASSERT_TRUE(CharacterInfoDataMgr::instance().arrayToData(table(head + "\n")));
    viewer->rebuildJobs();
    viewer->nextSprite(nullptr, 0);
    EXPECT_EQ(viewer->getFileName(), "npc_20000.spr");
}

}  // namespace
