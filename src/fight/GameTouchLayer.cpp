/*
 * Splits the battle's touches between two shared handlers, one for units and one for the map, and
 * keeps no touch state itself. The handlers' hasTouched() decides who gets a new touch, while
 * moves and ends are offered to both.
 */
#include "fight/GameTouchLayer.h"

#include "battle/touch/MapTouchHandler.h"
#include "battle/touch/ModelTouchHandler.h"
#include "core/NotificationCenter.h"
#include "story/BattleGuideMgr.h"

namespace {

// The battle tutorial may forbid dragging units or moving the camera; outside it both are allowed.
bool tutorialAllowsDrag() { return BattleGuideMgr::instance().canDragModel(); }

bool tutorialAllowsCamera() { return BattleGuideMgr::instance().canMoveCamera(); }

}  // namespace

engine::Ref<GameTouchLayer> GameTouchLayer::create() {
    engine::Ref<GameTouchLayer> layer(new GameTouchLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);
    return true;
}

void GameTouchLayer::update(float /*dt*/) { ModelTouchHandler::instance().updateTouchedModel(); }

void GameTouchLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // A gesture that already holds the map blocks unit picking, so a second finger put down during
    // a pan cannot start a drag.
    if (!MapTouchHandler::instance().hasTouched() && tutorialAllowsDrag())
        ModelTouchHandler::instance().modelTouchBegan(touches);
    // Asked only after modelTouchBegan(), since that call may just have picked a unit; the map
    // then gets nothing of this touch.
    if (ModelTouchHandler::instance().hasTouched()) return;
    if (tutorialAllowsCamera()) MapTouchHandler::instance().mapTouchesBegan(touches);
}

void GameTouchLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    ModelTouchHandler::instance().modelTouchMoved(touches);
    if (tutorialAllowsCamera()) MapTouchHandler::instance().mapTouchesMoved(touches);
}

void GameTouchLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    ModelTouchHandler::instance().modelTouchEnded(touches);
    // Ends are passed on without asking the tutorial, so a gesture begun before a ban is still
    // released.
    MapTouchHandler::instance().mapTouchesEnded(touches);
    // Posted last, when both handlers have dealt with the end.
    engine::NotificationCenter::instance().post(kModelTouchEnd);
}

void GameTouchLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) { onTouchesEnded(touches); }
