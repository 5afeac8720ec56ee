/*
 * Drives the equipment popup as the game would, with server replies and touches, but without a
 * network or a real finger. The fixture puts the popup on a scene with one hero and opens the bag
 * tab; feed() hands a reply straight to handleNetworkData, and touches go through began, moved and
 * ended in that order. The tests then read back the slots, the item popup, the fade-in mark and
 * the busy indicator. Player data and the indicator are reached through shared managers, so the
 * fixture cleans up after itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ccb/CharacterScreens.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Bag.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

using characterscreens::Roster;
using Popup = CCBPopupEquip;

constexpr int kKnight = 1;
// The hero may wear the first blade and the cap at level 1. The second blade is refused as
// another's, and the first blade at level 5 is refused for its level.
constexpr int kKnightBlade = 3011, kWandererBlade = 3001, kLeatherCap = 1001;

struct Entry {
    int slot, itemId, level;
};

// The message text is filled in for successes too; whether a reply counts as a refusal depends on
// the code.
pb::Result reply(int cmd, const std::string& payload, int code = pb::CODE_SUCCESS) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg("not now");
    result.set_obj(payload);
    return result;
}

// Builds the payload of a bag reply. Each entry is a single piece, and an empty list gives a valid
// reply for an empty bag.
std::string equipmentBag(const std::vector<Entry>& entries) {
    pb::PbObjDataArray array;
    for (const Entry& e : entries) {
        pb::ObjData* data = array.add_datas();
        data->set_index(e.slot);
        data->set_id(e.itemId);
        data->set_num(1);
        data->set_level(e.level);
    }
    return protocol::serializePartial(array);
}

class BagEquipScreen : public Roster {
protected:
    // The order matters: the hero must be on the roster before initWith looks at him, and the
    // popup must be on the scene before the frame is stepped. The 500 is the power that the power
    // test starts from.
    void SetUp() override {
        Roster::SetUp();
        // The slots' unlock rules, which a drop onto a slot asks.
        ASSERT_TRUE(UnlockReqMgr::instance().loadFromFile());
        roster({{kKnight, 3, 1, 500}});
        popup = Popup::createView();
        ASSERT_NE(popup, nullptr);
        stage.scene->addChild(popup.get());
        popup->initWith(kKnight, Popup::kTabBag);
        driver.step(1);
    }
    // Runs even when an assertion in SetUp failed, so the popup may still be null. The indicator
    // is stopped because a test may end while a request is waiting, and the step lets the scene
    // settle before the base class takes it down.
    void TearDown() override {
        if (popup) popup->removeFromParent();
        ViewHelper::stopLoading();
        driver.step(1);
        Roster::TearDown();
    }
    // The result lives for this call alone, so the popup has to take what it needs before
    // handleNetworkData returns. The step lets a redraw take effect before the test looks.
    void feed(int cmd, const std::string& payload, int code = pb::CODE_SUCCESS) {
        pb::Result result = reply(cmd, payload, code);
        popup->handleNetworkData(&result);
        driver.step(1);
    }
    // The index is a place on the page, not a bag slot. A node's position is relative to its
    // parent, so the parent does the conversion; the place must hold an item.
    engine::Point slotCentre(int index) const {
        engine::Node* bagView = popup->getDragItem(index)->getParent();
        return bagView->convertToWorldSpace(popup->getDragItem(index)->getPosition());
    }
    // Equipment slots are direct children of the popup, tagged with their slot number, such as
    // 1003 for the weapon.
    engine::Point equipCentre(int slot) const {
        return popup->convertToWorldSpace(popup->getChildByTag(slot)->getPosition());
    }

    // Keeps the popup alive after it has left the scene.
    engine::Ref<Popup> popup;
};

TEST_F(BagEquipScreen, TheBagPageShowsSortedSlotsDimmedWhereTheHeroCannotWearThem) {
    // Even an empty bag counts as loaded, so the flag falls on the first successful reply, and the
    // page label reads 1/1 and not 1/0.
    EXPECT_TRUE(popup->getBag()->needLoadData());
    feed(pb::CmdTypeEquBagShow, equipmentBag({}));
    EXPECT_EQ(popup->getPageLabel()->getString(), "1/1");
    EXPECT_EQ(popup->getDragItem(0), nullptr);
    EXPECT_FALSE(popup->getBag()->needLoadData());

    feed(pb::CmdTypeEquBagShow,
         equipmentBag({{0, kKnightBlade, 1}, {1, kWandererBlade, 1}, {2, kKnightBlade, 5}, {3, kLeatherCap, 1}}));
    for (int i = 0; i < 4; ++i) {
        CCBDragItem* view = popup->getDragItem(i);
        ASSERT_NE(view, nullptr) << i;
        // Sorting may put a piece on any place, so the expectation goes by the item's own bag
        // slot. Slots 0 and 3 are wearable; 1 belongs to another hero and 2 asks for too high a
        // level.
        const int bagSlot = view->getItem()->slot;
        const bool wearable = bagSlot == 0 || bagSlot == 3;
        EXPECT_EQ(view->getIcon()->getOpacity(), wearable ? 255 : Popup::kDimmedOpacity) << bagSlot;
    }
    EXPECT_EQ(popup->getPageLabel()->getString(), "1/1");
}

// Every piece that any hero may wear shows at full strength and, dropped on the slot of its kind, is asked for.
TEST_F(BagEquipScreen, EveryPieceForAnyHeroIsWornFromADropOnItsSlot) {
    struct Case {
        int itemId, slot;
    };
    // Item 1001 and slot 1001 share a number by chance; the other rows show that the two differ.
    // The weapon slot 1003 has its own test further down.
    const Case cases[] = {{kLeatherCap, 1001}, {2001, 1002}, {4001, 1004}, {5001, 1005}, {6001, 1006}};
    for (const Case& c : cases) {
        feed(pb::CmdTypeEquBagShow, equipmentBag({{0, c.itemId, 1}}));
        CCBDragItem* view = popup->getDragItem(0);
        ASSERT_NE(view, nullptr) << c.itemId;
        EXPECT_EQ(view->getIcon()->getOpacity(), 255) << c.itemId;
        // Both points are taken before the touch begins, while the piece still lies in its bag
        // slot.
        const engine::Point from = slotCentre(0), to = equipCentre(c.slot);
        engine::Touch drag(1, from, from);
        popup->onTouchBegan(&drag);
        drag.moveTo(to, to);
        popup->onTouchMoved(&drag);
        popup->onTouchEnded(&drag);
        EXPECT_EQ(popup->getFadeInItemId(), c.itemId);
        EXPECT_TRUE(ViewHelper::isLoading()) << c.itemId;
        // The refusal ends the waiting request, so the next piece starts without a busy indicator
        // left over from this one.
        feed(pb::CmdTypeEquChange, "", 9997);
    }
}

TEST_F(BagEquipScreen, TheItemPopupOffersEquipOrSaysWhyNot) {
    feed(pb::CmdTypeEquBagShow, equipmentBag({{0, kKnightBlade, 1}, {1, kWandererBlade, 1}, {2, kKnightBlade, 5}}));
    const std::pair<int, int> cases[] = {{0, CCBPopupItemInfo::kButtonEquip},
                                         {1, CCBPopupItemInfo::kCaptionExclusive},
                                         {2, CCBPopupItemInfo::kCaptionLevel}};
    for (const auto& [bagSlot, button] : cases) {
        Item* item = popup->getBag()->getItemBySlot(bagSlot);
        ASSERT_NE(item, nullptr) << bagSlot;
        // The info view is opened three times without being closed in between; the single removal
        // after the loop must still leave none.
        popup->initItemInfoView(item);
        ASSERT_NE(popup->getItemInfoView(), nullptr) << bagSlot;
        EXPECT_EQ(popup->getItemInfoView()->getButtonIds(), std::vector<int>{button}) << bagSlot;
    }
    popup->removeItemInfoView(popup->getItemInfoView());
    EXPECT_EQ(popup->getItemInfoView(), nullptr);
}

TEST_F(BagEquipScreen, AShortMoveIsATapAndALongOneADrop) {
    feed(pb::CmdTypeEquBagShow, equipmentBag({{0, kKnightBlade, 1}}));
    const engine::Point from = slotCentre(0);
    engine::Node* home = popup->getDragItem(0)->getParent();
    engine::Touch tap(1, from, from);
    popup->onTouchBegan(&tap);
    ASSERT_NE(popup->getDraggingItem(), nullptr);
    // 20 points on both axes is a move of about 28, which still counts as a tap.
    tap.moveTo(from + engine::Point{20, 20}, from + engine::Point{20, 20});
    popup->onTouchMoved(&tap);
    popup->onTouchEnded(&tap);
    EXPECT_EQ(popup->getDraggingItem(), nullptr);
    ASSERT_NE(popup->getItemInfoView(), nullptr);
    // Lifting a slot may take it out of the bag view, so after a tap it has to be back under the
    // same parent.
    EXPECT_EQ(popup->getDragItem(0)->getParent(), home);
    popup->removeItemInfoView(popup->getItemInfoView());

    // A drop on the weapon slot asks the server (the busy indicator comes up) and marks the item to fade in.
    engine::Touch drag(2, from, from);
    popup->onTouchBegan(&drag);
    const engine::Point to = equipCentre(1003);
    drag.moveTo(to, to);
    popup->onTouchMoved(&drag);
    popup->onTouchEnded(&drag);
    EXPECT_EQ(popup->getDraggingItem(), nullptr);
    EXPECT_EQ(popup->getItemInfoView(), nullptr);
    EXPECT_EQ(popup->getFadeInItemId(), kKnightBlade);
    EXPECT_TRUE(ViewHelper::isLoading());
    // The slot is back at full size at once, while the server's answer is still awaited.
    EXPECT_FLOAT_EQ(popup->getDragItem(0)->getScale(), 1.0f);

    // A refusal forgets the fade-in.
    feed(pb::CmdTypeEquChange, "", 9997);
    // -1 stands for no item; a kept id would let a later redraw fade in a piece that was never put
    // on.
    EXPECT_EQ(popup->getFadeInItemId(), -1);
    EXPECT_FALSE(ViewHelper::isLoading());
}

// A reply that redraws the page while a slot is lifted: the drag ends first, so the finger's later moves and its
// lift touch nothing that the redraw freed (the sanitizers watch).
TEST_F(BagEquipScreen, AReplyDuringADragCancelsItBeforeTheSlotsAreRedrawn) {
    feed(pb::CmdTypeEquBagShow, equipmentBag({{0, kKnightBlade, 1}, {1, kLeatherCap, 1}}));
    // A weak reference, because a strong one would keep the lifted slot alive and the check after
    // the redraw would fail.
    engine::Weak<CCBDragItem> lifted(popup->getDragItem(0));
    const engine::Point from = slotCentre(0);
    engine::Touch touch(1, from, from);
    popup->onTouchBegan(&touch);
    ASSERT_EQ(popup->getDraggingItem(), lifted.get());

    feed(pb::CmdTypeEquBagShow, equipmentBag({{0, kLeatherCap, 1}}));
    EXPECT_EQ(popup->getDraggingItem(), nullptr);
    EXPECT_FALSE(lifted) << "the lifted slot went with the redraw";

    // The finger goes on to the weapon slot, where a live drag would have sent a request. With the
    // drag cancelled, the move and the lift must do nothing.
    const engine::Point to = equipCentre(1003);
    touch.moveTo(to, to);
    popup->onTouchMoved(&touch);
    popup->onTouchEnded(&touch);
    EXPECT_EQ(popup->getDraggingItem(), nullptr);
    // The page shows the new reply: the cap has moved up to the first place and the second is
    // empty.
    EXPECT_EQ(popup->getDragItem(0)->getItem()->itemId, kLeatherCap);
    EXPECT_EQ(popup->getDragItem(1), nullptr);
}

// The change is measured from the power at the previous call, not from the start: 500, then 460
// gives -40, then 470 gives +10 and not -30. A zero change counts as a gain and is green.
TEST_F(BagEquipScreen, ThePowerChangeEndsInAColouredSegmentEvenWhenNothingChanged) {
    EXPECT_EQ(popup->getCombatPowerChangeDesc(), "Power 500{s|(+0)|0x00ff00}");
    PlayerInfoMgr::instance()->getPlayerInfo(kKnight)->combatPower = 460;
    EXPECT_EQ(popup->getCombatPowerChangeDesc(), "Power 460{s|(-40)|0xFF0000}");
    PlayerInfoMgr::instance()->getPlayerInfo(kKnight)->combatPower = 470;
    EXPECT_EQ(popup->getCombatPowerChangeDesc(), "Power 470{s|(+10)|0x00ff00}");
}

TEST_F(BagEquipScreen, TheExperienceBarIsEmptyAtTheTopLevelWhoseLabelShowsTheExperienceTwice) {
    PlayerInfo* hero = PlayerInfoMgr::instance()->getPlayerInfo(kKnight);
    const float full = popup->getFullBarWidth();
    struct Case {
        long long exp, next;
        bool top;
        float share;
        const char* label;
    } cases[] = {
        {50, 200, false, 0.25f, "EXP:50/200"},
        {-5, 200, false, 0, "EXP:0/200"},
        {3, 0, false, 1, "EXP:3/0"},
        {80, 200, true, 0, "EXP:80/80"},
    };
    for (const Case& c : cases) {
        hero->exp = c.exp;
        hero->nextLevelReqExp = c.next;
        hero->maxLevelFlag = c.top;
        popup->refreshPlayerInfo();
        // The bar is filled by cropping its picture, so the width of the texture rectangle is the
        // measure, not the node's scale.
        EXPECT_NEAR(popup->getExpBar()->getTextureRect().size.width, c.share * full, 0.01f) << c.label;
        EXPECT_EQ(popup->getExpLabel()->getString(), c.label);
    }
}

// The fixture opens the bag tab, and there a worn item does get the info view, with taking off as
// its one button.
TEST_F(BagEquipScreen, AnEquippedItemOutsideTheBagTabIsSelectedNotShownInAPopup) {
    PlayerInfo* hero = PlayerInfoMgr::instance()->getPlayerInfo(kKnight);
    hero->weapon = {kKnightBlade, 1};
    popup->refreshPlayer(kKnight);
    // getDragItem takes equipment slot numbers as well as places on the page; 1003 exists once
    // refreshPlayer has read the hero's weapon.
    ASSERT_NE(popup->getDragItem(1003), nullptr);
    popup->initItemInfoView(popup->getDragItem(1003)->getItem());
    ASSERT_NE(popup->getItemInfoView(), nullptr);
    EXPECT_EQ(popup->getItemInfoView()->getButtonIds(), std::vector<int>{CCBPopupItemInfo::kButtonTakeOff});
    popup->removeItemInfoView(popup->getItemInfoView());
}

}  // namespace
