#pragma once

#include <string>

#include "core/Ref.h"

namespace engine {
class Dictionary;
class Object;
}  // namespace engine

// Between the game and the channel SDK's variant (only "UC" is supported): starts the SDK, asks it to log in, reports
// the chosen zone and shows its floating button, and receives its callbacks as JSON.
//
// The callbacks may come on the SDK's own thread. They hand their text to the main thread, which parses it, stores
// the token and posts the title flow's action; nothing is built or written on the SDK's thread.
class ChannelLoginMgr {
public:
    static constexpr const char* kChannelUC = "UC";
    static constexpr const char* kChannelKey = "channel";
    static constexpr const char* kSessionKey = "sid";

    // Installs the receiver of the host's login events (once) and starts the SDK.
    static void init();
    static void login();
    // Without a dictionary only a line is logged.
    static void notifyZone(const engine::Dictionary* zone);
    static void showFloatButton();
    static void hideFloatButton();
    // The channel's account page; a device without one says so in one log line and a toast.
    static void showUserCenter();

    // The SDK's callbacks, from any thread.
    static void initCallBack(const std::string& info);
    static void loginCallBack(const std::string& json);
    static void logoutCallBack(const std::string& json);
    // The device has no channel login: the title opens the account login instead.
    static void accountLoginWanted();

    // Main thread: what the callbacks hand over.
    static void handleLogin(const std::string& json);
    static void handleLogout(const std::string& json);
    static void loginDataDispatch(const engine::Object* data);

private:
    // The JSON text as the engine's dictionary; null, with the parser's line on standard error or a log line, when
    // it is not a JSON object.
    static engine::Ref<engine::Dictionary> parse(const std::string& json);
    static const char* channelOf(const engine::Dictionary& data);
};
