/*
 * Takes the player from the normal town into the union town, running at most one loading step a
 * frame from update. Steps that finish on the spot advance step_ themselves, while the open-union
 * and mission-list steps leave waiting_ set until handleResponse gets the matching reply and its
 * handler calls nextStep. The open-union reply also supplies the city file name that the later
 * city step reads. Each way out, to the union town or back to the normal one, sets the replaced
 * flag first, and no loading work follows once it is set.
 */
#include "loading/GotoUnionScene.h"

#include "app/action/ActionType.h"
#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "loading/GotoVillageScene.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "town/CityFile.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"

engine::Ref<GotoUnionScene> GotoUnionScene::create() {
    auto scene = engine::make<GotoUnionScene>();
    return scene->init() ? scene : nullptr;
}

bool GotoUnionScene::init() {
    if (!BaseScene::init()) return false;
    beginLoading();
    loadingView_ = CCBLoading::createView();
    if (loadingView_) addChild(loadingView_);
    return true;
}

void GotoUnionScene::update(float dt) {
    BaseScene::update(dt);
    // While waiting_ is set no step runs, so a step that sends a request sends it once and not
    // again on each frame.
    if (getHasBeenReplaced() || waiting_) return;
    doLoadingLogic();
    // The mission-list reply raises step_ to 8 (kStepFinish). doLoadingLogic then runs that step,
    // which raises it to 9, and only after that does this test let the town scene open.
    if (step_ < kStepFinish || getHasBeenReplaced()) return;
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(VillageScene::create().get());
}

void GotoUnionScene::actionDidExecute(Action* action) {
    // The type is tested before the cast, since only a network action may be read as a
    // NetworkAction. One that carries no Result is ignored.
    if (action == nullptr || action->type != ACTION_NETWORK) return;
    if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
}

void GotoUnionScene::step(const char* barKey, int percent) {
    if (!loadingView_) return;
    loadingView_->setBarText(Language::instance()->getText(barKey, "loading..."));
    loadingView_->setBarProgress(percent);
}

void GotoUnionScene::doLoadingLogic() {
    switch (step_) {
        case kStepVillageStatus:
            engine::logDebug("set village status");
            setVillageStatus();
            if (loadingView_) loadingView_->setBarProgress(0);
            nextStep();
            break;
        case kStepOpenUnion:
            engine::logDebug("下载帮派村庄数据");
            // Waiting is set before the request is sent, so that it can never overwrite the
            // nextStep of the reply. onOpenUnion makes that call; this case must not.
            wait();
            step("LOADING_INFO_28", 10);
            Network::instance()->requestOpenUnion(UnionMgr::instance()->getEnterUnionId());
            break;
        case kStepMapImage:
            wait();
            step("LOADING_INFO_29", 20);
            Village::instance()->initMapImage();
            engine::logDebug("初始化地图");
            nextStep();
            break;
        case kStepLeader:
            engine::logDebug("初始化角色");
            wait();
            Village::instance()->setMapByBgImage();
            Village::instance()->initTeamPlayer();
            step("LOADING_INFO_30", 40);
            nextStep();
            break;
        case kStepCityData:
            engine::logDebug("读取本地数据");
            wait();
            // readUnionData calls nextStep itself; a second call here would skip the NPC step.
            readUnionData();
            step("LOADING_INFO_31", 50);
            break;
        case kStepNpcs:
            engine::logDebug("初始化npc");
            wait();
            NpcMgr::instance()->reloadVillageNpc();
            step("LOADING_INFO_32", 60);
            nextStep();
            break;
        case kStepPlacement:
            engine::logDebug("refreshPlayerStatu");
            refreshPlayerStatu();
            if (loadingView_) loadingView_->setBarProgress(80);
            nextStep();
            break;
        case kStepMissions:
            wait();
            Network::instance()->getCurMissionList();
            step("LOADING_INFO_32", 95);
            engine::logDebug("下载玩家任务数据");
            break;
        case kStepFinish:
            engine::logDebug("完成");
            wait();
            if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->initDefaultData();
            Village::instance()->initUnlockedUIArray();
            step("LOADING_INFO_34", 100);
            nextStep();
            break;
        default:
            break;
    }
}

