/*
 * Takes a journey from the town through the arena popup and the team choice into a running fight.
 * The finders look their nodes up afresh on each call and return null when the town, popup or view
 * is not up, so the steps can poll them as wait conditions. The steps build on one another:
 * challenge runs chooseTheTeamAgainst first, and the Fiora variants only fill in the name.
 */
#include "journeys/ArenaSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace arenajourney {

using entryscreens::awaitReply;

namespace {

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

}  // namespace

CCBPopupPVPMain* arena(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPopupPVPMain>(CCBPopupPVPMain::kTag) : nullptr;
}

CCBPVPView* fight(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPVPView>(CCBPVPView::kTag) : nullptr;
}

CCBPVPResult* result(const journey::Driver& driver) {
    CCBPVPView* view = fight(driver);
    if (!view) return nullptr;
    for (const auto& child : view->getChildren())
        if (auto* banner = dynamic_cast<CCBPVPResult*>(child.get())) return banner;
    return nullptr;
}

void chooseTheTeamAgainst(journey::Driver& driver, const std::string& name) {
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_OPEN_ARENA));
    // The rows are awaited along with the popup, because the name search below reads every shown
    // row.
    ASSERT_TRUE(awaitReply(driver, [&] { return arena(driver) && arena(driver)->shownRows() == 6; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(30);
    // Rows count from 1, so 0 means not found; a match in row 3 taps "challengeButton3".
    int row = 0;
    for (int i = 1; i <= arena(driver)->shownRows() && row == 0; ++i)
        if (arena(driver)->getRowName(i)->getString() == name) row = i;
    ASSERT_NE(row, 0) << name;
    ASSERT_TRUE(driver.tap("challengeButton" + std::to_string(row)));
    ASSERT_TRUE(driver.awaitNode("fightBtn", 120));
    driver.step(20);
}

void challenge(journey::Driver& driver, const std::string& name) {
    chooseTheTeamAgainst(driver, name);
    // A failed ASSERT leaves only the function it stands in, so the caller has to check before
    // going on.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) != nullptr; }));
}

void chooseTheTeamAgainstFiora(journey::Driver& driver) { chooseTheTeamAgainst(driver, "Fiora"); }

void challengeFiora(journey::Driver& driver) { challenge(driver, "Fiora"); }

}  // namespace arenajourney
