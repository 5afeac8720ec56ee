#include <gtest/gtest.h>

#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// Wait limits are given in frames as multiples of this: kFps * 6 allows 180 frames.
constexpr int kFps = 30;
constexpr int kChest = 180090, kPotion = 7001, kRuby = 7101, kTicket = 180060;

CCBPopupBag* bag(const journey::Driver& driver) { return picks::popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag); }

// The town is tested first, so the running scene is searched for a cover only once there is a
// town.
bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// Looks at direct children only and returns the first of the type, or null; the confirm window and
// the box animation both hang directly on the bag.
template <class Popup>
Popup* childOf(engine::Node* node) {
    for (const auto& child : node->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child.get())) return found;
    return nullptr;
}

// The page position of the first slot view showing the item; -1 when none does.
int shownAt(const CCBPopupBag& screen, int itemId) {
    // A slot view without an item is skipped. Only views the bag holds now are searched, so an
    // item filtered out by the current tab also gives -1.
    for (const auto& [index, view] : screen.getSlotViews())
        if (view->getItem() && view->getItem()->itemId == itemId) return index;
    return -1;
}

// The slots of the last sale the server received.
std::vector<int> lastSale(entrytest::EntryStage& stage) {
    // Each sale that parses replaces the slots of the one before, so the last one remains; with no
    // sale at all the result is empty.
    std::vector<int> slots;
    for (const standin::ReceivedCommand& command : stage.server.control().received()) {
        if (command.cmd != pb::CmdTypeSellItem || !command.obj) continue;
        pb::PbNumArray array;
        if (protocol::parsePartial(array, *command.obj)) slots.assign(array.num().begin(), array.num().end());
    }
    return slots;
}

// The screen without the toasts of what came before, for a screenshot.
bool toastsGone(journey::Driver& driver) {
    return driver.await([&] { return entryscreens::toastTexts(driver).empty(); }, kFps * 8);
}

void tapSlot(journey::Driver& driver, const CCBPopupBag& screen, int index) {
    driver.tapAt(screen.slotPosition(index));
}

// Returns false when no confirm window appears within 30 frames, so that the caller's ASSERT stops
// the test there. The window gets five more frames before its button is tapped.
bool answerYes(journey::Driver& driver, CCBPopupBag& screen) {
    if (!driver.await([&] { return childOf<CCBPopupConfirmView>(&screen) != nullptr; }, kFps)) return false;
    driver.step(5);
    return driver.tap(CCBPopupConfirmView::kYesName);
}

