#include <gtest/gtest.h>

#include "ccb/common/CCBGuideDialog.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "startup/Setup.h"
#include "story/GuideStage.h"
#include "text/Label.h"
#include "town/VillageNpc.h"

namespace {

using storytest::GuideStage;

class StoryGuide : public GuideStage {
protected:
    GuideMgr& guide = GuideMgr::instance();
};

TEST_F(StoryGuide, HudButtonsPassOnlyInTheirStepsAndEverythingPassesWithoutAStep) {
    struct Case {
        int step, tag;
        bool allowed;
    };
    const Case cases[] = {
        {GUIDE_STEP_NONE, 2, true},
        {GUIDE_STEP_NONE, 999, true},
        {13, 2, true},
        {14, 2, true},
        {12, 2, false},
        {25, 6, true},
        {25, 7, true},
        {24, 7, false},
        {26, 6, true},
        {9, 13, true},
        {12, 13, true},
        {10, 13, false},
        {55, 34, true},
        {59, 34, true},
        {108, 114, true},
        {118, 114, true},
        {118, 31, false},
        {123, 109, true},
        {62, 4, true},
        {77, 4, true},
        {112, 3, true},
        {98, 5, true},
        {96, 11, true},
        {78, 15, true},
        {63, 108, true},
        {63, 999, false},
    };
    for (const Case& c : cases) {
        guide.mGuideStep = c.step;
        EXPECT_EQ(guide.canTouchButton(c.tag), c.allowed) << "step " << c.step << " tag " << c.tag;
    }
}

TEST_F(StoryGuide, TheTownMapTakesTouchesOnlyInTheWalkingStepsAndOnlyOnTheTargetNpc) {
    for (int step : {-1, 1, 6, 84, 106}) {
        guide.mGuideStep = step;
        EXPECT_TRUE(guide.canTouchedVillageForGuide()) << step;
    }
    for (int step : {2, 7, 85, 107, 124}) {
        guide.mGuideStep = step;
        EXPECT_FALSE(guide.canTouchedVillageForGuide()) << step;
    }
    auto target = engine::make<VillageNpc>();
    auto other = engine::make<VillageNpc>();
    guide.mGuideStep = GUIDE_STEP_NONE;
    EXPECT_TRUE(guide.canTouchNpcForGuide(other.get()));
    guide.mGuideStep = 1;
    guide.mTargetNpc = target.get();
    EXPECT_TRUE(guide.canTouchNpcForGuide(target.get()));
    EXPECT_FALSE(guide.canTouchNpcForGuide(other.get()));
    EXPECT_FALSE(guide.canTouchNpcForGuide(nullptr));  // empty ground
    // The NPC leaves the town: the step no longer points at anything, and nothing is let through.
    target.reset();
    EXPECT_EQ(guide.mTargetNpc.get(), nullptr);
    EXPECT_FALSE(guide.canTouchNpcForGuide(other.get()));
}

TEST_F(StoryGuide, ATapMovesOnlyTheChainedSteps) {
    struct Case {
        int step, pending;
        int next, pendingAfter;
    };
    const Case cases[] = {
        {20, 5, 21, GUIDE_STEP_NONE},  // any pending step leads to the stars, whatever it names
        {20, GUIDE_STEP_NONE, 23, GUIDE_STEP_NONE},
        {15, 19, 19, GUIDE_STEP_NONE},  // the pending step is started, then cleared
        {15, GUIDE_STEP_NONE, GUIDE_STEP_NONE, GUIDE_STEP_NONE},
        {37, 41, 41, GUIDE_STEP_NONE},
        {44, 45, 45, GUIDE_STEP_NONE},
        {34, 7, 35, 7},
        {35, 7, 36, 7},
        {36, 7, 37, 7},
        {79, 7, 80, 7},
        {80, 7, 81, 7},
        {85, 7, 86, 7},
        {86, 7, 87, 7},
        {99, 7, 100, 7},
        {74, 7, GUIDE_STEP_NONE, 7},
        {76, 7, GUIDE_STEP_NONE, 7},
        {124, 7, GUIDE_STEP_NONE, 7},
        {3, 7, 3, 7},  // not chained: nothing
    };
    for (const Case& c : cases) {
        guide.stopGuide();
        guide.startGuide(c.step);
        guide.mNextStep = c.pending;
        guide.guideNextStep();
        EXPECT_EQ(guide.mGuideStep, c.next) << "from " << c.step;
        EXPECT_EQ(guide.mNextStep, c.pendingAfter) << "from " << c.step;
    }
}

TEST_F(StoryGuide, TheRunningStepIsNeverRestartedAndAClosedTutorialStartsNothing) {
    guide.startGuide(3);
    GuideOverlay* dialog = guide.getGuideDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), engine::Director::instance().getRunningScene());
    EXPECT_EQ(dialog->getZOrder(), GuideMgr::kOverlayZOrder);
    log.clear();
    dialog->getSpeechBox()->setVisible(true);
    guide.startGuide(3);
    EXPECT_FALSE(logged("statGuide"));
    EXPECT_TRUE(dialog->getSpeechBox()->isVisible());  // no reset either

    guide.startGuide(200);  // out of range: reset and stored, nothing shown
    EXPECT_EQ(guide.mGuideStep, 200);
    EXPECT_FALSE(dialog->getSpeechBox()->isVisible());

    guide.closeGuide();
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
    EXPECT_EQ(dialog->getParent(), nullptr);
    guide.startGuide(7);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
    EXPECT_TRUE(guide.canTouchButton(42));
}

