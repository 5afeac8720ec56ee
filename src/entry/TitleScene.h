#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"
#include "data/unlock/UnlockReqMgr.h"

class Action;
class CCBTitle;

namespace engine {
class Node;
}

// The scene from the end of the resource check until the player is in the game. It shows the title screen, on which
// the player logs in to the account service and picks a server; when the server list closes it connects to that
// server, sends the login and goes on to the second-pack download, the bulletin, role registration or the town.
//
// Every way back to the beginning (authentication failure, a failed reconnect, logout) makes a new title scene, so
// its construction also clears the previous session's player state.
//
// The connect waits three executed actions or frames after the server list closes, so that the busy indicator and
// the scene settle first; the login follows that connect, never an older connection. Any refused reply while the
// scene runs disconnects and clears the session: the player starts again from the title screen.
class TitleScene : public BaseScene {
public:
    static constexpr int kTitleMusic = 1001;
    static constexpr int kTitleLoginType = 1;
    static constexpr int kConnectStep = 4;
    static constexpr int kLoginSentStep = 6;
    static constexpr int kOtherPackSystem = SYSTEM_TYPE_OTHER_PACKAGE;
    static constexpr int kOtherPackSite = 1;
    static constexpr int kAnyJob = -1;

    enum LoadingStep : int { STEP_IDLE = 0, STEP_CONNECT = 4, STEP_CONNECTING = 5, STEP_LOGIN_SENT = 6 };

    static engine::Ref<TitleScene> create();
    TitleScene() = default;
    ~TitleScene() override;

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    // The server list closes: it leaves the scene and the login follows the connect.
    void removeServerListViewAndGoNext(engine::Node* serverList);
    void handleAction(Action* action);
    void beginLoading() { loadingStep = 1; }
    void doLoadingLogic();
    void didConnectServer();
    void login();
    void socketConnectError(engine::Object* payload);

    // Whether the second resource pack must be downloaded before the town: it is missing, and either its unlock is
    // reached or the town is outside the default cities.
    static bool needsOtherPack(bool packMissing, bool packUnlocked, bool insideDefaultCity);

    CCBTitle* getTitleView() const { return titleView; }
    int getLoadingStep() const { return loadingStep; }
    bool isLoadingStarted() const { return loadingStarted; }
    bool isLoginPending() const { return loginPending; }

    // Forgets the session before this title: the player's records, the town, the chat, and the other players seen,
    // whose ids and names belong to the server they came from.
    static void clearPreviousSession();

private:
    void onRefused(const pb::Result& result);
    void onLoginAccepted(const pb::Result& result);
    void resetSessionMarkers();
    // The bulletin of the current server, when it has one; its start button leads on (to registration when asked).
    bool showBulletin(bool needRegister);
    void enterGame();
    void enterRegistration();

    CCBTitle* titleView = nullptr;
    int loadingStep = STEP_IDLE;
    bool loadingStarted = false;
    bool loginPending = false;
};
