#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "desktop/DesCipher.h"
#include "standin/CommandRouter.h"
#include "standin/ServerControl.h"
#include "world/AccountBook.h"
#include "world/GameState.h"
#include "world/WorldStore.h"

namespace standin {

// What every connection and HTTP request of one server shares. Owned by StandinServer, which outlives them.
struct ServerServices {
    // Starts on the in-memory store; a server with a database file moves to its store before it listens.
    ServerServices() {
        state.resume(*store);
        accounts.resume(*store);
    }

    host::DesCipher cipher;
    CommandRouter router;
    // Declared before the state and the accounts, which write to it, so that it outlives them.
    std::unique_ptr<world::WorldStore> store = std::make_unique<world::MemoryStore>();
    world::GameState state;
    world::AccountBook accounts;
    ServerControl control;
    std::atomic<int> tcpPort{0};
    std::atomic<int> httpPort{0};
    // Folder of the packages served under the art and table resource paths; set before the server starts.
    std::string packageRoot;
};

}  // namespace standin