// The owner keeps a strip at the bottom free (the town's chat): the bottom corners stand on it, also when the strip
// comes back while the box is up; the top corners and an owner that keeps nothing free are as before.
TEST_F(StoryGuide, TheBottomCornersOfTheSpeechBoxStandOnTheClearance) {
    GuideOverlay* dialog = guide.getGuideDialog();
    ASSERT_NE(dialog, nullptr);
    engine::Node* box = dialog->getSpeechBox();
    auto yOf = [&](int placement, float clearance) {
        dialog->setBottomClearance(clearance);
        dialog->initWithImage("ccb/ccbResources/guide/tipsvv_1_1.png", placement, true, true);
        return box->getPositionY();
    };
    for (int placement : {1, 4}) {
        EXPECT_FLOAT_EQ(yOf(placement, 0), 0) << placement;
        EXPECT_FLOAT_EQ(yOf(placement, 140), 140) << placement;
        yOf(placement, 0);
        dialog->setBottomClearance(140);
        EXPECT_FLOAT_EQ(box->getPositionY(), 140) << placement << ": a box up when the strip comes back";
    }
    for (int placement : {2, 3}) {
        const float top = yOf(placement, 0);
        EXPECT_GT(top, 400) << placement;
        EXPECT_FLOAT_EQ(yOf(placement, 140), top) << placement;
        dialog->setBottomClearance(0);
        EXPECT_FLOAT_EQ(box->getPositionY(), top) << placement;
    }
}

// The speaker's name plate goes with the portrait: on the portrait's side of the tip in every corner, back at the
// left when a left corner follows the mirrored portrait of a right one, which faces the tip again.
TEST_F(StoryGuide, TheSpeakersNamePlateStandsOnThePortraitsSide) {
    auto* dialog = dynamic_cast<CCBGuideDialog*>(guide.getGuideDialog());
    ASSERT_NE(dialog, nullptr);
    const engine::Node* portrait = dialog->getPortrait();
    const engine::Node* plate = dialog->getNamePlate();
    for (int placement : {4, 1, 3, 4, 2})
        for (bool wide : {true, false}) {
            dialog->initWithImage("ccb/ccbResources/guide/tipsvv_20_4.png", placement, wide, true);
            const float tip = dialog->getWordImage()->getPositionX();
            const bool portraitLeft = portrait->getPositionX() + portrait->getContentSize().width / 2 < tip;
            EXPECT_EQ(plate->getPositionX() < tip, portraitLeft) << "placement " << placement << ", wide " << wide;
            EXPECT_FLOAT_EQ(dialog->getNameLabel()->getPositionX(), plate->getPositionX()) << placement;
            EXPECT_EQ(dialog->getPortrait()->isFlipX(), placement == 4) << "placement " << placement;
        }
}

