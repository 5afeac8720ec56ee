/*
 * Goes from the town's HUD to one tip's go button, each step waiting for or checking what the next
 * one uses. The function returns right after the last tap, so waiting for the destination is left
 * to the caller. A failed assertion leaves only this function, and the caller has to look for a
 * fatal failure itself.
 */
#include "journeys/TipsBoardSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/TipCell.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace tipsjourney {

namespace {

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

}  // namespace

void goByTheTipsBoard(journey::Driver& driver, const std::string& name) {
    using entryscreens::awaitReply;
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && tutorialroad::barsQuiet(driver); }));
    driver.step(30);
    // The cast gives null for a node that is no Button, so the check below covers a missing, a
    // wrong and a hidden button alike.
    auto* button = dynamic_cast<engine::Button*>(
        picks::hud(driver)->getButtonView()->getTopRightButton(CCBVillage::TAG_TIPS_GUIDE));
    ASSERT_TRUE(button && button->isVisible()) << townjourney::describeScreen(driver);
    picks::tapNode(driver, button);
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::hud(driver)->getDailyTipsView() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver) << " step " << tutorialroad::step();
    CCBPopupDailyTipsView* tips = picks::hud(driver)->getDailyTipsView();
    picks::tapNode(driver, tips->getCatalogueButton(2));
    driver.step(10);
    const std::vector<TipsData>& list = tips->getTips();
    const auto it = std::find_if(list.begin(), list.end(), [&](const TipsData& tip) { return tip.name() == name; });
    ASSERT_NE(it, list.end()) << "no tip " << name;
    // The tip's position in the list is used as its table row; of two tips with the same name the
    // first is taken.
    const auto index = static_cast<unsigned>(it - list.begin());
    engine::TableView* table = tips->getTable();
    const float row = tips->tableCellSizeForIndex(table, index).height;
    // The minimum offset shows row 0, and each row further down adds one row height, up to the
    // maximum. With a minimum of -600, a maximum of 0 and rows of 80, row 3 gives -360, while row
    // 9 would give 120 and is held at 0.
    table->setContentOffset(
        {0, std::min(table->minContainerOffset().y + row * static_cast<float>(index), table->maxContainerOffset().y)});
    driver.step(2);
    engine::TableViewCell* cell = table->cellAtIndex(index);
    auto* tip = cell ? cell->getChildByTag<TipCell>(CCBPopupDailyTipsView::kRowTag) : nullptr;
    ASSERT_NE(tip, nullptr) << name;
    picks::tapNode(driver, tip->getGoButton());
}

}  // namespace tipsjourney
