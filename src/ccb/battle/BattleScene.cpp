/*
 * Runs a classic battle on top of two shared singletons, BattleMgr for the map and its models and
 * BattleCamera for the visible part. The constructor prepares the camera, update advances the view
 * and then the battle, and draw renders through the camera.
 */
#include "ccb/battle/BattleScene.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "ccb/battle/BattleMapScene.h"
#include "ccb/battle/CCBBattleView.h"
#include "modes/classic/BattleCamera.h"
#include "modes/classic/BattleMgr.h"
#include "net/NetworkAction.h"

engine::Ref<BattleScene> BattleScene::create() {
    auto scene = engine::make<BattleScene>();
    return scene->init() ? scene : nullptr;
}

// BattleMgr must know its map before a scene is created, as its size is read here. The camera
// outlives the scene, so position and zoom are set anew for each battle.
BattleScene::BattleScene() {
    BattleCamera& camera = BattleCamera::instance();
    camera.setScreenSize({1066, 640});
    camera.setMapSize({BattleMgr::instance()->getMapWidth(), BattleMgr::instance()->getMapHeight()});
    camera.setX(kStartCameraX);
    camera.setY(kStartCameraY);
    camera.setZ(1.0f);
}

bool BattleScene::init() {
    if (!BaseScene::init()) return false;
    battleView_ = CCBBattleView::createView();
    if (battleView_) addChild(battleView_);
    return true;
}

void BattleScene::update(float dt) {
    BaseScene::update(dt);
    // Stops the battle as soon as the way back to the map has begun.
    if (getHasBeenReplaced()) return;
    if (battleView_) battleView_->updateView(dt);
    BattleMgr::instance()->update(dt);
}

void BattleScene::draw() {
    const BattleCamera& camera = BattleCamera::instance();
    camera.cameraGLBegin();
    BattleMgr::instance()->drawBattleMap(camera.getViewRect());
    // Drawn after the tiles so that the models appear on top of them.
    BattleMgr::instance()->draw();
    camera.cameraGLEnd();
}

void BattleScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (action->type != ACTION_NETWORK) return handleAction(action);
    if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
}

void BattleScene::handleAction(Action* action) {
    if (action->type != ACTION_BATTLE_BACK || getHasBeenReplaced()) return;
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(BattleMapScene::create().get());
}
