#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

namespace engine {
class Scene;
}

// What the scene base reaches in the layers above the core: the game connection it keeps alive, the player state that
// the replies every scene shares change, and the screens' toasts, busy indicator and title scene. The game installs
// its own before main (startup/GameHooks); this base, in place until then, has no connection, no player and no
// screens.
class SceneServices {
public:
    enum class Reconnect { Waiting, Succeeded, GaveUp };

    static SceneServices& current();
    // Not owned; it must outlive every scene. Null puts the base back.
    static void install(SceneServices* services);

    virtual ~SceneServices() = default;

    // The connection: one frame of the reconnect, the end of a socket error, the heartbeat, the session.
    virtual Reconnect stepReconnect(float dt) { return Reconnect::Waiting; }
    virtual void clearSocketError() {}
    virtual void sendHeartbeat() {}
    virtual void disconnect() {}
    virtual void forgetSession() {}
    // Whether the player has logged out of the session his scene plays in and its reply has not come: the session
    // is gone, so nothing the scene asks for can succeed.
    virtual bool logoutUnanswered() { return false; }
    // The player the heartbeat is sent for; -1 while there is none.
    virtual int playerId() { return -1; }

    // The replies that change the player's state. A login comes here only when it was accepted, a status only when
    // it is no refusal without a payload.
    virtual void loginAccepted(const pb::Result& result) {}
    virtual void playerStatus(const pb::Result& result) {}
    virtual void characterStatus(const pb::Result& result) {}
    // After a logout the town is emptied.
    virtual void leaveTown() {}

    // The screens. A scene that comes on stage starts the popups' touch priorities afresh.
    virtual void sceneEntered() {}
    virtual void showToast(const std::string& text, const engine::Color3B& color, float seconds) {}
    virtual void showDefaultToast(const std::string& text) {}
    virtual void startLoading() {}
    virtual void stopLoading() {}
    // A new title scene; null for none.
    virtual engine::Ref<engine::Scene> createTitleScene();
};
