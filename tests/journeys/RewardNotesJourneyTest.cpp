#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"
#include "world/GameState.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
// The team level at which the town's top row carries the daily rewards button.
constexpr int kRewardsLevel = 2;

CCBPopupDailyReward* rewards(const journey::Driver& driver) {
    VillageScene* scene = picks::town(driver);
    return scene ? scene->getChildByTag<CCBPopupDailyReward>(CCBPopupDailyReward::kTownTag) : nullptr;
}

const CCBRewardCell* firstRow(CCBPopupDailyReward* popup) {
    if (!popup || !popup->getRewardContainer()) return nullptr;
    for (const auto& child : popup->getRewardContainer()->getChildren())
        if (auto* row = dynamic_cast<CCBRewardCell*>(child.get())) return row;
    return nullptr;
}

// The shown rising toasts of the running scene that start with the text.
std::vector<const ZNTextView*> notes(const journey::Driver& driver, const std::string& start) {
    std::vector<const ZNTextView*> found;
    for (const auto& child : driver.runningScene()->getChildren())
        if (auto* note = dynamic_cast<const ZNTextView*>(child.get());
            note && note->isVisible() && note->getText().rfind(start, 0) == 0)
            found.push_back(note);
    return found;
}

// On a Saturday, from the town's daily rewards button: the catalogue's treat claimed by its row's button, and the
// note of what came ("You received: ...") drawn over the Rewards panel, not under it. The texts of each page start
// inside the panel's border.
TEST(RewardNotesJourney, TheNoteOfAClaimedRewardStandsOverTheRewardsPanel) {
    entrytest::EntryStage stage;
    stage.server.state().setToday(std::chrono::year{2026} / 12 / 19);
    // The role stands in his town at the level of the button, with no lesson running.
    std::optional<journey::Driver> saved;
    tutorialroad::enterChanged(stage, saved, [](standin::world::Role& role) { role.status.set_level(kRewardsLevel); });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver& driver = *saved;
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }));

    ASSERT_TRUE(driver.tap("activityBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return firstRow(rewards(driver)) && !ViewHelper::isLoading(); }));
    CCBPopupDailyReward* popup = rewards(driver);
    // Each claim by the row a player taps: the catalogue's treat, the online reward, the first victory.
    const struct Claim {
        int tab;
        const char* shot;
    } claims[] = {
        {0, "rewards-note-treat.png"}, {-1001, "rewards-note-online.png"}, {-1000, "rewards-note-victory.png"}};
    for (const Claim& claim : claims) {
        if (claim.tab != 0) {
            picks::tapNode(driver, popup->getTab(claim.tab));
            ASSERT_TRUE(awaitReply(driver, [&] {
                return !ViewHelper::isLoading() &&
                       (claim.tab == -1000 ? popup->getTable() && popup->getTable()->cellAtIndex(0) != nullptr
                                           : firstRow(popup) != nullptr);
            })) << claim.shot;
        }
        driver.step(20);
        if (claim.tab != -1000) {
            // The page's texts start inside the rounded border of the panel under them.
            constexpr float kMargin = 10;
            const engine::Node* panel = driver.find("rewardBgLayer");
            ASSERT_NE(panel, nullptr);
            const float panelLeft = panel->convertToWorldSpace({0, 0}).x;
            for (const auto& child : popup->getRewardContainer()->getChildren()) {
                const auto* label = dynamic_cast<const engine::Label*>(child.get());
                if (!label) continue;
                EXPECT_GE(label->convertToWorldSpace({0, 0}).x - panelLeft, kMargin)
                    << claim.shot << ": \"" << label->getString() << "\" at the panel's edge";
            }
        }
        picks::tapNode(driver, claim.tab == -1000
                                   ? popup->getTable()->cellAtIndex(0)->getChildByTag(CCBPopupDailyReward::kRowTag)
                                   : static_cast<const engine::Node*>(firstRow(popup)->getButton()));
        ASSERT_TRUE(driver.await([&] { return !notes(driver, "You received").empty(); }, kFps * 3)) << claim.shot;
        driver.step(15);
        ASSERT_TRUE(entryscreens::shoot(driver, claim.shot));
        for (const ZNTextView* note : notes(driver, "You received"))
            EXPECT_GT(note->getZOrder(), popup->getZOrder()) << claim.shot << ": the note is under the Rewards panel";
        // The note rises and goes before the next claim.
        ASSERT_TRUE(driver.await([&] { return notes(driver, "You received").empty(); }, kFps * 5));
    }
    townjourney::closePopups(driver);
    townjourney::endSession();
}

}  // namespace
