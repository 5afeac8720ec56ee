/*
 * Loads a normal town behind a progress bar, one step a frame, and then opens the town scene.
 * step_ says what runs next and waiting_ holds it back while a server reply is due; the roster,
 * city and mission steps send their requests through askForStepReply, and handleResponse lets the
 * loading go on. The same function repeats the request after a reconnect, which is why it chooses
 * the request from step_ alone. The city reply gives the file name that the city step reads, so
 * that step runs only after the reply. A refused reply ends the loading at the title scene.
 */
#include "loading/GotoVillageScene.h"

#include "app/action/ActionType.h"
#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "battle/world/World.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "entry/TitleScene.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/SocketManager.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "town/CityFile.h"
#include "town/NpcMgr.h"
#include "town/TableLoadSteps.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"

engine::Ref<GotoVillageScene> GotoVillageScene::create() {
    auto scene = engine::make<GotoVillageScene>();
    return scene->init() ? scene : nullptr;
}

// The step state is set here, before init builds the view, so init has only the table counter left
// to reset.
GotoVillageScene::GotoVillageScene() {
    GameMusic::instance()->pause();
    beginLoading();
    World::instance()->setIsVillageBtnAni(true);
}

bool GotoVillageScene::init() {
    if (!BaseScene::init()) return false;
    loadingView_ = CCBLoading::createView();
    if (loadingView_) addChild(loadingView_);
    setBarText("LOADING_INFO_22");
    setProgress(0);
    tableStep_ = 0;
    return true;
}

void GotoVillageScene::setProgress(int percent) {
    if (loadingView_) loadingView_->setBarProgress(percent);
}

void GotoVillageScene::setBarText(const char* key) {
    if (loadingView_) loadingView_->setBarText(Language::instance()->getText(key, "loading..."));
}

void GotoVillageScene::update(float dt) {
    BaseScene::update(dt);
    if (getHasBeenReplaced()) return;
    if (!waiting_) doLoadingLogic();
    // Tested on waiting frames too, which does no harm: step_ passes 10 only when the finish step
    // itself has run and raised it to 11.
    if (step_ <= kStepFinish) return;
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(VillageScene::create().get());
}

void GotoVillageScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (action->type == ACTION_RECONNECT) armReconnectToast();
    if (action->type != ACTION_NETWORK) return;
    // A frame that did not decipher has no Result: nothing to act on.
    if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
}

// Static and free of scene state, so that the union loading can use the same rule. Half is cut
// down to a whole number: a default of 15 gives 7.
int GotoVillageScene::otherPlayerCap(int setting, int defaultCap, int currentCap) {
    switch (setting) {
        case SettingMgr::kShowNone:
            return 0;
        case SettingMgr::kShowHalf:
            return static_cast<int>(defaultCap * 0.5);
        case SettingMgr::kShowMost:
            return defaultCap;
        default:
            engine::log("设置显示其他玩家数错误：statu = %d", setting);
            // Returning the current cap means that the caller's setMaxNpcCount leaves the crowd as
            // it was.
            return currentCap;
    }
}

void GotoVillageScene::applyShowOtherPlayer() {
    const int setting = SettingMgr::instance()->mShowOtherPlayer;
    engine::logDebug("000000000 status=%d", setting);
    Village* village = Village::instance();
    village->setMaxNpcCount(otherPlayerCap(setting, Village::getDefaultMaxNpcCount(), village->getMaxNpcCount()));
    village->setVillageType(kNormalVillage);
}

// Loads one table group and counts it in tableStep_, from which the bar's percentage is taken.
// When the tables are still good it jumps to kTablesDone instead, so the caller leaves the table
// step in the same frame.
void GotoVillageScene::readFileWithStep(int group) {
    if (!Village::instance()->getNeedReloadTable()) {
        engine::logDebug("GotoVillageScene::readFileWithStep no need to read csv file !!");
        tableStep_ = kTablesDone;
        return;
    }
    // A group outside the range is neither run nor counted.
    if (group >= TableLoadSteps::kStepCount) return;
    TableLoadSteps::run(group);
    ++tableStep_;
    setProgress(TableLoadSteps::progressPercent(tableStep_));
}

