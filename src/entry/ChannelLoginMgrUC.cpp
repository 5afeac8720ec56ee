/*
 * Turns the game's requests into calls on the host's channel SDK, and the SDK's results into
 * stored state and actions. Requests go through callSdk, which logs a line when one is not taken
 * up. A login stores the session with ServerMgr and then posts the title flow's login request; a
 * logout posts an action of its own.
 */
#include "entry/ChannelLoginMgrUC.h"

#include <jansson.h>

#include <memory>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/util/ZNJsonHelper.h"
#include "core/Log.h"
#include "core/Value.h"
#include "entry/ChannelLoginMgr.h"
#include "entry/ChannelMgr.h"
#include "host/Host.h"
#include "net/update/ServerMgr.h"

namespace {

// Runs one call of the host's channel SDK; a host without the SDK gets the "method not found" line.
template <class Call>
void callSdk(const char* name, Call call) {
    host::Host* device = host::current();
    // A missing host and a call that answers false give the same line, so a call passed in must
    // return something that tests as true on success.
    if (!device || !call(*device)) engine::log("ChannelLoginMgrUC::%s method not found.....", name);
}

}  // namespace

void ChannelLoginMgrUC::init() {
    callSdk("init", [](host::Host& device) { return device.startChannelSdk(); });
}

void ChannelLoginMgrUC::login() {
    callSdk("login", [](host::Host& device) { return device.channelLogin(); });
}

void ChannelLoginMgrUC::notifyZone(const engine::Dictionary* zone) {
    const ZNJsonHelper::Json json = ZNJsonHelper::getJsonFromObject(zone);
    if (!json) {
        engine::log("ChannelLoginMgrUC::notifyZone could not convert the zone");
        return;
    }
    // json_dumps allocates the text with malloc, so free is its deleter. The flags leave out
    // needless spaces and escape non-ASCII characters, which makes the report plain ASCII.
    const std::unique_ptr<char, decltype(&std::free)> text(json_dumps(json.get(), JSON_COMPACT | JSON_ENSURE_ASCII),
                                                           &std::free);
    if (!text) return;
    const std::string report(text.get());
    callSdk("notifyZone", [&report](host::Host& device) { return device.reportChannelZone(report); });
}

void ChannelLoginMgrUC::showFloatButton() {
    callSdk("showFloatButton", [](host::Host& device) { return device.showChannelFloatButton(); });
}

void ChannelLoginMgrUC::hideFloatButton() {
    callSdk("hideFloatButton", [](host::Host& device) { return device.hideChannelFloatButton(); });
}

void ChannelLoginMgrUC::initSuccess() { ChannelMgr::instance()->setIsInitSuccess(true); }

void ChannelLoginMgrUC::loginSuccess(const engine::Dictionary& data) {
    const auto* sid = data.getAs<engine::String>(ChannelLoginMgr::kSessionKey);
    // Without a session neither the token nor the login type is changed, and no action is posted.
    if (!sid) {
        engine::log("ChannelLoginMgrUC::loginSuccess could not get sid");
        return;
    }
    // Both values are stored before the action is posted, so that its handler finds them in place.
    ServerMgr::instance().setToken(sid->value());
    ServerMgr::instance().setThirdParty(kLoginType);
    auto action = std::make_unique<Action>(ACTION_TITLE_FLOW);
    action->iParam1 = TITLE_FLOW_REQUEST_LOGIN;
    ActionManager::instance()->addAction(std::move(action));
}

void ChannelLoginMgrUC::logoutSuccess() { ActionManager::instance()->addAction(ACTION_LOGOUT); }
