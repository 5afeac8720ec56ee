/*
 * Runs a table of locked controls through one loop: open the control's screen if it is not up,
 * find the node, tap it and wait for its toast. The level is set in the client's own user data
 * before the HUD settles, and the screens are looked up under the town scene by tag. The controls
 * share one session, so each pass starts from the screen the last one left, and neighbours in the
 * table with the same screen use it without reopening.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// Below the levels the toasts name: 5 for friends, 12 and 20 for the reserve places.
constexpr int kLevel = 3;

// The town is tested first, so the scene's children are searched for a cover only once the town is
// there.
bool townIsQuiet(journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// Null means either that the town is not running or that the popup is not up; the loop takes both
// as not open.
CCBPopupPlayerView* characterScreen(journey::Driver& driver) {
    VillageScene* town = picks::town(driver);
    return town ? town->getChildByTag<CCBPopupPlayerView>(CCBPopupPlayerView::kTownTag) : nullptr;
}

CCBPopupSelectPlayer* teamScreen(journey::Driver& driver) {
    VillageScene* town = picks::town(driver);
    return town ? town->getChildByTag<CCBPopupSelectPlayer>(CCBPopupSelectPlayer::kTownTag) : nullptr;
}

// A control pressed where it is drawn, and the answer that must show: what it opens, or its toast saying why not.
struct Control {
    const char* what;
    // Besides 0, the loop knows only TAG_PLAYER and TAG_TEAM; another tag would be waited for as
    // if it were the team screen.
    int screen;  // the HUD's button of the screen the control is on, opened first; 0 for the HUD itself
    // Called only once the control's screen is up, because the finders for the popups use the
    // screen without a null check.
    std::function<const engine::Node*(journey::Driver&)> find;
    // Compared with the start of the toast, so the shown text may run on after these words.
    std::string toast;
    // Null when no picture is wanted.
    const char* shot;
};

// A player of level 3 presses what his level does not open yet: each control says why, in a toast that shows over
// the screen it was pressed on, and opens nothing.
TEST(TownControlsAnswerJourney, WhatLevel3DoesNotOpenSaysWhy) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The status is changed in place, and the refresh after it passes the new level on to the
    // town. Both come before the wait, so that whatever the change sets off in the bars has ended
    // before the first tap.
    UserData::instance()->mutableStatus().level = kLevel;
    Village::instance()->refreshPlayerStatus();
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
    }));
    GuideMgr::instance().closeGuide();
    if (!bars->getIsShowingMenu()) {
        ASSERT_TRUE(driver.tap("menuBtn"));
    }
    // Opening the menu can lock the bars while they move, so they are waited for a second time.
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    driver.step(20);

    const std::vector<Control> controls{
        {"the friends button", 0,
         [&](journey::Driver&) -> const engine::Node* { return bars->getBarButton(CCBVillage::TAG_FRIENDS); },
         "Friends is still locked. Needs player level 5", "controls-friends-locked.png"},
        {"the character's training tab", CCBVillage::TAG_PLAYER,
         [](journey::Driver& d) -> const engine::Node* {
             return characterScreen(d)->getTabButton(CCBPopupPlayerView::kTabReroll);
         },
         "Training is still locked. Finish the mission The Whetstone", "controls-training-locked.png"},
        {"the character's grade tab", CCBVillage::TAG_PLAYER,
         [](journey::Driver& d) -> const engine::Node* {
             return characterScreen(d)->getTabButton(CCBPopupPlayerView::kTabGrade);
         },
         "The grade is still locked. Finish the mission The Cracked Stone", nullptr},
        // The reserve places open at team levels 12, 16 and 20.
        {"the team's first reserve lock", CCBVillage::TAG_TEAM,
         [](journey::Driver& d) -> const engine::Node* {
             // The number added to the tag base is the place in the team: 4 is the first reserve
             // and 6 the third, which is why the toasts name levels 12 and 20.
             return teamScreen(d)->getChildByTag(CCBPopupSelectPlayer::kUnlockTagBase + 4);
         },
         "Opens at team level 12", "controls-reserve-locked.png"},
        {"the team's third reserve lock", CCBVillage::TAG_TEAM,
         [](journey::Driver& d) -> const engine::Node* {
             return teamScreen(d)->getChildByTag(CCBPopupSelectPlayer::kUnlockTagBase + 6);
         },
         "Opens at team level 20", nullptr},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.what);
        // A control on the HUD itself needs nothing opened. Of the five entries, the second opens
        // the character screen and the third reuses it; the fourth closes it for the team screen,
        // which the fifth reuses.
        const bool open = control.screen == 0 ||
                          (control.screen == CCBVillage::TAG_PLAYER && characterScreen(driver)) ||
                          (control.screen == CCBVillage::TAG_TEAM && teamScreen(driver));
        if (!open) {
            townjourney::closePopups(driver);
            ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
            // The tag goes straight to the HUD's handler, so only the control under test is
            // pressed by a tap.
            picks::hud(driver)->handleActionByTag(control.screen);
            ASSERT_TRUE(awaitReply(driver, [&] {
                const bool shown = control.screen == CCBVillage::TAG_PLAYER ? characterScreen(driver) != nullptr
                                                                            : teamScreen(driver) != nullptr;
                return shown && !ViewHelper::isLoading();
            })) << townjourney::describeScreen(driver);
            driver.step(30);
        }
        const engine::Node* node = control.find(driver);
        ASSERT_TRUE(node && node->isVisible());
        picks::tapNode(driver, node);
        // A missing toast is recorded without ending the test, so the remaining controls are still
        // tried.
        EXPECT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, control.toast); }))
            << townjourney::describeScreen(driver);
        if (control.shot) {
            driver.step(10);
            ASSERT_TRUE(entryscreens::shoot(driver, control.shot));
        }
        // The toast goes before the next control is pressed.
        driver.step(120);
        // Checked after every control on the character screen, so a tap that switched to the
        // locked tab fails here even if its toast was right.
        if (control.screen == CCBVillage::TAG_PLAYER) {
            EXPECT_TRUE(characterScreen(driver)->getTabButton(CCBPopupPlayerView::kTabProperty)->isHighlighted())
                << "a locked tab leaves the attributes shown";
        }
    }
    // Place 4 is the first reserve, whose lock was pressed above; at level 3 it is still short of
    // level 12.
    EXPECT_EQ(UserData::instance()->isUnlockPoint(4), false) << "the refused reserve stays locked";
    townjourney::endSession();
}

}  // namespace
