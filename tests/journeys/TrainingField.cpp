#include "journeys/TrainingField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/drop/ItemObj.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "story/BattleGuideMgr.h"
#include "ui/view/ViewHelper.h"

namespace trainingfield {

namespace {

using entryscreens::awaitReply;
using townjourney::sentGuideEvent;
using S = BattleGuideMgr;
using picks::battle;
using picks::onScreen;
using picks::tapNode;

constexpr int kFps = 30;
constexpr int kDragTarget = 87, kScreenDragMark = 88, kSecondDragTarget = 89;
// A unit is picked up by its body, some way above its feet.
constexpr float kBodyHeight = 40;

engine::Point bodyOf(const Model* unit) {
    const engine::Point feet = unit->getPosition();
    return onScreen({feet.x, feet.y - kBodyHeight});
}

// Where the tutorial's pointer stands on the screen.
engine::Point pointer() {
    auto* overlay = dynamic_cast<CCBGuideDialog*>(BattleGuideMgr::instance().existingGuideDialog());
    engine::Node* layer = overlay ? overlay->getSpriteLayer() : nullptr;
    if (!layer || !layer->getParent()) return {-1, -1};
    return layer->getParent()->convertToWorldSpace(layer->getPosition());
}

bool awaitState(journey::Driver& driver, int state, int seconds) {
    return driver.await([state] { return BattleGuideMgr::instance().mGuideStep == state; }, kFps * seconds);
}

// Carries the first member from where he stands to the map point, and lets go.
void carry(journey::Driver& driver, engine::Point mapTarget) {
    Model* hero = World::instance()->getMyModel(1);
    ASSERT_NE(hero, nullptr);
    driver.drag(bodyOf(hero), onScreen({mapTarget.x, mapTarget.y - kBodyHeight}), 30);
    driver.step(kFps);
}

}  // namespace

void playByItsPointers(journey::Driver& driver, const std::string& shots) {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    // The first tip waits for a tap anywhere.
    ASSERT_TRUE(awaitState(driver, S::E_GS_INTRO, 20));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "intro.png"));
    driver.tapAt({533, 320});
    driver.step(2);

    // Contact, then the skill: the pointer stands on the first member's portrait.
    ASSERT_TRUE(awaitState(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT, 60));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "skill.png"));
    driver.tapAt(pointer());
    driver.await([&] { return tutorial.mGuideStep != S::E_GS_TOUCH_SKILL_BUTTON_WAIT; }, kFps);
    EXPECT_NE(tutorial.mGuideStep, S::E_GS_TOUCH_SKILL_BUTTON_WAIT) << "the pointer is not on the skill";

    // The first monster falls and drops a coin, which the tip presents; a tap, and the hero walks over it.
    ASSERT_TRUE(awaitState(driver, S::E_GS_ITEM_INTRO, 60));
    ASSERT_NE(tutorial.getItemObj(), nullptr) << "the first monster dropped no coin";
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "coin.png"));
    driver.tapAt({533, 320});
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_WAIT, 60));
    EXPECT_TRUE(sentGuideEvent("Step_014=第一关教程-拾起金币"));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "drag.png"));

    // Dropped far beyond the mark, the hero is put back where he was; at the mark, the step is done.
    const engine::Point start = tutorial.mDragPoint1;
    const engine::Point mark = ChapterObjMgr::instance().getLocation(kDragTarget);
    carry(driver, {mark.x + 320, mark.y});
    EXPECT_EQ(tutorial.mGuideStep, S::E_GS_DRAG_WAIT);
    EXPECT_NEAR(World::instance()->getMyModel(1)->getPosition().x, start.x, 1) << "the wrong drop is put back";
    carry(driver, mark);
    ASSERT_TRUE(awaitState(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2, 10));
    EXPECT_TRUE(sentGuideEvent("Step_015=第一关教程-第一次拖动完成"));

    driver.step(kFps);
    driver.tapAt(pointer());
    driver.await([&] { return tutorial.mGuideStep != S::E_GS_TOUCH_SKILL_BUTTON_WAIT2; }, kFps);
    EXPECT_NE(tutorial.mGuideStep, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2) << "the pointer is not on the skill";

    // The second monster falls; the map is dragged until its left edge reaches the mark, and is then centred on it.
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_SCREEN, 60));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "map.png"));
    const float screenMark = ChapterObjMgr::instance().getLocation(kScreenDragMark).x;
    float farthest = Camera::instance().getX();
    for (int drags = 0; drags < 6 && tutorial.mGuideStep == S::E_GS_DRAG_SCREEN; ++drags) {
        driver.drag({900, 380}, {500, 380}, 10);
        farthest = std::max(farthest, Camera::instance().getX());
        driver.step(10);
    }
    EXPECT_GE(farthest, screenMark);
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_WAIT2, 10));
    EXPECT_TRUE(sentGuideEvent("Step_017=第一关教程-拖动屏幕完成"));
    driver.step(kFps);
    carry(driver, ChapterObjMgr::instance().getLocation(kSecondDragTarget));
    ASSERT_TRUE(awaitState(driver, S::E_GS_NONE, 10));
    EXPECT_TRUE(sentGuideEvent("Step_018=第一关教程-第二次拖动完成"));
    EXPECT_FALSE(World::instance()->getMyModel(1)->attack().noAttack) << "the hero fights on by himself";
    // The hero walks on out of view; his marker at the edge brings the camera after him.
    ASSERT_TRUE(driver.await(
        [&] {
            CCBPlayerLoc* marker = battle(driver)->getGameView()->getPlayerMarker(1);
            return marker && marker->isVisible();
        },
        kFps * 20));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "done.png"));
    tapNode(driver, battle(driver)->getGameView()->getPlayerMarker(1));

    // The last monster is fought without the tutorial: the cards, then the result.
    ASSERT_TRUE(driver.await(
        [&] {
            CCBDropBoxView* draw = picks::cardDraw(driver);
            return draw && draw->isReady() && !draw->getCards().empty();
        },
        kFps * 240));
    driver.step(45);
    tapNode(driver, battle(driver)->getDropBoxView()->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver) && !ViewHelper::isLoading(); }));
}

}  // namespace trainingfield
