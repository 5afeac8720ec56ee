/*
 * Runs the per-frame work of a scene in a fixed order: queued actions, then reconnect, then
 * heartbeat. Shared replies go through handleCommonNetworkResponse, which looks at the
 * authentication code first and the command second and hands the effects to SceneServices. The
 * heartbeat state and the message for the next scene live outside the scene objects, so both
 * outlast a scene change; the reconnect toast's timer and flag belong to one scene.
 */
#include "app/scene/BaseScene.h"

#include <string>
#include <utility>

#include "app/action/ActionManager.h"
#include "app/scene/SceneMgr.h"
#include "app/scene/SceneServices.h"
#include "app/text/Language.h"
#include "app/util/TimeUtil.h"
#include "core/Log.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Director.h"

namespace {

constexpr engine::Color3B kYellow{255, 255, 0};

struct HeartbeatState {
    // Starting from 0 against a wall clock makes the first heartbeat due as soon as there is a
    // player id.
    double last = 0;
    std::function<double()> now = [] { return TimeUtil::currentTimeSecond(); };
    std::function<int()> playerId = [] { return SceneServices::current().playerId(); };
};

HeartbeatState& heartbeat() {
    static HeartbeatState state;
    return state;
}

// The word the next scene shows when it enters: why the player stands at the title again.
std::string& wordForNextScene() {
    static std::string word;
    return word;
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
    // Actions come first, so replies delivered in this frame have taken effect before the
    // reconnect step and the heartbeat look at the state.
    executeActions();
    handleReconnectLogic(dt);
    sendHeartbeat();
}

void BaseScene::onEnter() {
    engine::Director::instance().purgeCachedData();
    engine::Scene::onEnter();
    scheduleUpdate();
    SceneServices::current().sceneEntered();
    // The exchange empties the stored text as it hands it over, so the message is shown by one
    // scene only.
    if (!wordForNextScene().empty()) showDefaultToast(std::exchange(wordForNextScene(), {}));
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
    // Disabling reconnect also freezes the toast: its timer does not advance, but an armed toast
    // stays pending.
    if (!reconnectEnabled_) return;
    switch (SceneServices::current().stepReconnect(dt)) {
        case SceneServices::Reconnect::Succeeded:
            onReconnected();
            break;
        case SceneServices::Reconnect::GaveUp:
            SceneServices::current().forgetSession();
            // The toast would die with this scene, so the title shows it.
            wordForNextScene() = Language::instance()->getText(kConnectionLostKey, kConnectionLostText);
            gotoTitleScene();
            break;
        case SceneServices::Reconnect::Waiting:
            break;
    }
    // The timer counts only while the toast is armed. A connection that returns within 5 seconds
    // shows no reconnecting toast, because onReconnected clears the flag first.
    if (!reconnectToastPending_) return;
    reconnectToastTimer_ += dt;
    if (reconnectToastTimer_ < kReconnectToastDelaySeconds) return;
    showDefaultToast(Language::instance()->getText("CONNECT_INFO_RECONNECT", "網絡連接斷開，重連中"));
    // The busy indicator started here is taken down by stopLoading in onReconnected.
    startLoading();
    reconnectToastPending_ = false;
    reconnectToastTimer_ = 0;
}

void BaseScene::onReconnected() {
    engine::log("重连成功");
    stopLoading();
    showToast(Language::instance()->getText("CONNECT_INFO_RECONNECT_SUCCESS", "重連成功"), kYellow,
              kReconnectSuccessToastSeconds);
    SceneServices::current().clearSocketError();
    reconnectToastTimer_ = 0;
    reconnectToastPending_ = false;
    // A logout whose reply was lost with the connection: the session is gone, so the player goes on to the title as
    // the reply would have taken him, instead of staying in a town that every request sends back to the title.
    if (SceneServices::current().logoutUnanswered()) {
        pb::Result loggedOut;
        loggedOut.set_cmd(pb::CmdTypeLogout);
        loggedOut.set_code(pb::CODE_SUCCESS);
        // The made-up success reply takes the same path as a real logout reply. It lives on the
        // stack, so handlers must not keep the pointer.
        handleCommonNetworkResponse(&loggedOut);
    }
}

void BaseScene::sendHeartbeat() {
    HeartbeatState& state = heartbeat();
    // Leaves the last time unchanged, so after a wait of 10 seconds or more the heartbeat goes out
    // in the first frame with a player id.
    if (state.playerId() == kNoPlayer) return;
    const double now = state.now();
    // With the last heartbeat at 100.0, a frame at 109.9 returns and one at 110.3 sends; the next
    // is then due at 120.3, since the interval runs from the actual sending.
    if (now - state.last < kHeartbeatIntervalSeconds) return;
    SceneServices::current().sendHeartbeat();
    state.last = now;
}

void BaseScene::handleCommonNetworkResponse(pb::Result* result) {
    if (result == nullptr) return;
    // Checked before the command, so a failed authentication leads to the title whatever request
    // it answers. Unlike logout, this path does not call forgetSession.
    if (result->code() == pb::CODE_AUTH_FAILED) {
        engine::log("服务器认证失败 %d %d", result->cmd(), result->code());
        SceneServices::current().disconnect();
        gotoTitleScene();
        return;
    }
    switch (result->cmd()) {
        case pb::CmdTypeHeartbeat:
            engine::logDebug("收到心跳:%s", result->msg().c_str());
            break;
        case pb::CmdTypeLogin:
        case pb::CmdTypeRegisterUser:
            // A refused login or registration changes nothing here.
            if (result->code() == pb::CODE_SUCCESS) SceneServices::current().loginAccepted(*result);
            break;
        // The result code is not consulted: apart from an authentication failure, handled above, a
        // logout reply with any code ends the session.
        case pb::CmdTypeLogout:
            SceneServices::current().disconnect();
            SceneServices::current().forgetSession();
            stopLoading();
            gotoTitleScene();
            SceneServices::current().leaveTown();
            break;
        case pb::CmdTypePlayerStatusUpdate:
            // A refusal that does carry a payload is still applied.
            if (!isEmptyRefusal(*result)) SceneServices::current().playerStatus(*result);
            break;
        case pb::CmdTypePlayerCharacterStatus:
            if (!isEmptyRefusal(*result)) SceneServices::current().characterStatus(*result);
            break;
        default:
            break;
    }
}

void BaseScene::showToast(const std::string& text, const engine::Color3B& color, float seconds) {
    SceneServices::current().showToast(text, color, seconds);
}

void BaseScene::showDefaultToast(const std::string& text) { SceneServices::current().showDefaultToast(text); }

void BaseScene::startLoading() { SceneServices::current().startLoading(); }
void BaseScene::stopLoading() { SceneServices::current().stopLoading(); }
void BaseScene::gotoTitleScene() { SceneMgr::instance()->gotoScene(SceneServices::current().createTitleScene().get()); }