// From the town's bag button: the sample bag on its first page and its five tabs; a ruby dragged onto the sell area
// and sold; a chest opened from its information popup; a sale of a potion and a ticket refused, then the potion alone
// sold; a page bought, on which the seventh page opens; and the back button returns to the town.
TEST(BagJourney, TheTownsBagButtonSellsUsesPagesAndExpandsAndReturnsToTheTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    // A running tutorial step holds every control but its own, so the guide is closed before the
    // menu and the bag button are tapped.
    GuideMgr::instance().closeGuide();
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    engine::Button* button = bars->getBarButton(CCBVillageButtonView::SITE_BAG);
    ASSERT_NE(button, nullptr);
    if (!bars->getIsShowingMenu()) driver.tap("menuBtn");
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));

    picks::tapNode(driver, button);
    // The bag must have its slot views as well, since the steps below find items through them.
    ASSERT_TRUE(awaitReply(driver, [&] { return bag(driver) && !bag(driver)->getSlotViews().empty(); }))
        << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    CCBPopupBag* screen = bag(driver);
    EXPECT_EQ(stage.received(pb::CmdTypePlayerBagShow), 1u);
    EXPECT_TRUE(picks::hud(driver)->getIsHidingAll());
    EXPECT_EQ(screen->getPageLabel()->getString(), "1/6");
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "bag.png"));

    // Tab names count from 1 and filters from 0, so "tabBtn2" must set filter 1.
    for (int tab = 2; tab <= CCBPopupBag::kTabs; ++tab) {
        ASSERT_TRUE(driver.tap("tabBtn" + std::to_string(tab)));
        driver.step(2);
        EXPECT_EQ(screen->getBag().filter, tab - 1);
        if (tab == 2) {
            EXPECT_EQ(screen->getSlotViews().size(), 3u) << "the blade, the cap and the chain";
            ASSERT_TRUE(entryscreens::shoot(driver, "bag-gear.png"));
        }
    }
    // Back to the first tab, because the gear tab shows three pieces only and the items used next
    // are not among them.
    ASSERT_TRUE(driver.tap("tabBtn1"));
    driver.step(2);

    // The ruby dragged onto the sell area.
    const int ruby = shownAt(*screen, kRuby);
    // Stops at -1, before it could be used as a slot position for the drag.
    ASSERT_GE(ruby, 0);
    driver.drag(screen->slotPosition(ruby), screen->sellPosition());
    ASSERT_TRUE(answerYes(driver, *screen));
    ASSERT_TRUE(awaitReply(driver, [&] { return shownAt(*screen, kRuby) < 0; }));
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Sold Ruby x2 for 400 coins."));
    // The command names the slot, not the item or the amount: this 2 is the ruby's slot, while the
    // x2 in the toast is the size of the stack.
    EXPECT_EQ(lastSale(stage), std::vector<int>{2});

    // A chest used from its information popup opens its box on the bag.
    tapSlot(driver, *screen, shownAt(*screen, kChest));
    ASSERT_TRUE(driver.await([&] { return screen->getItemInfoView() != nullptr; }, kFps));
    driver.step(5);
    const std::vector<engine::Button*> buttons = screen->getItemInfoView()->getButtons();
    // The size is checked before indexing; the first button is "use", which opens a single chest.
    ASSERT_EQ(buttons.size(), 2u) << "use and use all";
    picks::tapNode(driver, buttons[0]);
    ASSERT_TRUE(awaitReply(driver, [&] { return childOf<CCBPopupOpenBoxAnimation>(screen) != nullptr; }));
    EXPECT_EQ(stage.received(pb::CmdTypeOpenItem), 1u);
    CCBPopupOpenBoxAnimation* box = childOf<CCBPopupOpenBoxAnimation>(screen);
    // The box can be left only once its back button shows, for which the animation gets up to 180
    // frames.
    ASSERT_TRUE(driver.await([&] { return box->getBackButton()->isVisible(); }, kFps * 6));
    picks::tapNode(driver, box->getBackButton());
    ASSERT_TRUE(driver.await([&] { return childOf<CCBPopupOpenBoxAnimation>(screen) == nullptr; }, kFps));
    // The position is looked up again after the opening. A remaining count of 2 shows that the
    // whole stack was not spent.
    EXPECT_EQ(screen->getSlotView(shownAt(*screen, kChest))->getItem()->count, 2);

    // Several at once: refused with the ticket, then the potion alone.
    ASSERT_TRUE(driver.tap("dropButton"));
    driver.step(2);
    ASSERT_TRUE(screen->isMultiSelect());
    tapSlot(driver, *screen, shownAt(*screen, kPotion));
    tapSlot(driver, *screen, shownAt(*screen, kTicket));
    driver.step(2);
    EXPECT_EQ(screen->getSelection().size(), 2u);
    ASSERT_TRUE(entryscreens::shoot(driver, "bag-sell-several.png"));
    ASSERT_TRUE(driver.tap("dropOKBut"));
    // One item that cannot be sold refuses the whole selection: the potion stays in the bag and is
    // sold on its own below.
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, "This item cannot"); }));
    EXPECT_TRUE(screen->getSelection().empty());
    // The refusal emptied the selection, so selling several is started anew before the potion is
    // picked.
    ASSERT_TRUE(driver.tap("dropButton"));
    driver.step(2);
    const int potion = shownAt(*screen, kPotion);
    tapSlot(driver, *screen, potion);
    driver.step(2);
    ASSERT_TRUE(driver.tap("dropOKBut"));
    // No confirm window is answered here, unlike after the drag; the sale goes out straight from
    // the OK button.
    ASSERT_TRUE(awaitReply(driver, [&] { return shownAt(*screen, kPotion) < 0; }));
    EXPECT_EQ(lastSale(stage), std::vector<int>{1});
    // The ruby, the refused pair and the potion make three: the refused sale reached the server
    // too.
    EXPECT_EQ(stage.received(pb::CmdTypeSellItem), 3u);

    // A page bought: the seventh opens.
    ASSERT_TRUE(driver.tap("bagExpandButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return childOf<CCBPopupConfirmView>(screen) != nullptr; }));
    ASSERT_TRUE(toastsGone(driver));
    ASSERT_TRUE(entryscreens::shoot(driver, "bag-expand.png"));
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getBag().pageCount == 7; }));
    EXPECT_EQ(stage.received(pb::CmdTypeExpandBagShow), 1u);
    EXPECT_EQ(stage.received(pb::CmdTypeExpandBagDo), 1u);
    // Paging starts from page 1, so six taps lead to page 7.
    for (int page = 1; page < 7; ++page) {
        ASSERT_TRUE(driver.tap("afterButton"));
        driver.step(2);
    }
    EXPECT_EQ(screen->getPageLabel()->getString(), "7/7");
    EXPECT_EQ(stage.received(pb::CmdTypePlayerBagShow), 1u) << "every page came with the bag";

    // The popup goes away with this tap, so the screen pointer must not be used from here on;
    // bag(driver) is asked instead.
    ASSERT_TRUE(driver.tap("bagBackButton"));
    ASSERT_TRUE(driver.await([&] { return bag(driver) == nullptr; }, kFps));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    EXPECT_FALSE(picks::hud(driver)->getIsHidingAll()) << "the HUD is back";
    townjourney::endSession();
}

}  // namespace
