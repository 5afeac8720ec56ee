/*
 * Tests four smaller views around equipment: the worn item's icon, the change animation, the
 * exchange view and the where-to-find popup. Each is created, given its data and read back through
 * its getters, with frames stepped where time matters. The tutorial manager is shared by the whole
 * process and affects two of the views, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "battle/unit/ModelSprite.h"
#include "ccb/CharacterScreens.h"
#include "ccb/equip/CCBEquipItemIcon.h"
#include "ccb/equip/CCBPopupChangeEquipAni.h"
#include "ccb/equip/CCBPopupEquipExchangeView.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "input/Touch.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;

constexpr int kKnight = 1;

class BagEquipViews : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{kKnight, 10, 1, 500}});
    }
    // Done here and not at the end of the tests, because a failed assertion leaves a test early
    // and a running tutorial step would change how the next one's views react to touches.
    void TearDown() override {
        GuideMgr::instance().stopGuide();
        GuideMgr::instance().mNextStep = GUIDE_STEP_NONE;
        driver.step(1);
        Roster::TearDown();
    }
};

TEST_F(BagEquipViews, TheWornItemIconShowsACountOnlyFromTwo) {
    for (int count : {1, 3}) {
        engine::Ref<Item> item = Item::createItem(7001, 1);
        ASSERT_NE(item, nullptr);
        item->count = count;
        item->slot = 1019;
        engine::Ref<CCBEquipItemIcon> icon = CCBEquipItemIcon::createView();
        ASSERT_NE(icon, nullptr);
        // With a count of 1 the label must keep the text it was built with, whatever that is, so
        // it is read before the item is set.
        const std::string before = icon->getCountLabel()->getString();
        icon->initWithItem(item.get());
        EXPECT_EQ(icon->getCountLabel()->getString(), count >= 2 ? "3" : before) << count;
        // The worn slot number 1019 maps to view index 11, whatever the count.
        EXPECT_EQ(icon->getViewIndex(), 11);
    }
}

// The old look shows for the first second of the effect; once it has played the new look poses and the back
// button grows in from a tenth of its size. Back starts the waiting tutorial step.
TEST_F(BagEquipViews, TheChangeAnimationHidesTheOldLookThenShowsTheNewWithTheBackButton) {
    engine::Ref<CCBPopupChangeEquipAni> popup = CCBPopupChangeEquipAni::createView();
    ASSERT_NE(popup, nullptr);
    stage.scene->addChild(popup.get());
    const Icon before = ModelSprite::getDefaultIconByJob(kKnight, 0);
    // The two looks differ in the helmet alone, so the helmet read at the end tells which look the
    // model wears.
    Icon after = before;
    after.helmet = 1300;
    popup->initWithIcon(kKnight, before, after);
    ASSERT_NE(popup->getEffect(), nullptr);
    EXPECT_FALSE(popup->getBackButton()->isVisible());
    driver.step(15);
    EXPECT_TRUE(popup->getModel()->getVisible());
    // The wait is bounded, so a stalled effect fails the test instead of hanging it. The further
    // step lets the popup act on the elapsed time before its state is read.
    driver.await([&] { return popup->getElapsed() >= CCBPopupChangeEquipAni::kOldLookSeconds; }, 60);
    driver.step(1);
    ASSERT_TRUE(popup->isChecking()) << "the sample's effect outlasts the first second";
    EXPECT_FALSE(popup->getModel()->getVisible());
    ASSERT_TRUE(driver.await([&] { return !popup->isChecking(); }, 120));
    EXPECT_TRUE(popup->getBackButton()->isVisible());
    // The button has just appeared and is still growing, so its scale is below 1 here and exactly
    // 1 after 30 more frames.
    EXPECT_LT(popup->getBackButton()->getScale(), 1.0f);
    EXPECT_TRUE(popup->getModel()->getVisible());
    EXPECT_EQ(popup->getModel()->getCurrentAnimationID(), CCBPopupChangeEquipAni::kPoseAnimation);
    driver.step(30);
    EXPECT_FLOAT_EQ(popup->getBackButton()->getScale(), 1.0f);
    EXPECT_EQ(popup->getModel()->getHelmet(), 1300);

    // Going back moves the waiting step into the current one: mNextStep is cleared and mGuideStep
    // takes its value.
    GuideMgr::instance().mNextStep = GUIDE_STEP_EQUIP_CLOSE;
    popup->onClickBack(nullptr, 0);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(GuideMgr::instance().mNextStep, GUIDE_STEP_NONE);
    EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_EQUIP_CLOSE);
}

TEST_F(BagEquipViews, TheExchangeViewOnlyLaysOutItsTexts) {
    engine::Ref<CCBPopupEquipExchangeView> view = CCBPopupEquipExchangeView::createView();
    ASSERT_NE(view, nullptr);
    stage.scene->addChild(view.get());
    EXPECT_EQ(view->getGemRateLabel()->getString(), "Gem rate 99%");
    EXPECT_EQ(view->getGoldRateLabel()->getString(), "Coin rate 99%");
    // None of the three handlers takes the view off the scene, so the test removes it itself.
    view->exchangeUseGem(nullptr, 0);
    view->exchangeUseGold(nullptr, 0);
    view->actionBack(nullptr, 0);
    driver.step(2);
    EXPECT_EQ(view->getParent(), stage.scene.get());
    view->removeFromParent();
}

// The two lists may differ in length on purpose, to imitate a server that sends fewer flags than
// sections.
pb::PbItemStatus status(int num, int total, std::initializer_list<int> sections, std::initializer_list<bool> open) {
    pb::PbItemStatus s;
    s.set_itemid(7101);
    s.set_num(num);
    s.set_total(total);
    for (int section : sections) s.add_sectionids(section);
    for (bool o : open) s.add_sectionstatus(o);
    return s;
}

// The sections' buttons: one per known section, hidden past the list and for a section the chapter table lacks,
// enabled only where the server says the section is open (a flag it left out counts as closed).
TEST_F(BagEquipViews, TheWhereToFindButtonsFollowTheSectionsAndTheirFlags) {
    struct Case {
        pb::PbItemStatus status;
        bool shown[3];
        bool enabled[3];
        const char* count;
        engine::Color3B colour;
    } cases[] = {
        {status(3, 5, {101}, {true}), {true, false, false}, {true, false, false}, "3/5", {255, 0, 0}},
        {status(5, 5, {101, 102, 103}, {true}), {true, true, true}, {true, false, false}, "5/5", {0, 255, 0}},
        {status(6, 5, {101, 999999, 102}, {false, true, true}),
         {true, false, true},
         {false, true, true},
         "6/5",
         {0, 255, 0}},
    };
    for (const Case& c : cases) {
        engine::Ref<CCBPopupFindItem> popup = CCBPopupFindItem::createView();
        ASSERT_NE(popup, nullptr);
        popup->initWith(c.status);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(popup->getButton(k)->isVisible(), c.shown[k]) << c.count << " button " << k;
            // A hidden button's enabled state is left unchecked, since the player cannot press it.
            if (c.shown[k]) {
                EXPECT_EQ(popup->getButton(k)->isEnabled(), c.enabled[k]) << c.count << " button " << k;
            }
        }
        EXPECT_EQ(popup->getCountLabel()->getString(), c.count);
        EXPECT_EQ(popup->getCountLabel()->getColor(), c.colour) << c.count;
    }
}

TEST_F(BagEquipViews, TheWhereToFindPopupStaysOpenOnATouchDuringATutorialStep) {
    engine::Ref<CCBPopupFindItem> popup = CCBPopupFindItem::createView();
    ASSERT_NE(popup, nullptr);
    popup->initWith(status(1, 2, {101}, {true}));
    stage.scene->addChild(popup.get());
    driver.step(1);
    GuideMgr::instance().startGuide(GUIDE_STEP_UPGRADE_MATERIAL);
    engine::Touch touch(1, {20, 20}, {20, 20});
    // The touch is claimed in both cases, so the return value does not tell them apart; whether
    // the popup still has a parent does. The local reference keeps it alive for the last check.
    EXPECT_TRUE(popup->onTouchBegan(&touch));
    EXPECT_EQ(popup->getParent(), stage.scene.get());
    GuideMgr::instance().stopGuide();
    EXPECT_TRUE(popup->onTouchBegan(&touch));
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
