#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ccb/player/CCBPopupPlayerView.h"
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

constexpr int kLevel = 3;

bool townIsQuiet(journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

CCBPopupPlayerView* characterScreen(journey::Driver& driver) {
    VillageScene* town = picks::town(driver);
    return town ? town->getChildByTag<CCBPopupPlayerView>(CCBPopupPlayerView::kTownTag) : nullptr;
}

// A control pressed where it is drawn, and the answer that must show: what it opens, or its toast saying why not.
struct Control {
    const char* what;
    bool onTheCharacterScreen;  // opened first from the HUD
    std::function<const engine::Node*(journey::Driver&)> find;
    std::string toast;
    const char* shot;
};

// A player of level 3 presses what his level does not open yet: each control says why, in a toast that shows over
// the screen it was pressed on, and opens nothing.
TEST(TownControlsAnswerJourney, WhatLevel3DoesNotOpenSaysWhy) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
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
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    driver.step(20);

    const std::vector<Control> controls{
        {"the friends button", false,
         [&](journey::Driver&) -> const engine::Node* { return bars->getBarButton(CCBVillage::TAG_FRIENDS); },
         "Friends is still locked. Needs player level 5", "controls-friends-locked.png"},
        {"the character's training tab", true,
         [](journey::Driver& d) -> const engine::Node* {
             return characterScreen(d)->getTabButton(CCBPopupPlayerView::kTabReroll);
         },
         "Training is still locked. Finish the mission The Whetstone", "controls-training-locked.png"},
        {"the character's grade tab", true,
         [](journey::Driver& d) -> const engine::Node* {
             return characterScreen(d)->getTabButton(CCBPopupPlayerView::kTabGrade);
         },
         "The grade is still locked. Finish the mission The Cracked Stone", nullptr},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.what);
        if (control.onTheCharacterScreen && !characterScreen(driver)) {
            picks::hud(driver)->handleActionByTag(CCBVillage::TAG_PLAYER);
            ASSERT_TRUE(awaitReply(driver, [&] { return characterScreen(driver) && !ViewHelper::isLoading(); }));
            driver.step(30);
        }
        const engine::Node* node = control.find(driver);
        ASSERT_TRUE(node && node->isVisible());
        picks::tapNode(driver, node);
        EXPECT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, control.toast); }))
            << townjourney::describeScreen(driver);
        if (control.shot) {
            driver.step(10);
            ASSERT_TRUE(entryscreens::shoot(driver, control.shot));
        }
        // The toast goes before the next control is pressed.
        driver.step(120);
    }
    EXPECT_EQ(characterScreen(driver)->getTabButton(CCBPopupPlayerView::kTabProperty)->isHighlighted(), true)
        << "the locked tabs leave the attributes shown";
    townjourney::endSession();
}

}  // namespace
