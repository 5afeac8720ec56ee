/*
 * Connects the battle map view to the server's battle list and to scene changes. Actions arrive in
 * actionDidExecute, which sends network results to handleResponse and the rest, except reconnects,
 * to handleAction. BattleMgr keeps the list that the view is refreshed from.
 */
#include "ccb/battle/BattleMapScene.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "core/Log.h"
#include "loading/GotoBattleScene.h"
#include "loading/GotoVillageScene.h"
#include "modes/classic/BattleMgr.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "town/Village.h"
#include "ui/net/Reply.h"

engine::Ref<BattleMapScene> BattleMapScene::create() {
    auto scene = engine::make<BattleMapScene>();
    // When init fails the Ref drops the half-built scene, and the caller gets null.
    return scene->init() ? scene : nullptr;
}

bool BattleMapScene::init() {
    if (!BaseScene::init()) return false;
    mapView_ = CCBBattleMapView::createView();
    if (mapView_) addChild(mapView_);
    BattleMgr::instance()->requestBattleList();
    return true;
}

void BattleMapScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (action->type == ACTION_NETWORK) {
        if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
        return;
    }
    if (action->type == ACTION_RECONNECT) return armReconnectToast();
    handleAction(action);
}

void BattleMapScene::handleAction(Action* action) {
    // Once a change of scene has begun, further actions are ignored, so two quick taps can't start
    // two loadings.
    if (getHasBeenReplaced()) return;
    if (action->type == ACTION_GOTO_VILLAGE_LOADING) {
        setHasBeenReplaced(true);
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    } else if (action->type == ACTION_BATTLE_MAP_JUMP) {
        setHasBeenReplaced(true);
        Village::instance()->leaveVillage();
        SceneMgr::instance()->gotoScene(GotoBattleScene::create().get());
    }
}

void BattleMapScene::handleResponse(pb::Result* result) {
    handleCommonNetworkResponse(result);
    // Other commands get only the common handling above.
    if (result == nullptr || result->cmd() != pb::CmdTypeBattleClassicShow) return;
    pb::PbClassicBattleList list;
    // If the reply can't be taken, the list and the view stay as they were.
    if (!reply::take(*result, list, "BattleMapScene", reply::Busy::kHide)) return;
    BattleMgr::instance()->handleResponseBattleShow(&list);
    if (mapView_) mapView_->refresh();
    engine::logDebug("CmdTypeBattleClassicShow....");
}
