/*
 * Moves the story's views forward in small steps and compares text, colours, sizes and visibility
 * with worked-out values. The dialog box, the black bars and the flash are ticked by hand, while
 * the system messages hang on the running stage and advance with its frames. The dialog and
 * message tests count their completion callbacks, which tells a missing report from a repeated
 * one.
 */
#include <gtest/gtest.h>

#include "app/common/GameCommon.h"
#include "battle/unit/CallBackData.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/ShiningView.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/StoryFixture.h"
#include "text/Label.h"

namespace {

using storytest::StoryStage;

class StoryViews : public StoryStage {
protected:
    // Each call of the callback adds one to the fixture's counter, so the result must not be run
    // after the fixture is gone.
    engine::Ref<CallBackData> counting() {
        return CallBackData::create([this] { ++completions; });
    }
    int completions = 0;
};

// Goes through the shared texture cache, so a pointer comparison with a sprite's texture tells
// which picture the sprite shows.
engine::Texture* plate(const char* file) {
    return engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("story", file));
}

// The ticks until the box has typed its last page.
int ticksToComplete(StoryDialogView& box, int limit = 200) {
    for (int tick = 1; tick <= limit; ++tick) {
        box.tick();
        if (box.isComplete()) return tick;
    }
    return -1;
}

TEST_F(StoryViews, SpeechPagesFollowWithoutATapAndTheLastWaitsForOne) {
    engine::Ref<StoryDialogView> box = StoryDialogView::create();
    box->setCallback(counting());
    // "#p" separates pages: the first is loaded at once, which leaves one waiting.
    box->showDialog("Hello#pWorld", "head_21_1@2x.png", true, "Brannoc");
    EXPECT_EQ(box->pagesLeft(), 1u);
    // Five characters at two a tick: 2, 4, 5.
    for (const char* shown : {"He", "Hell", "Hello"}) {
        box->tick();
        EXPECT_EQ(box->shownText(), shown);
    }
    box->onTouchBegan(nullptr);  // typing: the tap is ignored
    // Loading a page takes a tick of its own, in which the label still reads "Hello"; typing goes
    // on with the next tick.
    box->tick();                 // the typed page stays, the next one is loaded
    EXPECT_EQ(box->getTextLabel()->getString(), "Hello");
    box->tick();
    EXPECT_EQ(box->shownText(), "Wo");
    EXPECT_EQ(ticksToComplete(*box), 3);  // "Worl", "World", then no page left
    EXPECT_FALSE(box->getClickTips()->isVisible());
    // The tip appears one tick after the box is complete, not together with the last letter.
    box->tick();
    EXPECT_TRUE(box->getClickTips()->isVisible());
    EXPECT_EQ(completions, 0);
    // Now the tap counts: by the next tick the callback has run once and the timer has stopped.
    box->onTouchBegan(nullptr);
    box->tick();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(box->isTimerRunning());
}

TEST_F(StoryViews, TheSilentSideIsDimmedOnce) {
    engine::Ref<StoryDialogView> box = StoryDialogView::create();
    box->showDialog("Right", "head_22_1@2x.png", false, "Cerys");
    box->showDialog("Left", "head_21_1@2x.png", true, "Brannoc");
    // The side that falls silent gets the picture with "a_" after "head_": head_22_1 becomes
    // head_a_22_1.
    EXPECT_EQ(box->getNameStringRight(), "head_a_22_1@2x.png");
    EXPECT_EQ(box->getRightName()->getColor(), StoryDialogView::kUnLightColor);
    EXPECT_EQ(box->getLeftName()->getColor(), StoryDialogView::kLightColor);
    EXPECT_EQ(box->getRightPlate()->getTexture(), plate("dialog_name2.png"));
    EXPECT_EQ(box->getLeftPlate()->getTexture(), plate("dialog_name1.png"));
    EXPECT_TRUE(box->getRightPlate()->isVisible());
    // The same speaker again: the silent side is already dimmed, and its name must not grow a
    // second "a_".
    box->showDialog("Again", "head_21_1@2x.png", true, "Brannoc");
    EXPECT_EQ(box->getNameStringRight(), "head_a_22_1@2x.png");
    // In hexadecimal the two values are 0x81EFFF and 0x2D808C.
    EXPECT_EQ(StoryDialogView::getLightColor(), 8515583);
    EXPECT_EQ(StoryDialogView::getUnLightColor(), 2982028);
}

TEST_F(StoryViews, TheTallHeadStandsHigherOnTheRight) {
    engine::Ref<StoryDialogView> plain = StoryDialogView::create();
    plain->showDialog("Hi", "head_21_1@2x.png", false, "");
    engine::Ref<StoryDialogView> tall = StoryDialogView::create();
    tall->showDialog("Hi", "head_16_1@2x.png", false, "");
    ASSERT_NE(plain->getRightPortrait(), nullptr);
    // One height serves both checks, since the two boxes differ only in the portrait. Positions
    // count upwards from the bottom of the box, so the rise is added.
    const float box = plain->getBox()->getContentSize().height;
    EXPECT_FLOAT_EQ(plain->getRightPortrait()->getPositionY(), box - StoryDialogView::kPortraitBelowTop);
    EXPECT_TRUE(plain->getRightPortrait()->isFlipX());
    ASSERT_NE(tall->getRightPortrait(), nullptr);
    EXPECT_FLOAT_EQ(tall->getRightPortrait()->getPositionY(),
                    box - StoryDialogView::kPortraitBelowTop + StoryDialogView::kTallPortraitRise);
}

