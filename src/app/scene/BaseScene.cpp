#include "app/scene/BaseScene.h"

#include <string>

#include "app/action/ActionManager.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "app/util/TimeUtil.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "entry/TitleScene.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "net/update/ServerMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Director.h"
#include "town/Village.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kYellow{255, 255, 0};

struct HeartbeatState {
    double last = 0;
    std::function<double()> now = [] { return TimeUtil::currentTimeSecond(); };
    std::function<int()> playerId = [] { return UserData::instance()->getPlayerId(); };
};

HeartbeatState& heartbeat() {
    static HeartbeatState state;
    return state;
}

// A status update that a refusal carries without a payload changes nothing: it would wipe the player's state.
bool isEmptyRefusal(const pb::Result& result) { return result.code() != pb::CODE_SUCCESS && result.obj().empty(); }

}  // namespace

engine::Ref<BaseScene> BaseScene::create() {
    auto scene = engine::make<BaseScene>();
    return scene->init() ? scene : nullptr;
}

BaseScene::BaseScene() { engine::logDebug("DRUBaseScene is called!"); }

bool BaseScene::init() { return engine::Scene::init(); }

void BaseScene::setClockSource(std::function<double()> now) { heartbeat().now = std::move(now); }
void BaseScene::setPlayerIdSource(std::function<int()> playerId) { heartbeat().playerId = std::move(playerId); }
void BaseScene::resetHeartbeatClock() { heartbeat().last = 0; }
double BaseScene::lastHeartbeatTime() { return heartbeat().last; }

void BaseScene::update(float dt) {
    engine::Scene::update(dt);
    executeActions();
    handleReconnectLogic(dt);
    sendHeartbeat();
}

void BaseScene::onEnter() {
    engine::Director::instance().purgeCachedData();
    engine::Scene::onEnter();
    scheduleUpdate();
    TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority);
}

void BaseScene::onExit() {
    unscheduleUpdate();
    engine::Scene::onExit();
}

void BaseScene::backToPreviousScene() { engine::Director::instance().popScene(); }

void BaseScene::executeActions() { ActionManager::instance()->executeAllActions(); }

BaseScene* BaseScene::getCurrentBaseScene() {
    return dynamic_cast<BaseScene*>(engine::Director::instance().getRunningScene());
}

void BaseScene::handleReconnectLogic(float dt) {
    if (!reconnectEnabled_) return;
    switch (SocketManager::instance()->doReConnectLogic(dt)) {
        case SocketManager::RECONNECT_SUCCEEDED:
            onReconnected();
            break;
        case SocketManager::RECONNECT_GAVE_UP:
            Network::instance()->clearSid();
            gotoTitleScene();
            break;
        default:
            break;
    }
    if (!reconnectToastPending_) return;
    reconnectToastTimer_ += dt;
    if (reconnectToastTimer_ < kReconnectToastDelaySeconds) return;
    showDefaultToast(Language::instance()->getText("CONNECT_INFO_RECONNECT", "網絡連接斷開，重連中"));
    startLoading();
    reconnectToastPending_ = false;
    reconnectToastTimer_ = 0;
}

void BaseScene::onReconnected() {
    engine::log("重连成功");
    stopLoading();
    showToast(Language::instance()->getText("CONNECT_INFO_RECONNECT_SUCCESS", "重連成功"), kYellow,
              kReconnectSuccessToastSeconds);
    SocketManager::instance()->setHasSocketError(false);
    reconnectToastTimer_ = 0;
    reconnectToastPending_ = false;
}

void BaseScene::sendHeartbeat() {
    HeartbeatState& state = heartbeat();
    if (state.playerId() == kNoPlayer) return;
    const double now = state.now();
    if (now - state.last < kHeartbeatIntervalSeconds) return;
    Network::instance()->sendHeartCmd();
    state.last = now;
}

