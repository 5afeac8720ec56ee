#pragma once

namespace engine {
class Dictionary;
}

// The "UC" channel variant: its calls go to the host's channel SDK, and its results store the channel session as the
// login token or post the title flow's and the town's actions. Main thread only.
class ChannelLoginMgrUC {
public:
    static constexpr int kLoginType = 3;

    static void init();
    static void login();
    static void notifyZone(const engine::Dictionary* zone);
    static void showFloatButton();
    static void hideFloatButton();

    static void initSuccess();
    static void loginSuccess(const engine::Dictionary& data);
    static void logoutSuccess();
};
