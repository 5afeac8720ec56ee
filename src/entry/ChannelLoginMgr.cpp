/*
 * Routes calls between the game and the channel variant: requests go on to ChannelLoginMgrUC or
 * the host, and the host's events come in through BridgeEvents. Login and logout payloads are
 * posted to the main thread, parsed into a dictionary and passed on by their channel value. For
 * example, {"channel":"UC","sid":"abc"} goes through handleLogin, parse and loginDataDispatch to
 * ChannelLoginMgrUC::loginSuccess. init has to run first, because it installs the receiver of
 * those events.
 */
#include "entry/ChannelLoginMgr.h"

#include <jansson.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/util/ZNJsonHelper.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "core/Value.h"
#include "entry/ChannelLoginMgrUC.h"
#include "host/Host.h"
#include "ui/view/ViewHelper.h"

namespace {

// The host's login events, handed to the bridge.
class BridgeEvents : public host::LoginEvents {
public:
    void channelInitialised(const std::string& info) override { ChannelLoginMgr::initCallBack(info); }
    void channelLoggedIn(const std::string& json) override { ChannelLoginMgr::loginCallBack(json); }
    void channelLoggedOut(const std::string& json) override { ChannelLoginMgr::logoutCallBack(json); }
    void accountLoginWanted() override { ChannelLoginMgr::accountLoginWanted(); }
};

}  // namespace

void ChannelLoginMgr::init() {
    // Static, because the host is given a pointer to it that must stay valid after init returns.
    // It is installed before the SDK starts, so that an event raised during the start finds its
    // receiver.
    static BridgeEvents events;
    host::setLoginEvents(&events);
    ChannelLoginMgrUC::init();
}

void ChannelLoginMgr::login() { ChannelLoginMgrUC::login(); }

void ChannelLoginMgr::notifyZone(const engine::Dictionary* zone) {
    if (!zone) {
        engine::log("ChannelLoginMgr::notifyZone without a zone");
        return;
    }
    ChannelLoginMgrUC::notifyZone(zone);
}

void ChannelLoginMgr::showFloatButton() { ChannelLoginMgrUC::showFloatButton(); }
void ChannelLoginMgr::hideFloatButton() { ChannelLoginMgrUC::hideFloatButton(); }

void ChannelLoginMgr::showUserCenter() {
    host::Host* device = host::current();
    if (device && device->showChannelUserCenter()) return;
    engine::log("ChannelLoginMgr::showUserCenter this device has no channel account page");
    ViewHelper::showZNToastText(Language::instance()->getText("USER_CENTER_NONE", ""));
}

// Stays on the calling thread: the path ends in an atomic store in ChannelMgr. info is only
// logged; its content does not decide whether the flag is set.
void ChannelLoginMgr::initCallBack(const std::string& info) {
    engine::logDebug("ChannelLoginMgr::initCallBack %s", info.c_str());
    ChannelLoginMgrUC::initSuccess();
}

// The payload carries the channel session: it is handed over, never logged.
void ChannelLoginMgr::loginCallBack(const std::string& json) {
    // The text is captured by value, because the caller's string may be gone when the main thread
    // runs this.
    engine::MainThread::post([json] { handleLogin(json); });
}

void ChannelLoginMgr::logoutCallBack(const std::string& json) {
    engine::MainThread::post([json] { handleLogout(json); });
}

void ChannelLoginMgr::accountLoginWanted() {
    auto action = std::make_unique<Action>(ACTION_TITLE_FLOW);
    action->iParam1 = TITLE_FLOW_ACCOUNT_LOGIN;
    ActionManager::instance()->addAction(std::move(action));
}

void ChannelLoginMgr::handleLogin(const std::string& json) {
    const engine::Ref<engine::Dictionary> data = parse(json);
    if (data) loginDataDispatch(data.get());
}

void ChannelLoginMgr::handleLogout(const std::string& json) {
    const engine::Ref<engine::Dictionary> data = parse(json);
    if (!data) return;
    const char* channel = channelOf(*data);
    // The comparison is exact, so a channel of "uc", like a missing one, ends here without a log
    // line.
    if (channel && std::strcmp(channel, kChannelUC) == 0) ChannelLoginMgrUC::logoutSuccess();
}

void ChannelLoginMgr::loginDataDispatch(const engine::Object* object) {
    // A null object fails this cast too and ends in the log line below.
    const auto* data = dynamic_cast<const engine::Dictionary*>(object);
    if (!data) {
        engine::log("ChannelLoginMgr::loginDataDispatch data is not a dictionary");
        return;
    }
    const char* channel = channelOf(*data);
    if (!channel) {
        engine::log("ChannelLoginMgr::loginDataDispatch could not get channel");
        return;
    }
    if (std::strcmp(channel, kChannelUC) == 0) ChannelLoginMgrUC::loginSuccess(*data);
}

engine::Ref<engine::Dictionary> ChannelLoginMgr::parse(const std::string& json) {
    json_error_t error{};
    // With flags 0 jansson accepts only an array or an object at the top level. A bare 5 therefore
    // ends at the error line, while [] parses but is no dictionary and gets the log line further
    // down.
    const ZNJsonHelper::Json root(json_loads(json.c_str(), 0, &error));
    if (!root) {
        std::fprintf(stderr, "error: at line #%d: %s\n", error.line, error.text);
        return nullptr;
    }
    engine::Ref<engine::Object> object = ZNJsonHelper::getObjectFromJson(root.get());
    auto* data = dynamic_cast<engine::Dictionary*>(object.get());
    if (!data) engine::log("ChannelLoginMgr: the callback is not a JSON object");
    // The new Ref is made while object still holds the dictionary, so the dictionary is not freed
    // in between.
    return engine::Ref<engine::Dictionary>(data);
}

// The answer points into the string held by data, so it must not be used after the dictionary is
// released.
const char* ChannelLoginMgr::channelOf(const engine::Dictionary& data) {
    const auto* channel = data.getAs<engine::String>(kChannelKey);
    return channel ? channel->value().c_str() : nullptr;
}
