/*
 * Checks when the story scenes wait, start their script and leave, and where they go. Scene
 * changes are caught by callbacks instead of being carried out: the fixture lists the
 * destinations, and the opening test counts its calls. Time passes through direct calls of the
 * scene's update with chosen steps, so the results don't depend on a frame rate. The world and the
 * event controller are shared, so flags that a test sets there have to be put back.
 */
#include <gtest/gtest.h>

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "ccb/game/BlackClothView.h"
#include "story/OpeningStoryScene.h"
#include "story/StoryFixture.h"
#include "story/StoryScene.h"

namespace {

using storytest::StoryStage;

class StoryScenes : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        // The callback holds `this` and is set on the class, not on one scene, so TearDown has to
        // clear it.
        StoryScene::setSceneChanger([this](StoryScene::Next next) { left.push_back(next); });
    }
    void TearDown() override {
        StoryScene::setSceneChanger({});
        world->setReturnToTown(false);
        // Lifts the pause that APausedWorldHoldsTheStory leaves on the shared world.
        world->resumeGame();
        StoryStage::TearDown();
    }
    void frames(StoryScene& scene, int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) scene.update(dt);
    }
    std::vector<StoryScene::Next> left;
};

TEST_F(StoryScenes, TheScriptStartsAfterTwoSeconds) {
    engine::Ref<StoryScene> scene = StoryScene::create();
    ASSERT_TRUE(scene);
    GameEvent* root = scene->getRootEvent();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(world->isStoryMode());
    // Eight steps of 0.25 s add up to exactly 2.0, as 0.25 has no rounding error in binary. The
    // wait is then used up but the script is still untouched; the ninth update starts it.
    frames(*scene, 8, 0.25f);  // 2.0 s of waiting
    EXPECT_FLOAT_EQ(scene->getRemainTime(), 0.0f);
    EXPECT_FALSE(root->getSubEvents()[0]->isFinish());
    EXPECT_EQ(EventController::instance().getBlackClothView(), nullptr);
    frames(*scene, 1, 0.25f);
    EXPECT_TRUE(root->getSubEvents()[0]->isFinish());  // the bars: completed at once
    EXPECT_NE(EventController::instance().getBlackClothView(), nullptr);
    EXPECT_TRUE(left.empty());
}

TEST_F(StoryScenes, APausedWorldHoldsTheStory) {
    engine::Ref<StoryScene> scene = StoryScene::create();
    world->pauseGame(PAUSE_STATE_GUIDE);
    // Forty steps of 0.1 s are 4 s, longer than the wait, so an unchanged remaining time shows
    // that the pause holds it.
    frames(*scene, 40);
    EXPECT_FLOAT_EQ(scene->getRemainTime(), StoryScene::kWaitSeconds);
    // Even a story marked as ended doesn't leave while the world is paused.
    world->setStoryEnd(true);
    frames(*scene, 2);
    EXPECT_TRUE(left.empty());
}

TEST_F(StoryScenes, AnEndedStoryLeavesByItsKind) {
    // One row per way out: the story kind, the return-to-town flag, the expected destination and
    // the kind left in the world. Kind 2 splits on the flag: with it the scene goes to the town
    // and the kind stays 2, without it the result follows and the kind drops to 0.
    const struct {
        int kind;
        bool toTown;
        StoryScene::Next next;
        int kindAfter;
    } cases[] = {{1, false, StoryScene::Next::kChapterLoading, 0},
                 {2, true, StoryScene::Next::kTownLoading, 2},
                 {2, false, StoryScene::Next::kResult, 0}};
    for (const auto& c : cases) {
        left.clear();
        world->setStoryType(c.kind);
        world->setStoryMode(true);
        world->setReturnToTown(c.toTown);
        // Cleared for each row, so that the second row of kind 2 can't pass on the 1 left by the
        // first.
        world->flags().afterStory = 0;
        engine::Ref<StoryScene> scene = StoryScene::create();
        // 0.3 s in all, still inside the opening wait: the story is skipped before its script
        // begins.
        frames(*scene, 3);
        world->setStoryEnd(true);  // the skip button
        frames(*scene, 1);
        ASSERT_EQ(left.size(), 1u) << c.kind;
        EXPECT_EQ(left[0], c.next) << c.kind;
        EXPECT_EQ(world->getStoryType(), c.kindAfter) << c.kind;
        EXPECT_FALSE(world->isStoryMode());
        EXPECT_FALSE(world->getReturnToTown());
        EXPECT_EQ(world->flags().afterStory, c.kind == 2 ? 1 : 0);
        EXPECT_EQ(EventController::instance().getRootEvent(), nullptr);
        frames(*scene, 2);
        EXPECT_EQ(left.size(), 1u) << "a scene leaves once";
    }
}

TEST_F(StoryScenes, AStoryMapWithoutABeginScriptEndsAsIfSkipped) {
    // Replaces the fixture's story map. The kind is still 1 from the fixture, hence the chapter
    // loading below.
    world->initMap(1, "field_1.m2", "field_1.m2", true);
    ui_testing::LogCapture log;
    engine::Ref<StoryScene> scene = StoryScene::create();
    EXPECT_EQ(scene->getRootEvent(), nullptr);
    EXPECT_TRUE(log.has("no begin script"));
    frames(*scene, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], StoryScene::Next::kChapterLoading);
}

TEST_F(StoryScenes, TheOpeningLeadsIntoTheTownOnce) {
    int towns = 0;
    OpeningStoryScene::setTownChanger([&towns] { ++towns; });
    engine::Ref<OpeningStoryScene> scene = OpeningStoryScene::create();
    ASSERT_TRUE(scene);
    ASSERT_NE(scene->getStoryView(), nullptr);
    Action done(ACTION_OPENING_STORY_DONE);
    world->setReturnToTown(false);
    // Ignored, because the world isn't marked as being in its opening story yet.
    scene->actionDidExecute(&done);
    EXPECT_EQ(towns, 0);
    world->setIsOpeningStory(true);
    Action other(ACTION_GOTO_VILLAGE_LOADING);
    scene->actionDidExecute(&other);
    EXPECT_EQ(towns, 0);
    scene->actionDidExecute(&done);
    // Sent twice on purpose: the second one must not change the scene again.
    scene->actionDidExecute(&done);
    EXPECT_EQ(towns, 1);
    EXPECT_FALSE(world->getReturnToTown());
    // The callback refers to the local counter, so it has to go before the function returns.
    OpeningStoryScene::setTownChanger({});
    world->setIsOpeningStory(false);
}

}  // namespace
