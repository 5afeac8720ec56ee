/*
 * Prepares a classic battle with a step counter that update() advances, where kStepWait is the one
 * step that only a reply can end. handleResponse() filters the replies, and onBattleKey() hands
 * the battle data to BattleMgr and keeps the map file's name for the map step. Failures go through
 * exitWithException(), which only marks the scene as leaving and posts an action; handleAction()
 * changes the scene when that action arrives.
 */
#include "loading/GotoBattleScene.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "ccb/battle/BattleScene.h"
#include "ccb/loading/CCBLoading.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "loading/GotoVillageScene.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattlePlayer.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "town/Village.h"
#include "ui/net/Reply.h"

engine::Ref<GotoBattleScene> GotoBattleScene::create() {
    auto scene = engine::make<GotoBattleScene>();
    return scene->init() ? scene : nullptr;
}

GotoBattleScene::GotoBattleScene() = default;
GotoBattleScene::~GotoBattleScene() = default;

bool GotoBattleScene::init() {
    if (!BaseScene::init()) return false;
    loadingView_ = CCBLoading::createView();
    if (loadingView_) addChild(loadingView_);
    return true;
}

void GotoBattleScene::update(float dt) {
    BaseScene::update(dt);
    // The base update can deliver the action that leaves for the town, so the flag is read after
    // it.
    if (getHasBeenReplaced()) return;
    const int percent = doLoadingLogic();
    if (loadingView_) loadingView_->setBarProgress(percent);
    // kStepPlayers raises step_ from 4 to 5, so the battle scene opens in the same frame.
    if (step_ <= kStepPlayers) return;
    BattleMgr::instance()->setLastMapdId(BattleMgr::instance()->getCurMapId());
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(BattleScene::create().get());
}

int GotoBattleScene::doLoadingLogic() {
    // Once on the way back to the town nothing more is loaded.
    if (leaving_) return kRequestPercent;
    BattleMgr* battle = BattleMgr::instance();
    switch (step_) {
        case kStepRequest:
            // A battle to be resumed is asked for with a restore request, any other with a start
            // request for the current map.
            if (battle->shouldRestoreBattle())
                battle->requestBattleRestore(battle->isCurBattleCanRestore());
            else
                battle->requestBattleStart(battle->getCurMapId());
            // Comes after the request, whose arguments are read from the battle manager's present
            // state.
            battle->leaveBattle();
            // The counter has to stand at kStepWait when the reply comes, because handleResponse()
            // drops it in any other step.
            setNextStep();
            return kRequestPercent;
        case kStepWait:
            // Does not advance: onBattleKey() or an exit ends this step.
            return kRequestPercent;
        case kStepMap:
            initializeBattleMapData();
            return kMapPercent;
        case kStepModels:
            battle->initializeBattleModel();
            setNextStep();
            return kFullPercent;
        case kStepPlayers:
            initializePlayers();
            setNextStep();
            return kFullPercent;
        default:
            return 0;
    }
}

void GotoBattleScene::initializeBattleMapData() {
    BattleMgr* battle = BattleMgr::instance();
    // A map that cannot be read would leave a battle without tiles: back to the town instead.
    if (!battle->initializeMapData(mapData_)) {
        engine::log("the map file %s of battle %d cannot be read", mapData_.c_str(), battle->getCurMapId());
        // step_ stays at kStepMap, and leaving_ keeps the next frames from trying the same file
        // again.
        exitWithException();
        return;
    }
    battle->initBattleMap();
    battle->printAllNpc();
    setNextStep();
}

void GotoBattleScene::initializePlayers() {
    BattleMgr* battle = BattleMgr::instance();
    battle->initBattlePlayer();
    BattlePlayer* leader = battle->getTeamLeader();
    if (!leader) return;
    const engine::Point first = leader->getLastRouteStep();
    // A -1 in either coordinate means there is no route step to start from: (5, -1) leaves the
    // leader where initBattlePlayer() put it, while (5, 7) is turned from a tile into a map point
    // and applied.
    if (first.x != -1 && first.y != -1) leader->setPosition(battle->tileToMapPoint(first));
}

void GotoBattleScene::onReconnected() {
    BaseScene::onReconnected();
    // Past kStepWait the battle data is already here, so a reconnect does not disturb the loading.
    // The leaving_ test avoids posting the exit twice.
    if (step_ == kStepWait && !leaving_ && !getHasBeenReplaced()) exitWithException();
}

void GotoBattleScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (action->type != ACTION_NETWORK) return handleAction(action);
    if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
}

void GotoBattleScene::handleAction(Action* action) {
    // Acts on the action whoever posted it, but only once, as the replaced flag turns a second one
    // away.
    if (action->type != ACTION_GOTO_VILLAGE_LOADING || getHasBeenReplaced()) return;
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}

void GotoBattleScene::handleResponse(pb::Result* result) {
    // Runs for every reply, before the tests below pick out the two that belong to this loading.
    handleCommonNetworkResponse(result);
    // The shared handling has gone to the title: nothing of the battle is left to do.
    if (result == nullptr || result->code() == pb::CODE_AUTH_FAILED) return;
    if (result->cmd() != pb::CmdTypeBattleClassicStart && result->cmd() != pb::CmdTypeBattleClassicRestore) return;
    // A late or repeated reply must not advance the counter again or swap the battle data under
    // the later steps.
    if (step_ != kStepWait || leaving_) return;
    if (!reply::accepted(*result)) {
        engine::log("code=%d : %s", result->code(), result->msg().c_str());
        exitWithException();
        return;
    }
    onBattleKey(*result);
}

void GotoBattleScene::onBattleKey(const pb::Result& result) {
    pb::PbClassicBattleKey key;
    // An unreadable payload leaves before anything has been handed to the battle manager.
    if (!reply::parse(result, key, "GotoBattleScene")) return exitWithException();
    if (key.has_fog())
        engine::logDebug("handleFogWithNSData fog...... length =%ld", static_cast<long>(key.fog().size()));
    else
        engine::logDebug("handleFogWithNSData fog......");
    if (!key.has_road()) engine::logDebug("handleFogWithNSData road......");
    const pb::PbBattleClassicCase battleCase = key.battleclassiccase();
    std::vector<pb::PbPlayerInfos> players;
    // The list ends up with one entry or none, and an empty list is passed on as it is.
    if (battleCase.has_playerinfos())
        players.push_back(battleCase.playerinfos());
    else
        engine::logDebug("====== playerinfos is nULL");
    BattleMgr* battle = BattleMgr::instance();
    battle->handleResponseBattleStart(battleCase.battleclassicdata(), players);
    mapData_ = key.mapdata();
    setNextStep();
    // Only a fresh start is reported as a begun mission, not a restored battle. Map 12 is reported
    // as battle_12.
    if (result.cmd() == pb::CmdTypeBattleClassicStart && battle->getNeedUploadAnalytics()) {
        const std::string mission = "battle_" + std::to_string(battle->getCurMapId());
        engine::logDebug("上传单人战役开始数据：%s", mission.c_str());
        host::AnalyticsMission::onBegin(mission.c_str());
    }
}

void GotoBattleScene::exitWithException() {
    // From here on no step runs and no battle reply is taken, which covers the time until the
    // posted action comes back to handleAction().
    leaving_ = true;
    Village::instance()->setVillageId(UserData::instance()->status().lastCityId);
    BattleMgr::instance()->leaveBattle();
    ActionManager::instance()->addAction(ACTION_GOTO_VILLAGE_LOADING);
}
