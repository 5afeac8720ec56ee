#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/ApplicationDelegate.h"
#include "app/startup/AppDelegate.h"
#include "core/Ref.h"
#include "desktop/DesktopHost.h"
#include "standin/StandinServer.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"

namespace entrytest {

constexpr const char* kProtocolKey = "0123456789abcdef";

// The game as the desktop launcher starts it, against a stand-in server on loopback: the desktop host with a data
// folder of its own and the server's protocol key, the account service's endpoints on the server, the application
// delegate's start-up, and then the title scene.
class EntryStage : public engine::ApplicationDelegate {
public:
    EntryStage();
    ~EntryStage() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // The base URL of the server's HTTP side.
    std::string httpBase() const;

    standin::StandinServer server;
    TempDir data;
    std::unique_ptr<host::DesktopHost> device;
    std::string channelSession;
    // The game's own start-up; ended (sound off) before the host goes.
    std::unique_ptr<AppDelegate> game;
};

// Where a journey's screenshots go: VELTRANE_SCREENSHOT_DIR when set, else the driver's storage.
std::filesystem::path screenshotPath(const journey::Driver& driver, const std::string& name);

}  // namespace entrytest
