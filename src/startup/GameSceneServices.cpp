/*
 * Carries out the scene base's requests by passing them to the game's singletons; the object
 * itself keeps no state. Most methods are single forwards, while the server replies are decoded
 * from the result's payload and written into the player state. A login reply sets the session id,
 * the player and the missions, and only then reports to analytics and the zone, since both reports
 * read the player back from UserData.
 */
#include "startup/GameSceneServices.h"

#include <string>

#include "battle/world/World.h"
#include "ccb/village/VillageScene.h"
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
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Director.h"
#include "town/Village.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"

// Any state other than success or giving up counts as still waiting.
SceneServices::Reconnect GameSceneServices::stepReconnect(float dt) {
    switch (SocketManager::instance()->doReConnectLogic(dt)) {
        case SocketManager::RECONNECT_SUCCEEDED:
            return Reconnect::Succeeded;
        case SocketManager::RECONNECT_GAVE_UP:
            return Reconnect::GaveUp;
        default:
            return Reconnect::Waiting;
    }
}

void GameSceneServices::clearSocketError() { SocketManager::instance()->setHasSocketError(false); }
void GameSceneServices::sendHeartbeat() { Network::instance()->sendHeartCmd(); }
void GameSceneServices::disconnect() { Network::instance()->disConnect(); }
void GameSceneServices::forgetSession() { Network::instance()->clearSid(); }

// Both conditions must hold. The cast gives null for a scene of another type and also when no
// scene is running, so the answer is then false.
bool GameSceneServices::logoutUnanswered() {
    return Network::instance()->getSid().empty() &&
           dynamic_cast<VillageScene*>(engine::Director::instance().getRunningScene()) != nullptr;
}
int GameSceneServices::playerId() { return UserData::instance()->getPlayerId(); }

void GameSceneServices::loginAccepted(const pb::Result& result) {
    pb::User user;
    protocol::parsePartial(user, result.obj());
    World::instance()->parseDefaultCityIds(&user);
    Network::instance()->setSid(user.sid());
    UserData* player = UserData::instance();
    player->parseUser(user);
    engine::logDebug("gender = %d", user.gender());
    // The status nested in the login reply goes through the same parser as the one playerStatus
    // receives by itself, so both paths fill the player alike.
    player->parseUserData(&user.playstatus());
    MissionMgr::instance()->addCompletedMissionID(&user.missionids());
    // The session id is a credential: the log shows that one was given, never its value.
    engine::log("登录成功:\n用户名：%s\nsid:%s\n\n%s", player->getName().c_str(), user.sid().empty() ? "" : kMaskedSid,
                player->getPlayerStatusDesc(&user.playstatus()).c_str());
    reportLoginToAnalytics();
    ServerMgr::instance().notifyZone();
}

void GameSceneServices::reportLoginToAnalytics() {
    const UserData* player = UserData::instance();
    const std::string playerId = std::to_string(player->getPlayerId());
    host::AnalyticsAccount* account = host::AnalyticsAccount::setAccount(playerId.c_str());
    // The login way is shifted by the base: a third-party number of 2 is reported as type 12.
    account->setAccountType(kAnalyticsAccountTypeBase + Network::instance()->getThirdParty());
    account->setAccountName(player->getName().c_str());
    // The game's 0 is reported as 1 and every other value as 2, so 0 is never sent.
    account->setGender(player->getGender() == 0 ? 1 : 2);
    account->setAge(kAnalyticsAge);
    account->setGameServer(std::to_string(ServerMgr::instance().getCurServerID()).c_str());
    World::instance()->setAnalyticsAccount(account);
    engine::logDebug("######### send login data to AnalyticsAccountType");
}

void GameSceneServices::playerStatus(const pb::Result& result) {
    pb::PlayerStatus status;
    protocol::parsePartial(status, result.obj());
    UserData::instance()->parseUserData(&status);
    engine::logDebug("用户有数据更新：\n%s", UserData::instance()->getPlayerStatusDesc(&status).c_str());
}

// Updates the listed characters one by one, then hands the whole status to UserData. Characters
// that the reply does not list are not touched by the loop.
void GameSceneServices::characterStatus(const pb::Result& result) {
    pb::PlayerCharacterStatus status;
    protocol::parsePartial(status, result.obj());
    engine::logDebug("PLAYER_CHARACTER_STATUS player count = %d", status.infos_size());
    for (const pb::PlayerCharacterInfo& info : status.infos()) {
        // The address passed on is that of a copy that ends with this pass of the loop, so the
        // callee must not keep the pointer.
        const pb::PlayerCharacterInfo copy = info;
        PlayerInfoMgr::instance()->updatePlayerInfoBy(&copy);
    }
    UserData::instance()->setTroopStatus(status);
}

void GameSceneServices::leaveTown() { Village::instance()->cleanVillage(); }

// Entering a scene puts the touch priority back to that of the first popup, whatever value the
// scene before had reached.
void GameSceneServices::sceneEntered() {
    TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority);
}

void GameSceneServices::showToast(const std::string& text, const engine::Color3B& color, float seconds) {
    ViewHelper::showZNToastText(text, color, seconds);
}

// Colour and duration are left to the helper's own defaults.
void GameSceneServices::showDefaultToast(const std::string& text) { ViewHelper::showZNToastText(text); }
void GameSceneServices::startLoading() { ViewHelper::startLoading(); }
void GameSceneServices::stopLoading() { ViewHelper::stopLoading(); }
engine::Ref<engine::Scene> GameSceneServices::createTitleScene() { return TitleScene::create(); }
