/*
 * Puts the world map view into a scene and drives its guide check and its update by hand on each
 * frame.
 */
#include "ccb/village/WorldMapScene.h"

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "ccb/village/WorldMapView.h"

engine::Ref<WorldMapScene> WorldMapScene::create() {
    auto scene = engine::make<WorldMapScene>();
    return scene->init() ? scene : nullptr;
}

bool WorldMapScene::init() {
    if (!BaseScene::init()) return false;
    engine::Ref<WorldMapView> view = WorldMapView::create();
    if (!view) return false;
    mapView_ = view.get();
    addChild(view);
    return true;
}

void WorldMapScene::update(float dt) {
    BaseScene::update(dt);
    // Tested after the base update, so a scene replaced during it no longer starts the guide or
    // moves the leader.
    if (getHasBeenReplaced() || mapView_ == nullptr) return;
    mapView_->startGuide();
    mapView_->update(dt);
}

void WorldMapScene::actionDidExecute(Action* action) {
    if (action != nullptr && action->type == ACTION_RECONNECT) armReconnectToast();
}
