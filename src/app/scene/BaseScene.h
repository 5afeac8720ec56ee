#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/action/ActionListener.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "scene/Scene.h"

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

namespace engine {
class Object;
}

// The base of every scene. Once a frame, on the main thread, it delivers the queued actions (server replies among
// them) to the running scene, steps the socket manager's reconnect and shows its toasts (when it gives up, the title
// it leads to says why), and sends the heartbeat.
// It also handles the replies every scene shares: authentication failure, login and registration, logout,
// heartbeat, and the player-status and character updates. The connection, the player state and the screens it
// reaches through the installed SceneServices.
//
// The heartbeat clock is process-wide, so a scene change does not restart the 10 s interval; it stops only while
// the player id is -1 (no player status yet), not for 0.
class BaseScene : public engine::Scene, public ActionListener {
public:
    static constexpr double kHeartbeatIntervalSeconds = 10.0;
    static constexpr float kReconnectToastDelaySeconds = 5.0f;
    static constexpr float kReconnectSuccessToastSeconds = 2.0f;
    static constexpr int kNoPlayer = -1;
    // Shown at the title when the reconnect has given up.
    static constexpr const char* kConnectionLostKey = "CONNECT_INFO_LOST";
    static constexpr const char* kConnectionLostText = "The connection to the server was lost. Please log in again.";

    static engine::Ref<BaseScene> create();
    BaseScene();

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    virtual void backToPreviousScene();
    void actionDidExecute(Action*) override {}
    virtual void handleResponse(pb::Result*) {}
    virtual void handleHttpError(engine::Object*) {}
    virtual bool getHasBeenReplaced() const { return hasBeenReplaced_; }
    virtual void setHasBeenReplaced(bool replaced) { hasBeenReplaced_ = replaced; }

    void executeActions();
    void handleReconnectLogic(float dt);
    void sendHeartbeat();
    // Called first by a scene's reply handling with every Result it receives.
    void handleCommonNetworkResponse(pb::Result* result);

    // The running scene as a BaseScene; null when there is none or it is a transition.
    static BaseScene* getCurrentBaseScene();

    // Where the heartbeat reads the time and the player id. Defaults: the wall clock in seconds, and the player
    // of the installed SceneServices (the player status of UserData).
    static void setClockSource(std::function<double()> now);
    static void setPlayerIdSource(std::function<int()> playerId);
    // Back to a fresh process: no heartbeat sent yet.
    static void resetHeartbeatClock();
    static double lastHeartbeatTime();

    bool isReconnectEnabled() const { return reconnectEnabled_; }
    void setReconnectEnabled(bool enabled) { reconnectEnabled_ = enabled; }
    // Subclasses that receive the reconnect action arm the reconnecting toast.
    void armReconnectToast() { reconnectToastPending_ = true; }
    bool isReconnectToastPending() const { return reconnectToastPending_; }

protected:
    // The toasts and the busy indicator of the screens' view helper, through the installed SceneServices.
    virtual void showToast(const std::string& text, const engine::Color3B& color, float seconds);
    virtual void showDefaultToast(const std::string& text);
    virtual void startLoading();
    virtual void stopLoading();
    // A new title scene, without transition.
    virtual void gotoTitleScene();
    // The connection came back after a loss: the busy indicator goes and a toast says so.
    virtual void onReconnected();

private:
    float reconnectToastTimer_ = 0;
    bool reconnectToastPending_ = false;
    bool reconnectEnabled_ = true;
    bool hasBeenReplaced_ = false;
};
