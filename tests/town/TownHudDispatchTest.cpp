#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/village/CCBVillage.h"
#include "scene/Layer.h"

namespace {

struct Posted {
    int type;
    int first;
    int second;
    int guideStep;
    bool operator==(const Posted&) const = default;
};

std::vector<Posted> takePosted() {
    std::vector<Posted> posted;
    while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction()) {
        posted.push_back({action->type, action->iParam1, action->iParam2, action->iParam7});
    }
    return posted;
}

engine::Ref<CCBVillage> makeHud() {
    auto hud = engine::make<CCBVillage>();
    EXPECT_TRUE(hud->init());
    hud->onLoadCompleted();
    takePosted();
    return hud;
}

// Outside the tutorial, every button that opens a town-scene screen posts exactly one action of its type.
TEST(TownHudDispatch, ScreenButtonsPostTheirActionWithItsArguments) {
    auto hud = makeHud();
    struct Case {
        int tag;
        Posted posted;
    };
    const Case cases[] = {
        {CCBVillage::TAG_PLAYER, {ACTION_OPEN_CHARACTER_VIEW, 0, 1, -1}},
        {CCBVillage::TAG_BAG, {ACTION_OPEN_BAG, -1, -1, -1}},
        {CCBVillage::TAG_TEAM, {ACTION_OPEN_TEAM_SELECT, 0, -1, -1}},
        {CCBVillage::TAG_EQUIPMENT, {ACTION_OPEN_EQUIPMENT, -1, -1, -1}},
        {CCBVillage::TAG_SKILLS, {ACTION_OPEN_SKILLS, -1, -1, -1}},
        {CCBVillage::TAG_DAILY_REWARDS, {ACTION_OPEN_DAILY_REWARDS, -1, -1, -1}},
        {CCBVillage::TAG_DAILY_REWARDS_2, {ACTION_OPEN_DAILY_REWARDS, -1, -1, -1}},
        {CCBVillage::TAG_PUB, {ACTION_OPEN_PUB, -1, -1, -1}},
        {CCBVillage::TAG_DRAW, {ACTION_OPEN_FRAGMENT_DRAW, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        hud->handleActionByTag(c.tag);
        EXPECT_EQ(takePosted(), std::vector<Posted>{c.posted}) << "tag " << c.tag;
    }
}

// Buttons that open a HUD popup, send a request or toast post nothing to the town scene.
TEST(TownHudDispatch, OtherButtonsAndUnknownTagsPostNothing) {
    auto hud = makeHud();
    const int tags[] = {CCBVillage::TAG_SETTINGS,
                        CCBVillage::TAG_TIPS,
                        CCBVillage::TAG_VIP,
                        CCBVillage::TAG_CHECK_IN,
                        CCBVillage::TAG_LEVEL_PACK,
                        7,
                        23,
                        999};
    for (int tag : tags) {
        hud->handleActionByTag(tag);
        EXPECT_TRUE(takePosted().empty()) << "tag " << tag;
    }
}

// Opening hides the HUD, closing any popup shows it again, and the VIP entry only toasts and shows the HUD.
TEST(TownHudDispatch, ClosingAndOpeningSetTheHidingState) {
    auto hud = makeHud();
    EXPECT_FALSE(hud->getIsHidingAll());
    hud->closeView(nullptr);
    EXPECT_TRUE(hud->getIsHidingAll());
    auto popup = engine::make<engine::Layer>();
    hud->closeView(popup.get());
    EXPECT_FALSE(hud->getIsHidingAll());
    hud->setAllMenuHide(true);
    EXPECT_TRUE(hud->getIsHidingAll());
    hud->openVipView();
    EXPECT_FALSE(hud->getIsHidingAll());
    hud->setAllMenuHide(true);
    hud->handleActionByTag(CCBVillage::TAG_MISSION);  // ignored while hidden
    EXPECT_TRUE(takePosted().empty());
    EXPECT_TRUE(hud->getIsHidingAll());
}

// The map layer is the HUD's first child, a full design screen at the origin.
TEST(TownHudDispatch, TheMapLayerIsTheFirstChild) {
    auto hud = makeHud();
    ASSERT_NE(hud->getMapLayer(), nullptr);
    ASSERT_FALSE(hud->getChildren().empty());
    EXPECT_EQ(hud->getChildren().front(), hud->getMapLayer());
    EXPECT_FLOAT_EQ(hud->getMapLayer()->getContentSize().width, 1066);
    EXPECT_FLOAT_EQ(hud->getMapLayer()->getContentSize().height, 640);
}

}  // namespace
