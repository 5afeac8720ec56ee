/*
 * Passes the application's life-cycle events on to Setup; at launch setUp() runs before the
 * ChannelMgr is initialised, and destroying the delegate calls tearDown().
 */
#include "app/startup/AppDelegate.h"

#include "app/startup/Setup.h"
#include "core/Log.h"
#include "entry/ChannelMgr.h"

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