TEST_F(StoryViews, SystemMessagesHoldTheirFirstPageAndEndOnTheLast) {
    engine::Ref<SystemInfoView> box = SystemInfoView::create();
    box->initWithText("Ab#PCd", SystemInfoView::kStorySpeed);
    // Keeps the message on screen after its last page; without it the message fades out, as the
    // next test shows.
    box->setNoMissingAnimation(true);
    box->setCallBackData(counting());
    EXPECT_FLOAT_EQ(box->tickSeconds(), 0.05f);
    stage->addChild(box);
    int frames = 0;
    // Runs frames until the condition holds and returns how many this call took. The limit of 300
    // applies to all calls together because `frames` keeps the running total; it stops a view that
    // never gets there from hanging the test.
    auto until = [&](const std::function<bool()>& done) {
        int start = frames;
        while (!done() && frames < 300) ui_testing::runFrames(1), ++frames;
        return frames - start;
    };
    // Nothing is typed while the screen fades in over 1 s.
    until([&] { return box->hasAppeared(); });
    EXPECT_NEAR(frames * ui_testing::kFrame, SystemInfoView::kFadeSeconds, 0.05);
    EXPECT_EQ(box->shownText(), "");
    until([&] { return box->isPageComplete(); });
    EXPECT_EQ(box->shownText(), "Ab");
    // The first complete page is held 0.3 s.
    const int held = until([&] { return !box->isPageComplete(); });
    EXPECT_GE(held * ui_testing::kFrame, SystemInfoView::kHoldSeconds);
    // The slack is three ticks of 0.05 s, as the next page only shows once a later tick has
    // started it.
    EXPECT_LE(held * ui_testing::kFrame, SystemInfoView::kHoldSeconds + 0.15f);
    until([&] { return box->isDone(); });
    EXPECT_EQ(box->shownText(), "Cd");
    EXPECT_EQ(completions, 1);
    // Time for a second callback to turn up, if there were one.
    ui_testing::runFrames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->getOpacity(), 255);  // the story's last message stays on its page
    EXPECT_TRUE(box->getTextLabel()->isVisible());
}

TEST_F(StoryViews, AMessageThatIsNotLastFadesOutWhenTyped) {
    engine::Ref<SystemInfoView> box = SystemInfoView::create();
    box->initWithText("Abc", SystemInfoView::kStorySpeed);
    box->setCallBackData(counting());
    stage->addChild(box);
    // 45 frames are 1.5 s, enough for the fade-in and the letters but not for the fade-out. The
    // callback belongs to the end of the fade-out, so the count is still 0.
    ui_testing::runFrames(45);  // the 1 s fade-in, three letters, and the fade-out begun
    EXPECT_EQ(box->shownText(), "Abc");
    EXPECT_EQ(completions, 0);
    ui_testing::runFrames(45);  // the 1 s fade-out ended
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FALSE(box->getTextLabel()->isVisible());
}

TEST_F(StoryViews, BlackBarsOvershootToTheirStep) {
    // Both heights are whole numbers of steps: 150 in 15 ticks is 10 a tick, 144 in 36 ticks is 4
    // a tick. The end height therefore depends on the step.
    const struct {
        float step;
        int ticks;
        float height;
    } cases[] = {{BlackClothView::kStoryStep, 15, 150}, {BlackClothView::kDefaultStep, 36, 144}};
    for (const auto& c : cases) {
        engine::Ref<BlackClothView> bars = BlackClothView::create();
        bars->setTypeV(c.step);
        bars->run();
        for (int i = 0; i < c.ticks; ++i) bars->tick();
        EXPECT_FLOAT_EQ(bars->getTopBar()->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(bars->getBottomBar()->getContentSize().height, c.height);
        // Further ticks must leave the bars stopped at the same height.
        bars->tick();
        bars->tick();
        EXPECT_FALSE(bars->isRunning());
        EXPECT_FLOAT_EQ(bars->getTopBar()->getContentSize().height, c.height);
    }
}

TEST_F(StoryViews, AFlashCyclesAndStopsOnItsColour) {
    engine::Ref<ShiningView> flash = ShiningView::create();
    flash->initWith(3, ShiningView::kStoryInterval);
    flash->setStopFrameIndex(ShiningView::kStopRed);
    flash->run();
    std::vector<int> seen;
    // The limit of 20 ends the loop even if the flash never stops.
    for (int i = 0; i < 20 && flash->isRunning(); ++i) {
        flash->tick(1.0f / 30);
        // A colour can last several ticks, so only changes are recorded.
        if (seen.empty() || seen.back() != flash->getColourIndex()) seen.push_back(flash->getColourIndex());
    }
    EXPECT_EQ(seen,
              (std::vector<int>{ShiningView::kWhite, ShiningView::kRed, ShiningView::kBlack, ShiningView::kWhite}));
    EXPECT_FALSE(flash->isRunning());
    // The colour left showing comes from the stop index, not from the cycle, whose last entry is
    // white.
    EXPECT_TRUE(flash->getRed()->isVisible());
    EXPECT_FALSE(flash->getWhite()->isVisible());
    EXPECT_FALSE(flash->getBlack()->isVisible());

    engine::Ref<ShiningView> none = ShiningView::create();
    // With a count of zero there is no cycle: the first tick stops the flash and shows the stop
    // colour.
    none->initWith(0, ShiningView::kStoryInterval);
    none->setStopFrameIndex(ShiningView::kStopWhite);
    none->run();
    none->tick(1.0f / 30);
    EXPECT_FALSE(none->isRunning());
    EXPECT_TRUE(none->getWhite()->isVisible());
}

}  // namespace
