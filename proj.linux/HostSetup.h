#pragma once

#include <memory>
#include <string>

#include "Settings.h"
#include "WebPagePanel.h"
#include "desktop/DesktopHost.h"

namespace engine {
class Application;
}

namespace veltrane::linux_launcher {

// The desktop host for one run: made from the data folder and the settings, installed as the game's host (and as
// the source of the game's writable root) for as long as this object lives. Web pages show in the page panel.
// The developer menu's switch, the developer test servers' addresses and the native cipher's key, from the
// settings; the --developer flag turns the menu on whatever the settings say.
void applyDeveloperSettings(const Settings& settings, bool developerFlag);

class HostSetup {
public:
    HostSetup(const std::string& dataDir, const Settings& settings);
    ~HostSetup();
    HostSetup(const HostSetup&) = delete;
    HostSetup& operator=(const HostSetup&) = delete;

    // Leaving the game ends the application's loop, and copied texts go to the system clipboard.
    void connect(engine::Application& application);
    host::DesktopHost& host() { return *host_; }

private:
    WebPagePanel webPage_;
    std::unique_ptr<host::DesktopHost> host_;
};

}  // namespace veltrane::linux_launcher