void GotoVillageScene::doLoadingLogic() {
    engine::logDebug("doLoadingLogic step=%d", step_);
    switch (step_) {
        case kStepShowSetting:
            applyShowOtherPlayer();
            nextStep();
            break;
        case kStepTables:
            // This case runs once for each table group, so the release is repeated on each of
            // those frames.
            Village::instance()->releaseVillage();
            setProgress(TableLoadSteps::kFirstPercent);
            readFileWithStep(tableStep_);
            // The reload flag is cleared only after the last group. A loading that ends earlier
            // leaves it set, and the next scene, whose counter starts at 0, reads the tables from
            // the first group.
            if (tableStep_ >= kTablesDone) {
                Village::instance()->setNeedReloadTable(false);
                nextStep();
            }
            break;
        case kStepMapImage:
            engine::logDebug("初始化地图");
            setBarText("LOADING_INFO_29");
            Village::instance()->initMapImage();
            setProgress(kMapImagePercent);
            nextStep();
            break;
        case kStepRoster:
            setProgress(kRosterPercent);
            // The roster is rebuilt and requested only when it is marked for it. Otherwise the
            // step ends at once, without a request. The mark is cleared before the reply arrives,
            // so a lost reply is made up for by onReconnected and not by running this step again.
            if (PlayerInfoMgr* roster = PlayerInfoMgr::instance(); roster->needsRebuild()) {
                roster->createNewPlayerInfo();
                roster->initDefaultInfoForlockedPlayer();
                roster->setNeedsRebuild(false);
                askForStepReply();
                engine::logDebug("updateAllPlayer");
                wait();
            } else {
                nextStep();
            }
            break;
        case kStepLeader:
            engine::logDebug("+++++++ step 44444");
            engine::logDebug("初始化角色");
            // Uses the map image that kStepMapImage prepared, so the two steps must keep their
            // order.
            Village::instance()->setMapByBgImage();
            setBarText("LOADING_INFO_30");
            Village::instance()->initTeamPlayer();
            setProgress(kLeaderPercent);
            nextStep();
            break;
        case kStepOpenCity: {
            engine::logDebug("下载村庄任务数据");
            setBarText("LOADING_INFO_35");
            engine::logDebug("openCity %d", Village::instance()->getVillageId());
            setProgress(kLeaderPercent);
            // The step is advanced before the request is sent, because askForStepReply sends
            // openCity under kStepCityData. wait must come after nextStep, which clears waiting_.
            // The scene then waits at step 6, and a reconnect finds the right request to repeat.
            nextStep();
            askForStepReply();
            wait();
            break;
        }
        case kStepCityData:
            engine::logDebug("读取本地数据");
            setBarText("LOADING_INFO_31");
            setProgress(kCityDataPercent);
            // Reached only once onOpenCity has cleared waiting_, so cityFileName_ is already set.
            readCityData();
            break;
        case kStepNpcs:
            engine::logDebug("初始化npc");
            setBarText("LOADING_INFO_32");
            NpcMgr::instance()->reloadVillageNpc();
            nextStep();
            break;
        case kStepPlacement:
            // The leader is put in place before the pet is set up and the statuses are refreshed;
            // sorting comes last, when the models have their positions.
            if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->resetPosition();
            Village::instance()->initTeamPet();
            Village::instance()->refreshPlayerStatus();
            Village::instance()->sortAllModel();
            engine::logDebug("refreshPlayerStatu");
            nextStep();
            break;
        case kStepMissions:
            setBarText("LOADING_INFO_33");
            askForStepReply();
            wait();
            engine::logDebug("下载玩家任务数据");
            break;
        case kStepFinish:
            setBarText("LOADING_INFO_34");
            if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->initDefaultData();
            Village::instance()->initUnlockedUIArray();
            engine::logDebug("完成");
            nextStep();
            break;
        default:
            break;
    }
}

void GotoVillageScene::readCityData() {
    // Without a readable city the parse is skipped and the loading still moves on. The pointer
    // passed is valid only while the local city lives.
    if (const auto city = readCityFile(cityFileName_)) Village::instance()->parseFromData(&*city);
    nextStep();
}

