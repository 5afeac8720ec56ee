#pragma once

#include <atomic>

#include "desktop/DesCipher.h"
#include "standin/CommandRouter.h"
#include "standin/ServerControl.h"
#include "world/GameState.h"

namespace standin {

// What every connection and HTTP request of one server shares. Owned by StandinServer, which outlives them.
struct ServerServices {
    host::DesCipher cipher;
    CommandRouter router;
    world::GameState state;
    ServerControl control;
    std::atomic<int> tcpPort{0};
    std::atomic<int> httpPort{0};
};

}  // namespace standin
