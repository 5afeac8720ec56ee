#include <gtest/gtest.h>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "story/StoryFixture.h"
#include "widget/Button.h"

namespace {

using storytest::StoryStage;

class StoryOpeningView : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        drainActions();
        view = CCBOpeningStoryView::createView();
        ASSERT_TRUE(view);
        stage->addChild(view);
    }
    void TearDown() override {
        drainActions();
        view.reset();
        StoryStage::TearDown();
    }
    // The types of the actions posted so far, taken from the queue.
    std::vector<int> drainActions() {
        std::vector<int> types;
        while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction())
            types.push_back(action->type);
        return types;
    }
    // Frames until the script has moved on to the step after `step`, or -1.
    int framesUntilStep(int step, int limit = 30 * 30) {
        for (int frame = 1; frame <= limit; ++frame) {
            ui_testing::runFrames(1);
            if (view->getStep() > step) return frame;
        }
        return -1;
    }
    engine::Ref<CCBOpeningStoryView> view;
};

TEST_F(StoryOpeningView, SkippingDuringTheIntroductionEndsIt) {
    view->start();
    ui_testing::runFrames(10);
    EXPECT_EQ(view->getStep(), 0);
    ASSERT_NE(view->getSkipButton(), nullptr);
    EXPECT_EQ(view->getSkipButton()->getTouchPriority(), view->getTouchPriority() - 1);
    view->onClickSkip(nullptr, 0);
    EXPECT_EQ(drainActions(), std::vector<int>{ACTION_OPENING_STORY_DONE});
}

TEST_F(StoryOpeningView, AHeldFingerHalvesTheStepsThatStartWhileItIsDown) {
    view->start();
    ASSERT_GE(framesUntilStep(10), 0);  // step 10 has begun: step 11 is next
    ASSERT_NE(view->getFrameSize().width, 0);
    view->onTouchBegan(nullptr);
    EXPECT_FLOAT_EQ(view->getSpeed(), CCBOpeningStoryView::kFastSpeed);
    // Step 10 began before the touch: its 0.5 s fade is not shortened.
    EXPECT_NEAR(framesUntilStep(11) / 30.0, 0.5, 0.1);
    // Step 11 waits 1.5 s, halved; step 12 waits 2.0 s, halved although the finger is lifted during it.
    EXPECT_NEAR(framesUntilStep(12) / 30.0, 0.75, 0.1);
    ui_testing::runFrames(5);
    view->onTouchEnded(nullptr);
    EXPECT_NEAR((5 + framesUntilStep(13)) / 30.0, 1.0, 0.1);
    // At normal speed again from step 13 on.
    EXPECT_NEAR(framesUntilStep(14) / 30.0, 2.0, 0.1);
    // The whole script ends with the closing text and the action, once.
    ASSERT_GE(framesUntilStep(CCBOpeningStoryView::kLastStep, 30 * 60), 0);
    EXPECT_TRUE(drainActions().empty());
    ui_testing::runFrames(30 * 5);
    EXPECT_EQ(drainActions(), std::vector<int>{ACTION_OPENING_STORY_DONE});
}

}  // namespace