// The old town's model is released before the cap and the type are set for the new one. The cap
// follows the normal town's rule, under which an unknown setting hands back the current cap and so
// changes nothing.
void GotoUnionScene::setVillageStatus() {
    Village* village = Village::instance();
    village->releaseVillage();
    const int setting = SettingMgr::instance()->mShowOtherPlayer;
    engine::logDebug("======statu = %d", setting);
    village->setMaxNpcCount(
        GotoVillageScene::otherPlayerCap(setting, Village::getDefaultMaxNpcCount(), village->getMaxNpcCount()));
    village->setVillageType(kUnionVillage);
}

// Relies on the leader, city and NPC steps having run before it. The models are sorted last, once
// the leader's position and the players' status are settled.
void GotoUnionScene::refreshPlayerStatu() {
    Village* village = Village::instance();
    village->setEnterType(0);
    if (VillagePlayer* leader = village->getTeamLeader()) leader->resetPosition();
    village->refreshPlayerStatus();
    village->sortAllModel();
}

void GotoUnionScene::readUnionData() {
    // The name was stored by onOpenUnion. If no city is read, the parse is skipped and the loading
    // still advances. The pointer is to the local city and is valid only during this call.
    if (const auto city = readCityFile(unionFileName_)) Village::instance()->parseFromData(&*city);
    nextStep();
}

void GotoUnionScene::handleResponse(pb::Result* result) {
    if (result == nullptr) return;
    handleCommonNetworkResponse(result);
    // The common handling may already have replaced this scene; going on would switch scenes a
    // second time or advance a loading that has ended.
    if (getHasBeenReplaced()) return;
    switch (result->cmd()) {
        case pb::CmdTypeOpenUnion:
            if (result->code() != pb::CODE_SUCCESS) return backToTown(*result);
            onOpenUnion(*result);
            break;
        case pb::CmdTypePlayerMissionList:
            if (result->code() != pb::CODE_SUCCESS) return backToTown(*result);
            onMissionList(*result);
            break;
        default:
            break;
    }
}

void GotoUnionScene::onReconnected() {
    BaseScene::onReconnected();
    // Only a step that waits for a reply is affected by a reconnect; the local steps simply carry
    // on with the next frame.
    if (!waiting_ || getHasBeenReplaced()) return;
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}

// The village id still names the town the player came from: it changes only with an accepted open-union reply.
void GotoUnionScene::backToTown(const pb::Result& result) {
    engine::log("GotoUnionScene cmd = %d refused, code = %d", result.cmd(), result.code());
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    // The refusal is toasted on the town loading that replaces this scene.
    reply::accepted(result);
}

// Takes the union city's data from the reply. info refers into the local city message, so it must
// not be used after this function returns. The union id passed to UnionCityData is read after
// UserData has been refreshed from the same reply.
void GotoUnionScene::onOpenUnion(const pb::Result& result) {
    pb::PbUnionCity city;
    protocol::parsePartial(city, result.obj());
    const pb::PbPlayerCityInfo& info = city.playercityinfo();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader())
        leader->refreshAllMissionListWithArray(info.mission());
    UserData::instance()->refreshDataGotoVillage(&info);
    UnionMgr::instance()->setCurUnionData(engine::make<UnionCityData>(&city, UserData::instance()->getUnionId()).get());
    engine::logDebug("======== cityID = %d", info.cityid());
    Village::instance()->setVillageId(info.cityid());
    unionFileName_ = info.cityfilename();
    // Ends the wait of kStepOpenUnion and goes on to kStepMapImage; unionFileName_ is thus set
    // well before kStepCityData reads it.
    nextStep();
}

void GotoUnionScene::onMissionList(const pb::Result& result) {
    pb::PbMissionList list;
    protocol::parsePartial(list, result.obj());
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshReceiveMissionList(&list);
    Village::instance()->refreshAllNpcStatus();
    // Moves step_ from 7 to 8 and ends the wait, so the log below prints the new step.
    nextStep();
    engine::logDebug("set next step of CmdTypePlayerMissionList %d", step_);
}