TEST_F(StoryGuide, TheOverlayFollowsANewSceneWhenAStepStartsThere) {
    guide.startGuide(3);
    guide.stopGuide();
    EXPECT_EQ(guide.getGuideDialog()->getParent(), engine::Director::instance().getRunningScene());
    auto next = engine::Scene::create();
    engine::Director::instance().replaceScene(next.get());
    frame();
    guide.stopGuide();
    EXPECT_TRUE(logged("remove from old scene"));
    guide.startGuide(4);
    EXPECT_EQ(guide.getGuideDialog()->getParent(), next.get());
    EXPECT_TRUE(logged("add to new scene"));
}

// Events are sent by status: "All" always, "Before" only before any registration, "After" only right after the
// first one on this device.
TEST_F(StoryGuide, GuideEventsFollowTheAnalyticsStatus) {
    for (int status : {0, 1, 2}) {
        host::AnalyticsRecorder::clear();
        guide.setUserStatus(status);
        guide.sendAnalyticsGuideEventAll("聊天");
        guide.sendAnalyticsGuideEventBeforeRegister("开机", "Step_001");
        guide.sendAnalyticsGuideEventAfterRegister("接第一个任务", "Step_011");
        std::vector<std::string> expected{"touchEvent=聊天"};
        if (status == 0) expected.push_back("Step_001=开机");
        if (status == 1) expected.push_back("Step_011=接第一个任务");
        EXPECT_EQ(guideEvents(), expected) << status;
    }
}

TEST_F(StoryGuide, TheStatusIsKeptInTheProfileAndReadAtStart) {
    guide.saveAnalyticsStatuByLoagin();
    EXPECT_EQ(guide.getUserStatus(), 1);
    EXPECT_EQ(dir.read(".profile").find("Key_Analytics=1") != std::string::npos, true);
    dir.write(".profile", "# User Profile of generate\nKey_Analytics=2\n");
    guide.saveAnalyticsStatuByLoagin();  // status 1: nothing changes, nothing is written
    EXPECT_EQ(guide.getUserStatus(), 1);
    EXPECT_EQ(dir.read(".profile"), "# User Profile of generate\nKey_Analytics=2\n");
    guide.saveAnalyticsStatuByRegister();
    EXPECT_EQ(guide.getUserStatus(), 2);
    guide.saveOpenWorldMapFlag();

    UserProfile::instance()->clear();
    guide.resetForTest();  // a fresh start reads both back
    EXPECT_EQ(guide.getUserStatus(), 2);
    EXPECT_TRUE(guide.getFlag());

    dir.write(".profile", "");
    UserProfile::instance()->clear();
    guide.resetForTest();
    EXPECT_EQ(guide.getUserStatus(), 0);
    EXPECT_FALSE(guide.getFlag());
    guide.saveAnalyticsStatuByRegister();
    EXPECT_EQ(guide.getUserStatus(), 1);
}

// The game's tear-down lets both tutorials go while the engine is whole: their overlays leave the scene and forget
// them, and the next start of the game meets fresh ones.
TEST_F(StoryGuide, TheGamesTearDownTakesTheOverlaysAwayAndTheNextStartIsFresh) {
    guide.startGuide(3);
    const engine::Ref<GuideOverlay> overlay = guide.getGuideDialog();
    guide.closeGuide();
    const engine::Ref<GuideOverlay> battleOverlay = BattleGuideMgr::instance().getGuideDialog();
    BattleGuideMgr::instance().mIsGuide = true;
    ASSERT_TRUE(overlay && battleOverlay);
    ASSERT_NE(battleOverlay->getParent(), nullptr);

    Setup::tearDown();
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(overlay->getDelegate(), nullptr);
    EXPECT_EQ(battleOverlay->getParent(), nullptr);
    EXPECT_EQ(battleOverlay->getDelegate(), nullptr);
    EXPECT_FALSE(GuideMgr::instance().mIsClosed);
    EXPECT_FALSE(GuideMgr::instance().isRunning());
    EXPECT_FALSE(BattleGuideMgr::instance().isGuide());
}

}  // namespace
