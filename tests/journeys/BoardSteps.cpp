/*
 * Takes a journey from the town to the board game: the unlock table is changed first, then the
 * reminder list is refreshed and tapped through, with null-returning lookups polled until each
 * screen is there.
 */
#include "journeys/BoardSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"

namespace boardjourney {

CCBRunnings* boardView(const journey::Driver& driver) {
    // The cast gives null while another scene runs, so a wait can poll this across the scene
    // change.
    auto* scene = dynamic_cast<RunningsScene*>(driver.runningScene());
    return scene ? scene->getRunningsView() : nullptr;
}

void openBoardSite() {
    TableReader::Rows rows = RandomReaderMgr::instance().readTable2DArray("unlock.csv");
    // The old row goes first, so the one added below doesn't stand beside it: "1","5","26" is
    // dropped, "2","5","26" stays, and the size check keeps rows too short for index 2.
    std::erase_if(rows, [](const auto& row) { return row.size() > 2 && row[0] == "1" && row[2] == "26"; });
    rows.push_back({"1", "2", "26", "1", "0", "0", "0", "0", "0", "0", "0", "tips"});
    ASSERT_TRUE(UnlockReqMgr::instance().arrayToData(rows));
    std::vector<int> opened;
    Village::instance()->getNewUI(opened);
    ASSERT_TRUE(Village::instance()->isUnlocked(CCBVillageButtonView::SITE_TIPS));
}

LeftViewCell* boardCell(const journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    CCBLeftVillageView* list = hud && hud->getButtonView() ? hud->getButtonView()->getLeftView() : nullptr;
    if (!list || !list->getTable()) return nullptr;
    // The cells sit two levels down, as children of the table container's children; other nodes
    // fail the cast before their type is asked for.
    for (const auto& cell : list->getTable()->getContainer()->getChildren())
        for (const auto& child : cell->getChildren())
            if (auto* found = dynamic_cast<LeftViewCell*>(child.get()); found && found->getType() == CELL_BOARD_GAME)
                return found;
    return nullptr;
}

void enterBoard(journey::Driver& driver) {
    openBoardSite();
    // A failed ASSERT leaves only the function it stands in, so the failure has to be checked here
    // to stop; callers of enterBoard need the same check.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    picks::hud(driver)->refreshLeftTable();
    ASSERT_TRUE(driver.tap("leftBtn"));
    ASSERT_TRUE(driver.await([&] { return boardCell(driver) != nullptr; }, 60)) << townjourney::describeScreen(driver);
    driver.step(20);
    // Looked up afresh, since the pointer found before the 20 steps is not kept.
    picks::tapNode(driver, boardCell(driver)->getButton());
    ASSERT_TRUE(driver.awaitScene<RunningsScene>(60)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return boardView(driver) && !ViewHelper::isLoading(); }));
}

}  // namespace boardjourney
