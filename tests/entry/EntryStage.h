#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "desktop/DesktopHost.h"
#include "standin/StandinServer.h"
#include "startup/AppDelegate.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"

namespace entrytest {

constexpr const char* kProtocolKey = "0123456789abcdef";

// The game as the desktop launcher starts it, from its first scene, against a stand-in server on loopback that also
// serves the sample's packages: the desktop host with a data folder of its own and the server's protocol key, the
// server list and the account service on the server, the application delegate's start-up. The start-up check then
// unpacks, updates and hands over to the title scene as on a first start. The data folder outlives each run, so a
// second driver on the same stage is the second start.
class EntryStage : public engine::ApplicationDelegate {
public:
    explicit EntryStage(
        standin::world::GameState::NewAccounts newAccounts = standin::world::GameState::NewAccounts::GetSampleRole);
    ~EntryStage() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {
        if (game) game->applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        if (game) game->applicationWillEnterForeground();
    }

    std::string httpBase() const;
    // Every file under the data folder, read whole.
    std::vector<std::string> storedFiles() const { return data.readAll(); }
    // How many commands of the id the server received.
    std::size_t received(int cmd);

    TempDir packages;
    standin::StandinServer server;
    TempDir data;
    std::unique_ptr<host::DesktopHost> device;
    std::string channelSession;
    // The game's own start-up; ended (sound off) before the host goes.
    std::unique_ptr<AppDelegate> game;
};

// Ends the session and empties the town, so that the next run starts logged out, with the player's records, the chat
// and the other players seen forgotten as the title forgets them. The town's roles hold engine nodes, which must go
// before the engine does.
void endSession();

}  // namespace entrytest
