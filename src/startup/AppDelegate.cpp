/*
 * Hands the engine's lifecycle callbacks to Setup; the channel is initialised only after
 * Setup::setUp has returned, when the profile has been read and the first scene given to the
 * director.
 */
#include "startup/AppDelegate.h"

#include "core/Log.h"
#include "entry/ChannelMgr.h"
#include "startup/Setup.h"

AppDelegate::~AppDelegate() { Setup::tearDown(); }

bool AppDelegate::applicationDidFinishLaunching() {
    Setup::setUp();
    ChannelMgr::instance()->init();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::logDebug("AppDelegate::applicationDidEnterBackground");
    Setup::becomeBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::logDebug("AppDelegate::applicationWillEnterForeground");
    Setup::becomeActive();
}
