#pragma once

#include <atomic>
#include <string>

#include "desktop/DesCipher.h"
#include "standin/CommandRouter.h"
#include "standin/ServerControl.h"
#include "world/AccountBook.h"
#include "world/GameState.h"

namespace standin {

// What every connection and HTTP request of one server shares. Owned by StandinServer, which outlives them.
struct ServerServices {
    host::DesCipher cipher;
    CommandRouter router;
    world::GameState state;
    world::AccountBook accounts;
    ServerControl control;
    std::atomic<int> tcpPort{0};
    std::atomic<int> httpPort{0};
    // Folder of the packages served under the art and table resource paths; set before the server starts.
    std::string packageRoot;
};

}  // namespace standin