void GotoVillageScene::askForStepReply() {
    // The count is taken before the request is queued, so that any later drop shows up as a
    // difference. A repeated request takes a new count, which makes a second reconnect work like
    // the first.
    dropsWhenAsked_ = SocketManager::instance()->queueDrops();
    switch (step_) {
        case kStepRoster:
            Network::instance()->updateAllPlayer();
            break;
        // Waiting at this step means that the city reply is due, as kStepOpenCity has already
        // moved on.
        case kStepCityData:
            Network::instance()->openCity(Village::instance()->getVillageId());
            break;
        case kStepMissions:
            Network::instance()->getCurMissionList();
            break;
        default:
            break;
    }
}

void GotoVillageScene::onReconnected() {
    BaseScene::onReconnected();
    // Compares the drop count with the one noted at the request. If it was 4 then and is 4 now,
    // the request survived and asking again would bring two replies; if it is 5, the queue was
    // dropped and the step asks again.
    if (getHasBeenReplaced() || !waiting_) return;
    // A request queued during the tries went out on the new connection; its reply is still to come.
    if (SocketManager::instance()->queueDrops() == dropsWhenAsked_) return;
    engine::logDebug("GotoVillageScene asks again for step %d after the reconnect", step_);
    askForStepReply();
}

void GotoVillageScene::handleResponse(pb::Result* result) {
    if (result == nullptr) return;
    handleCommonNetworkResponse(result);
    // The common handling may have replaced the scene already; a second switch must not follow.
    if (getHasBeenReplaced()) return;
    if (result->code() != pb::CODE_SUCCESS) {
        engine::log("cmd = %d, msg=%s, code = %d", result->cmd(), result->msg().c_str(), result->code());
        // The flag is set before the switch so that update runs no further step. Control then goes
        // on to the test below, which returns for this refused reply.
        setHasBeenReplaced(true);
        gotoTitleScene();
    }
    // A refusal is toasted once the title is on its way, so that the toast goes with the title rather than with
    // this scene.
    if (!reply::accepted(*result)) return;
    engine::logDebug("GotoVillageScene cmd = %d", result->cmd());
    switch (result->cmd()) {
        case pb::CmdTypeOpenCity:
            onOpenCity(*result);
            break;
        case pb::CmdTypePlayerMissionList:
            onMissionList(*result);
            break;
        case pb::CmdTypePlayerCharacterStatus:
            // The same message at another step must not advance the loading, as it would skip
            // whatever that step still has to do.
            if (step_ == kStepRoster) nextStep();
            break;
        default:
            break;
    }
}

void GotoVillageScene::onOpenCity(const pb::Result& result) {
    pb::PbPlayerCityInfo info;
    // A message that parses but has no file name is rejected as well, since the city step has
    // nothing to read without it.
    if (!protocol::parsePartial(info, result.obj()) || !info.has_cityfilename()) {
        engine::log("GotoVillageScene: the city reply names no city, dropped");
        // Without its serial the reply was cut short and left the request in flight: the reconnect that follows
        // asks again. A reply that released the request is the only one to come: the loading ends as on a refusal.
        if (result.has_seqid()) {
            setHasBeenReplaced(true);
            gotoTitleScene();
        }
        return;
    }
    if (VillagePlayer* leader = Village::instance()->getTeamLeader())
        leader->refreshAllMissionListWithArray(info.mission());
    UserData::instance()->refreshDataGotoVillage(&info);
    cityFileName_ = info.cityfilename();
    engine::logDebug("step:OPEN_CITY mCityFileName=%s", cityFileName_.c_str());
    // Only the wait is cleared. step_ already stands at kStepCityData, and nextStep here would
    // skip reading the city file.
    waiting_ = false;
    for (const auto& status : info.mission())
        engine::logDebug("mission %d status %d", status.missionid(), status.status());
}

void GotoVillageScene::onMissionList(const pb::Result& result) {
    pb::PbMissionList list;
    protocol::parsePartial(list, result.obj());
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshReceiveMissionList(&list);
    Village::instance()->refreshAllNpcStatus();
    // Moves step_ from 9 to 10; the finish step then runs in update.
    nextStep();
    engine::logDebug("set next step of CmdTypePlayerMissionList %d", step_);
}
