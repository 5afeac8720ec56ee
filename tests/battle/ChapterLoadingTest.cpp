/*
 * Steps the chapter loading scene by hand, for a sub-chapter and for a story chapter, and compares
 * the bar value returned by each step. The scene works on the shared World and ChapterMgr, so the
 * fixture empties the world around each test.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/world/World.h"
#include "loading/GotoChapterScene.h"
#include "modes/chapter/ChapterMgr.h"

namespace {

// The bar values of the loading, one step a frame, until it is done.
std::vector<int> barValues(GotoChapterScene& scene, bool story) {
    std::vector<int> values;
    // Ends only because each logic call moves the scene's step on past kLastStep.
    while (scene.getStep() <= GotoChapterScene::kLastStep)
        values.push_back(story ? scene.doLoadingLogic1() : scene.doLoadingLogic());
    return values;
}

class BattleChapterLoading : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::useSampleBattleData();
        ChapterMgr::instance().setCurChapter(0);
        World::instance()->cleanChapter();
        World::instance()->initWorld();
    }
    void TearDown() override {
        // The story type lives in the shared World and would reach later tests.
        World::instance()->setStoryType(0);
        World::instance()->cleanChapter();
    }
};

TEST_F(BattleChapterLoading, ASubChapterTakesElevenSteps) {
    auto scene = engine::make<GotoChapterScene>();
    EXPECT_EQ(barValues(*scene, false), (std::vector<int>{40, 45, 50, 55, 60, 65, 70, 75, 80, 90, 100}));
    EXPECT_FALSE(scene->isWaiting());
}

TEST_F(BattleChapterLoading, AStoryChapterEndsWithFourFullSteps) {
    // Set before the scene is made, so that it finds a story world from the start.
    World::instance()->setStoryType(1);
    auto scene = engine::make<GotoChapterScene>();
    EXPECT_EQ(barValues(*scene, true), (std::vector<int>{40, 50, 60, 70, 80, 90, 95, 100, 100, 100, 100}));
    EXPECT_EQ(World::instance()->flags().storyMapSetup, 1);
}

}  // namespace
