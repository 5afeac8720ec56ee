/*
 * Drives the bag popup as a player and a server would: server results are passed straight to its
 * network handler, touches and button callbacks are called directly, and the outcome is read from
 * the popup's children, its toasts and the queued commands. A typical test fills the bag with a
 * fabricated reply, acts on it, checks the command this queued, then delivers the answer and
 * checks the redrawn page. The command queue is shared state that reading empties, so a test that
 * goes on to count commands first reads away the earlier ones. Because no server answers by
 * itself, a test can stop between request and reply and look at what the popup holds meanwhile.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ccb/CharacterScreens.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "entry/ScreensStage.h"
#include "input/Touch.h"
#include "modes/arena/ArenaFixture.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using arenatest::takeQueued;
using characterscreens::Roster;

constexpr int kKnight = 1;
constexpr int kPotion = 7001;   // kind 7, sells for 5; its use row pays 100 coins
constexpr int kRuby = 7101;     // sells for 200
constexpr int kChest = 180090;  // its use row pays coins and three items
constexpr int kBlade = 3011;

// One stack of the bag: the slot it occupies counted over the whole bag, not within a page, then
// the item id and the size of the stack.
struct Goods {
    int slot, id, num;
};

// Wraps a payload the way the popup receives it: the message is serialized into the result's obj
// field, and cmd tells the popup which answer it is. A code other than success also gets a message
// text, so a refusal is built with the same call.
pb::Result reply(int cmd, const google::protobuf::MessageLite& payload, int code = pb::CODE_SUCCESS) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_obj(protocol::serializePartial(payload));
    if (code != pb::CODE_SUCCESS) result.set_msg("Refused by the server");
    return result;
}

// Describes a bag of `size` slots holding just the listed stacks. Pages have 16 slots, so 96 gives
// 6 pages and 112 gives 7; the division drops a remainder, so sizes should be multiples of 16.
pb::BagResult bagOf(int size, const std::vector<Goods>& goods) {
    pb::BagResult bag;
    bag.set_bagnum(size / 16);
    bag.set_playerbagsize(static_cast<int>(goods.size()));
    bag.set_maxsize(size);
    for (const Goods& g : goods) {
        pb::ObjData* item = bag.add_datas();
        item->set_id(g.id);
        item->set_index(g.slot);
        item->set_num(g.num);
        item->set_level(1);
    }
    return bag;
}

// Puts a fresh bag popup on the running scene for each test, over a roster of two characters, and
// supplies the helpers that play the server and read the popup back.
class BagScreen : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{0, 10, 1, 100}, {kKnight, 10, 1, 100}});
        // Discards whatever setting up the roster queued, so that the first sent() of a test sees
        // only commands queued from here on.
        takeQueued();
        bag = CCBPopupBag::createView();
        ASSERT_NE(bag, nullptr);
        driver.runningScene()->addChild(bag.get());
        driver.step(1);
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp failed, so the popup may be null here. It
        // leaves the scene and is released before the roster is taken down.
        if (bag) bag->removeFromParent();
        bag = nullptr;
        takeQueued();
        Roster::TearDown();
    }
    // Delivers a whole bag as the answer to a page request. Called again later in a test, it
    // replaces the contents while the popup stays on its current page.
    void fill(int size, const std::vector<Goods>& goods) {
        pb::Result shown = reply(pb::CmdTypePlayerBagShow, bagOf(size, goods));
        bag->handleNetworkData(&shown);
    }
    // Taking the result by value gives a temporary from reply() an address to pass on; it lives
    // only until the handler returns.
    void deliver(pb::Result result) { bag->handleNetworkData(&result); }
    // Commands the bag sent, with their payloads.
    std::vector<pb::Command> sent() { return takeQueued(); }
    // The index is the place on the drawn page, not the bag slot: stacks are drawn one after
    // another, so an item in bag slot 4 can stand at place 1.
    engine::Point slot(int index) const { return bag->slotPosition(index); }
    // Finds the open confirmation among the popup's direct children, or null when there is none.
    // The pointer is borrowed, so look it up again after anything that may close the dialog.
    CCBPopupConfirmView* dialog() const {
        for (const auto& child : bag->getChildren())
            if (auto* found = dynamic_cast<CCBPopupConfirmView*>(child.get())) return found;
        return nullptr;
    }
    // Matches the beginning of a toast only, so text following the expected words does not fail a
    // test.
    bool toasted(const std::string& text) { return entryscreens::hasToastStartingWith(driver, text); }

    engine::Ref<CCBPopupBag> bag;
    // Requests are queued, not sent, and read back.
    arenatest::ArenaState net;
};

// A press at `from` dragged in one step to `to` and let go there.
void press(CCBPopupBag& bag, engine::Point from, engine::Point to) {
    // The touch starts with its two points equal, and a press whose `to` equals `from` still sends
    // a move event, with no distance covered.
    engine::Touch touch(1, from, from);
    bag.onTouchBegan(&touch);
    touch.moveTo(to, to);
    bag.onTouchMoved(&touch);
    bag.onTouchEnded(&touch);
}

TEST_F(BagScreen, PagesFollowTheSizeAndStopAtTheirEnds) {
    fill(96, {{0, kPotion, 3}, {17, kRuby, 1}});
    EXPECT_EQ(bag->getBag().pageCount, 6);
    EXPECT_EQ(bag->getPageLabel()->getString(), "1/6");
    bag->before(nullptr, 0);
    EXPECT_TRUE(toasted("This is the first page."));
    for (int i = 0; i < 5; ++i) bag->after(nullptr, 0);
    EXPECT_EQ(bag->getPageLabel()->getString(), "6/6");
    bag->after(nullptr, 0);
    EXPECT_TRUE(toasted("This is the last page."));
    EXPECT_TRUE(sent().empty()) << "every page came with the bag";

    fill(112, {{0, kPotion, 3}});
    EXPECT_EQ(bag->getBag().pageCount, 7);
    // The second fill left the popup on page 6, so a single step reaches 7/7.
    bag->after(nullptr, 0);
    EXPECT_EQ(bag->getPageLabel()->getString(), "7/7");
    // Slots past the size are locked; a page of the bag's own slots is not.
    EXPECT_FALSE(bag->getSlotArea()->getChildByTag(15)->getChildByTag(CCBPopupBag::kLockTag)->isVisible());
}

TEST_F(BagScreen, AFilterListsItsItemsFromTheFirstSlotWhateverTheirSlots) {
    // With 16 slots to a page, slots 5, 40 and 90 lie on the first, third and sixth pages. The
    // filter must gather them on one page and leave the potion out, which gives three views.
    fill(96, {{0, kPotion, 1}, {5, kBlade, 1}, {40, 1001, 1}, {90, 2001, 1}});
    bag->filterItem(bag->getTab(2), 0);
    EXPECT_EQ(bag->getBag().filter, Bag::kEquipment);
    EXPECT_EQ(bag->getCurrentTab(), bag->getTab(2));
    EXPECT_FALSE(bag->getTab(2)->isEnabled()) << "the current tab is disabled";
    ASSERT_EQ(bag->getSlotViews().size(), 3u);
    EXPECT_EQ(bag->getSlotView(0)->getItem()->itemId, kBlade);
    EXPECT_EQ(bag->getSlotView(2)->getItem()->itemId, 2001);
    EXPECT_FALSE(bag->getSlotArea()->getChildByTag(15)->getChildByTag(CCBPopupBag::kLockTag)->isVisible());
}

TEST_F(BagScreen, FortyNinePointsAreATapFiftyADragAndALongPressOpensNothing) {
    fill(96, {{0, kPotion, 3}, {1, kRuby, 1}});
    const engine::Point at = slot(0);
    // Distance is the sum of both axes: 30 + 19 = 49 here and 30 + 20 = 50 below. Measured in a
    // straight line both would be about 36, and the limit would not fall between them.
    press(*bag, at, {at.x + 30, at.y + 19});
    ASSERT_NE(bag->getItemInfoView(), nullptr) << "49 points is a tap";
    EXPECT_EQ(bag->getItemInfoView()->getItem()->itemId, kPotion);
    EXPECT_TRUE(bag->getHighlight()->isVisible());
    bag->removeItemInfoView(bag->getItemInfoView());
    EXPECT_EQ(bag->getItemInfoView(), nullptr);

    press(*bag, at, {at.x + 30, at.y + 20});
    EXPECT_EQ(bag->getItemInfoView(), nullptr) << "50 points is a drag";
    EXPECT_EQ(bag->getDragItemView(), nullptr);
    // Pressing a slot moves its view from the slot area to the popup, so a drag dropped on nothing
    // has to hand it back.
    EXPECT_EQ(bag->getSlotView(0)->getParent(), bag->getSlotArea()) << "and the slot went home";

    engine::Touch touch(1, at, at);
    bag->onTouchBegan(&touch);
    // The press length is measured in real time, so the test really waits, with 20 ms to spare
    // beyond the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(CCBPopupBag::kLongPressMs + 20));
    bag->onTouchEnded(&touch);
    EXPECT_EQ(bag->getItemInfoView(), nullptr) << "a long press opens nothing";
    EXPECT_FALSE(bag->getHighlight()->isVisible());
}

// The second slot of the top row lies under the information popup's title and first lines: its frame, shown for the
// tapped slot, is drawn below the popup, not over its text.
TEST_F(BagScreen, TheTappedSlotsFrameStaysUnderItsInformationPopup) {
    fill(96, {{0, kPotion, 3}, {1, 1001, 1}});
    const engine::Point at = slot(1);
    press(*bag, at, at);
    CCBPopupItemInfo* info = bag->getItemInfoView();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bag->getHighlight()->isVisible());
    ASSERT_EQ(info->getParent(), bag->getHighlight()->getParent()) << "siblings, drawn by their order";
    // The order must be strictly greater; with equal orders the result would hang on which sibling
    // was added first.
    EXPECT_GT(info->getZOrder(), bag->getHighlight()->getZOrder());
}

TEST_F(BagScreen, ADragOntoTheSellAreaAsksThenSellsThatSlotAndToastsTheCoins) {
    fill(96, {{0, kPotion, 3}, {4, kRuby, 2}});
    // Place 1 holds the ruby stack because it is the second one drawn, although its bag slot is 4.
    press(*bag, slot(1), bag->sellPosition());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(bag->getSellItem()->itemId, kRuby);
    bag->confirmTouched(ConfirmViewDelegate::kConfirm, dialog());
    const std::vector<pb::Command> commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].cmd(), pb::CmdTypeSellItem);
    pb::PbNumArray slots;
    ASSERT_TRUE(protocol::parsePartial(slots, commands[0].obj()));
    // The command names the bag slot, 4, and not the drawn place, 1, which would point at an empty
    // slot.
    EXPECT_EQ(std::vector<int>(slots.num().begin(), slots.num().end()), std::vector<int>{4});
    pb::MoveBagItem sold;
    pb::ObjData* gone = sold.add_move();
    gone->set_index(4);
    // An id of -1 reports the slot as emptied. The reply has neither name nor price, so the toast
    // relies on the item remembered since the drop: 2 rubies at 200 make 400 coins.
    gone->set_id(-1);
    deliver(reply(pb::CmdTypeSellItem, sold));
    EXPECT_TRUE(toasted("Sold Ruby x2 for 400 coins."));
    EXPECT_EQ(bag->getSellItem(), nullptr);
    EXPECT_EQ(bag->getSlotViews().size(), 1u);

    // A declined sale forgets its item: a later sale's reply toasts nothing of it.
    press(*bag, slot(0), bag->sellPosition());
    ASSERT_NE(dialog(), nullptr);
    bag->confirmTouched(ConfirmViewDelegate::kBack, dialog());
    EXPECT_EQ(bag->getSellItem(), nullptr);
    EXPECT_TRUE(sent().empty());
}

// The mend of the multi-sale: a refused sale empties the selection, so the next one sells only what is marked then.
TEST_F(BagScreen, ARefusedMultiSaleForgetsItsMarksAndTheRetrySendsOnlyTheNewOne) {
    fill(96, {{0, kPotion, 3}, {1, 180060, 1}, {2, kRuby, 1}});
    // Confirming with nothing marked must only toast; an empty list of slots is not sent.
    bag->dropOK(nullptr, 0);
    EXPECT_TRUE(toasted("Mark the items to sell first."));
    EXPECT_TRUE(sent().empty());

    bag->drop(nullptr, 0);
    ASSERT_TRUE(bag->isMultiSelect());
    for (int index : {0, 1}) {
        engine::Touch touch(1, slot(index), slot(index));
        bag->onTouchBegan(&touch);
        bag->onTouchEnded(&touch);
    }
    EXPECT_EQ(bag->getSelection().size(), 2u);
    bag->dropOK(nullptr, 0);
    EXPECT_EQ(sent().size(), 1u);
    // The payload is empty and only the code says that the sale failed, so the marks have to be
    // cleared on the failure path too.
    deliver(reply(pb::CmdTypeSellItem, pb::MoveBagItem(), pb::CODE_ERROR_9997));
    EXPECT_TRUE(bag->getSelection().empty());

    bag->drop(nullptr, 0);
    engine::Touch touch(1, slot(2), slot(2));
    bag->onTouchBegan(&touch);
    bag->onTouchEnded(&touch);
    bag->dropOK(nullptr, 0);
    const std::vector<pb::Command> commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    pb::PbNumArray slots;
    ASSERT_TRUE(protocol::parsePartial(slots, commands[0].obj()));
    // Marks surviving the refusal would make this list 0, 1 and 2.
    EXPECT_EQ(std::vector<int>(slots.num().begin(), slots.num().end()), std::vector<int>{2});
}

TEST_F(BagScreen, TheMultiSaleToastNamesEachItemWithItsCountAndTheTotal) {
    fill(96, {{0, kPotion, 3}, {1, kRuby, 1}});
    bag->drop(nullptr, 0);
    for (int index : {0, 1}) {
        engine::Touch touch(1, slot(index), slot(index));
        bag->onTouchBegan(&touch);
        bag->onTouchEnded(&touch);
    }
    // Tapping a marked slot again unmarks it; a third tap marks it again.
    engine::Touch again(1, slot(1), slot(1));
    // Marking happens when the touch begins: the selection has already changed here, without the
    // touch being ended.
    bag->onTouchBegan(&again);
    EXPECT_EQ(bag->getSelection().size(), 1u);
    bag->onTouchBegan(&again);
    bag->dropOK(nullptr, 0);
    // Reads the sale command away; this test is about the reply.
    sent();
    pb::MoveBagItem sold;
    for (int index : {0, 1}) {
        pb::ObjData* gone = sold.add_move();
        gone->set_index(index);
        gone->set_id(-1);
    }
    deliver(reply(pb::CmdTypeSellItem, sold));
    // The total is 3 potions at 5 plus 1 ruby at 200, so 15 + 200 = 215.
    EXPECT_TRUE(toasted("Sold Red potion X 3 Ruby X 1 for 215 coins."));
    EXPECT_TRUE(bag->getSelection().empty());
    EXPECT_TRUE(bag->getSlotViews().empty());
}

// The mend of a reply during a drag: the dragged slot goes home before the page is drawn again, and the touches
// that follow touch nothing that the redraw freed.
TEST_F(BagScreen, AReplyDuringADragPutsTheSlotBackBeforeTheRedraw) {
    fill(96, {{0, kPotion, 3}, {1, kRuby, 1}});
    const engine::Point at = slot(0);
    engine::Touch touch(1, at, at);
    bag->onTouchBegan(&touch);
    // This reference keeps the dragged view alive through the redraw, so its parent can still be
    // examined afterwards.
    engine::Ref<CCBDragItem> dragged(bag->getDragItemView());
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->getParent(), bag.get());
    // 80 points is well beyond the tap limit of 50, so the reply arrives in the middle of a real
    // drag.
    touch.moveTo({at.x + 80, at.y}, {at.x + 80, at.y});
    bag->onTouchMoved(&touch);

    fill(96, {{3, kRuby, 1}});
    EXPECT_EQ(bag->getDragItemView(), nullptr);
    EXPECT_EQ(dragged->getParent(), nullptr) << "the old slot left with its page";
    // Gives up the test's own hold on the old view before the touch goes on; a pointer the popup
    // had kept to it would no longer be protected by this reference.
    dragged = nullptr;
    // Letting go over the sell area is what opens the sale dialog when a slot is held, so the
    // missing dialog below shows that the drag was dropped.
    touch.moveTo(bag->sellPosition(), bag->sellPosition());
    bag->onTouchMoved(&touch);
    bag->onTouchEnded(&touch);
    EXPECT_EQ(dialog(), nullptr) << "the finger holds nothing any more";
    ASSERT_EQ(bag->getSlotViews().size(), 1u);
    EXPECT_EQ(bag->getSlotView(0)->getItem()->itemId, kRuby);
}

TEST_F(BagScreen, TheInformationPopupOffersTheButtonsOfTheItemsKind) {
    fill(96, {});
    struct Case {
        int id, count;
        std::vector<int> buttons;
    };
    // The lists are compared in order. The chest gains the use-all button when its count goes from
    // 1 to 3, whereas a stack of 5 potions keeps the single use button, so the count alone does
    // not decide.
    const Case cases[] = {
        {kBlade, 1, {CCBPopupItemInfo::kCaptionExclusive}},
        {kChest, 1, {CCBPopupItemInfo::kButtonUse}},
        {kChest, 3, {CCBPopupItemInfo::kButtonUse, CCBPopupItemInfo::kButtonUseAll}},
        {kPotion, 5, {CCBPopupItemInfo::kButtonUse}},
        {3001, 1, {CCBPopupItemInfo::kCaptionExclusive}},
        {kRuby, 1, {}},
    };
    for (const Case& c : cases) {
        // The items are made outside the bag, which is empty: the buttons follow from the item
        // passed in, not from a slot.
        engine::Ref<Item> item = Item::createItem(c.id, 1);
        ASSERT_NE(item, nullptr) << c.id;
        item->count = c.count;
        EXPECT_EQ(bag->itemInfoButtons(*item), c.buttons) << c.id << " x" << c.count;
    }
}

TEST_F(BagScreen, UsingAllOfAStackMultipliesTheCoinsOfItsRow) {
    fill(96, {{0, kPotion, 5}});
    engine::Ref<Item> potion = Item::createItem(kPotion, 1);
    potion->count = 5;
    bag->setCurItem(potion.get());
    CCBPopupItemInfo* info = nullptr;
    engine::Touch touch(1, slot(0), slot(0));
    bag->onTouchBegan(&touch);
    bag->onTouchEnded(&touch);
    info = bag->getItemInfoView();
    ASSERT_NE(info, nullptr);
    // The button code goes straight to the handler, since the popup of a potion stack does not
    // offer use-all itself.
    bag->handleItemInfoViewButton(CCBPopupItemInfo::kButtonUseAll, info);
    EXPECT_EQ(bag->getItemInfoView(), nullptr);
    const std::vector<pb::Command> commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    pb::UseItemOp op;
    ASSERT_TRUE(protocol::parsePartial(op, commands[0].obj()));
    EXPECT_EQ(op.itemid(), kPotion);
    EXPECT_EQ(op.idx(), 0);
    EXPECT_TRUE(op.useall());
    EXPECT_FALSE(op.has_characterid()) << "a potion is used on nobody";
    // The reply passed in is empty, so the amount comes from the item: 100 coins for one potion
    // times a count of 5. The space after the amount is part of the expected text.
    EXPECT_EQ(bag->getItemUpgradeSuccessDec(*bag->getCurItem(), pb::MoveBagItem()), "Red potion opened: Coins +500 ");
}

TEST_F(BagScreen, AChestsUseOpensItsBoxOnTheBagAndSaysNothing) {
    fill(96, {{0, kChest, 1}});
    engine::Touch touch(1, slot(0), slot(0));
    bag->onTouchBegan(&touch);
    bag->onTouchEnded(&touch);
    ASSERT_NE(bag->getItemInfoView(), nullptr);
    bag->handleItemInfoViewButton(CCBPopupItemInfo::kButtonUse, bag->getItemInfoView());
    sent();
    pb::MoveBagItem used;
    pb::ObjData* gone = used.add_move();
    gone->set_index(0);
    // Slot 0 held the only chest, so emptying it must also leave the page without slot views.
    gone->set_id(-1);
    deliver(reply(pb::CmdTypeOpenItem, used));
    CCBPopupOpenBoxAnimation* box = nullptr;
    for (const auto& child : bag->getChildren())
        if (auto* found = dynamic_cast<CCBPopupOpenBoxAnimation*>(child.get())) box = found;
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(bag->getCurItem(), nullptr);
    EXPECT_TRUE(bag->getSlotViews().empty());
}

TEST_F(BagScreen, TheExpansionPriceIsAskedAndAPurchaseOpensTheSeventhPage) {
    fill(96, {{0, kPotion, 1}});
    bag->expandBagSize(nullptr, 0);
    // Tapping expand only asks for the price; the dialog waits for the answer.
    EXPECT_EQ(sent().size(), 1u);
    pb::ObjData price;
    price.set_index(7);
    price.set_totaltype(16);
    price.set_num(1);
    price.set_id(kRuby);
    // `times` is the field read back as the price, 20, two lines after the reply is delivered.
    price.set_times(20);
    price.set_total(112);
    deliver(reply(pb::CmdTypeExpandBagShow, price));
    EXPECT_EQ(bag->getExpansionPrice(), 20);
    ASSERT_NE(dialog(), nullptr);
    // Declined, the price is forgotten.
    bag->confirmTouched(ConfirmViewDelegate::kBack, dialog());
    EXPECT_EQ(bag->getExpansionPrice(), 0);
    EXPECT_TRUE(sent().empty());

    deliver(reply(pb::CmdTypeExpandBagShow, price));
    bag->confirmTouched(ConfirmViewDelegate::kConfirm, dialog());
    const std::vector<pb::Command> commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    pb::ObjData request;
    ASSERT_TRUE(protocol::parsePartial(request, commands[0].obj()));
    EXPECT_EQ(request.index(), 0);
    // The index of the price reply, 7, returns as the id of the purchase, while the request's own
    // index stays 0.
    EXPECT_EQ(request.id(), 7);
    // The purchase is answered with a whole bag: 112 slots make 7 pages, and six steps from the
    // first page reach the last.
    deliver(reply(pb::CmdTypeExpandBagDo, bagOf(112, {{0, kPotion, 1}})));
    EXPECT_EQ(bag->getExpansionPrice(), 0);
    EXPECT_TRUE(toasted("The bag has a new page."));
    for (int i = 0; i < 6; ++i) bag->after(nullptr, 0);
    EXPECT_EQ(bag->getPageLabel()->getString(), "7/7");
}

TEST_F(BagScreen, SortingAsksForThePageAgainAndMarksTheOthersForLoading) {
    fill(96, {{5, kPotion, 1}, {40, kRuby, 1}});
    bag->after(nullptr, 0);
    bag->sort(nullptr, 0);
    std::vector<pb::Command> commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].cmd(), pb::CmdTypeRestoreBag);
    EXPECT_EQ(arenatest::payloadOf<pb::NumCmdObj>(commands[0]).numvalue(), 1);
    deliver(reply(pb::CmdTypeRestoreBag, bagOf(96, {{0, kPotion, 1}, {1, kRuby, 1}})));
    EXPECT_TRUE(toasted("The bag is sorted."));
    commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].cmd(), pb::CmdTypePlayerBagShow);
    // needLoadData counts pages from 0, so 1 is the open page. It is not marked because its
    // request has just gone out; page 0 is marked and gets asked for when it is turned to.
    EXPECT_FALSE(bag->getBag().needLoadData(1));
    EXPECT_TRUE(bag->getBag().needLoadData(0));
    bag->before(nullptr, 0);
    EXPECT_EQ(sent().size(), 1u) << "a page marked for loading is asked for";
}

// The sorted bag replaces every item of the page: the page shows the new order at once, so that no slot is left
// holding an item the bag no longer has while the page's own reply is awaited.
TEST_F(BagScreen, ASortedBagShowsItsNewOrderAtOnce) {
    fill(96, {{0, kPotion, 1}, {1, kRuby, 1}});
    // Only the sort reply is delivered. The page request that follows it stays unanswered, so the
    // order checked below can come from nowhere else.
    deliver(reply(pb::CmdTypeRestoreBag, bagOf(96, {{0, kRuby, 1}, {1, kPotion, 1}})));
    ASSERT_EQ(bag->getSlotViews().size(), 2u);
    EXPECT_EQ(bag->getSlotView(0)->getItem()->itemId, kRuby);
    EXPECT_EQ(bag->getSlotView(1)->getItem()->itemId, kPotion);
}

TEST_F(BagScreen, HeadsStackFromTheLastCharacterAndATapMovesTheMark) {
    fill(96, {});
    ASSERT_EQ(bag->getHeads().size(), 2u);
    EXPECT_EQ(bag->getHeads()[0]->getJob(), kKnight);
    // Heads are listed in reverse of the roster: the knight, last in it, is at index 0, and the
    // leader stands one step above.
    EXPECT_EQ(bag->getHeads()[1]->getPosition().y, CCBPopupBag::kHeadStep);
    EXPECT_EQ(bag->getSelectedJob(), 0) << "the leader is chosen first";
    bag->playerInfo(bag->getHeads()[0]->getButton(), 0);
    EXPECT_EQ(bag->getSelectedJob(), kKnight);
    EXPECT_EQ(bag->getTappedHead(), bag->getHeads()[0].get());
    // Reads the other head as well, since the mark must be on one head at a time.
    EXPECT_FALSE(bag->getHeads()[1]->isTapped());
}

TEST(BagCurrencies, EachTypeReadsItsOwnText) {
    datatest::SampleStrings strings;
    EXPECT_EQ(CCBPopupBag::currencyName(1), "Coins");
    EXPECT_EQ(CCBPopupBag::currencyName(10), "Revival stones") << "type 10 is named by the eleventh key";
    // Type 17 gives a fixed text and drops the amount of 5, unlike the coins below, which show
    // theirs.
    EXPECT_EQ(CCBPopupBag::getCurrencyType(17, 5), "A mystery");
    EXPECT_EQ(CCBPopupBag::getCurrencyType(1, 40), "Coins +40");
}

}  // namespace
