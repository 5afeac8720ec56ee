#pragma once

#include "app/scene/SceneServices.h"

// The scene base's reach into the game: the socket manager's reconnect and the session of `Network`, the login and
// status replies read into the player state, the town, and the view helper's toasts and busy indicator.
class GameSceneServices : public SceneServices {
public:
    static constexpr int kAnalyticsAccountTypeBase = 10;
    static constexpr int kAnalyticsAge = 18;
    static constexpr const char* kMaskedSid = "******";

    Reconnect stepReconnect(float dt) override;
    void clearSocketError() override;
    void sendHeartbeat() override;
    void disconnect() override;
    void forgetSession() override;
    // In the town, the only place a logout is sent from, the session id goes with the logout request.
    bool logoutUnanswered() override;
    int playerId() override;

    void loginAccepted(const pb::Result& result) override;
    void playerStatus(const pb::Result& result) override;
    void characterStatus(const pb::Result& result) override;
    void leaveTown() override;

    void sceneEntered() override;
    void showToast(const std::string& text, const engine::Color3B& color, float seconds) override;
    void showDefaultToast(const std::string& text) override;
    void startLoading() override;
    void stopLoading() override;
    engine::Ref<engine::Scene> createTitleScene() override;

private:
    static void reportLoginToAnalytics();
};