void BaseScene::handleCommonNetworkResponse(pb::Result* result) {
    if (result == nullptr) return;
    if (result->code() == pb::CODE_AUTH_FAILED) {
        engine::log("服务器认证失败 %d %d", result->cmd(), result->code());
        Network::instance()->disConnect();
        gotoTitleScene();
        return;
    }
    switch (result->cmd()) {
        case pb::CmdTypeHeartbeat:
            engine::logDebug("收到心跳:%s", result->msg().c_str());
            break;
        case pb::CmdTypeLogin:
        case pb::CmdTypeRegisterUser:
            if (result->code() == pb::CODE_SUCCESS) onLoginAccepted(*result);
            break;
        case pb::CmdTypeLogout:
            Network::instance()->disConnect();
            Network::instance()->clearSid();
            stopLoading();
            gotoTitleScene();
            Village::instance()->cleanVillage();
            break;
        case pb::CmdTypePlayerStatusUpdate:
            onPlayerStatus(*result);
            break;
        case pb::CmdTypePlayerCharacterStatus:
            onCharacterStatus(*result);
            break;
        default:
            break;
    }
}

void BaseScene::onLoginAccepted(const pb::Result& result) {
    pb::User user;
    protocol::parsePartial(user, result.obj());
    World::instance()->parseDefaultCityIds(&user);
    Network::instance()->setSid(user.sid());
    UserData* player = UserData::instance();
    player->parseUser(user);
    engine::logDebug("gender = %d", user.gender());
    player->parseUserData(&user.playstatus());
    MissionMgr::instance()->addCompletedMissionID(&user.missionids());
    // The session id is a credential: the log shows that one was given, never its value.
    engine::log("登录成功:\n用户名：%s\nsid:%s\n\n%s", player->getName().c_str(), user.sid().empty() ? "" : kMaskedSid,
                player->getPlayerStatusDesc(&user.playstatus()).c_str());
    reportLoginToAnalytics();
    ServerMgr::instance().notifyZone();
}

void BaseScene::reportLoginToAnalytics() {
    const UserData* player = UserData::instance();
    const std::string playerId = std::to_string(player->getPlayerId());
    host::AnalyticsAccount* account = host::AnalyticsAccount::setAccount(playerId.c_str());
    account->setAccountType(kAnalyticsAccountTypeBase + Network::instance()->getThirdParty());
    account->setAccountName(player->getName().c_str());
    account->setGender(player->getGender() == 0 ? 1 : 2);
    account->setAge(kAnalyticsAge);
    account->setGameServer(std::to_string(ServerMgr::instance().getCurServerID()).c_str());
    World::instance()->setAnalyticsAccount(account);
    engine::logDebug("######### send login data to AnalyticsAccountType");
}

void BaseScene::onPlayerStatus(const pb::Result& result) {
    if (isEmptyRefusal(result)) return;
    pb::PlayerStatus status;
    protocol::parsePartial(status, result.obj());
    UserData::instance()->parseUserData(&status);
    engine::logDebug("用户有数据更新：\n%s", UserData::instance()->getPlayerStatusDesc(&status).c_str());
}

void BaseScene::onCharacterStatus(const pb::Result& result) {
    if (isEmptyRefusal(result)) return;
    pb::PlayerCharacterStatus status;
    protocol::parsePartial(status, result.obj());
    engine::logDebug("PLAYER_CHARACTER_STATUS player count = %d", status.infos_size());
    for (const pb::PlayerCharacterInfo& info : status.infos()) {
        const pb::PlayerCharacterInfo copy = info;
        PlayerInfoMgr::instance()->updatePlayerInfoBy(&copy);
    }
    UserData::instance()->setTroopStatus(status);
}

void BaseScene::showToast(const std::string& text, const engine::Color3B& color, float seconds) {
    ViewHelper::showZNToastText(text, color, seconds);
}

void BaseScene::showDefaultToast(const std::string& text) { ViewHelper::showZNToastText(text); }

void BaseScene::startLoading() { ViewHelper::startLoading(); }
void BaseScene::stopLoading() { ViewHelper::stopLoading(); }
void BaseScene::gotoTitleScene() { SceneMgr::instance()->gotoScene(TitleScene::create().get()); }
