#pragma once

#include <memory>
#include <string>

#include "protocol/CmdProto.pb.h"
#include "standin/ServerControl.h"
#include "world/AccountBook.h"
#include "world/GameState.h"

namespace standin {

struct ServerOptions {
    int tcpPort = 0;   // 0: a free port
    int httpPort = 0;  // 0: a free port
    // The page listener that serves only the sample's web pages: -1 none, 0 a free port. A port that cannot be
    // bound is logged and the server runs without it, as the pages are also on the HTTP port.
    int pagePort = -1;
    std::string protocolKey;
    // Folder holding "art/" and "table/" with the version lists and packages; empty serves none.
    std::string packageRoot;
    world::GameState::NewAccounts newAccounts = world::GameState::NewAccounts::GetSampleRole;
    // The database file that keeps accounts and roles between runs; empty keeps them in memory only.
    std::string databaseFile;
};

// The stand-in game server: the game protocol on one TCP port and the HTTP services on another, both on the
// loopback interface only. Tests link it and run it in their own process; the veltrane-server program wraps it.
// stop() (also run by the destructor) closes every connection, lets stalled replies go and joins every thread; a
// server runs once.
class StandinServer {
public:
    StandinServer();
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // False with a reason in error() when the key is unusable, the database cannot be opened (nor made afresh) or a
    // port cannot be bound.
    bool start(const ServerOptions& options);
    void stop();

    // Enciphers a `Result` the server sends on its own (a push: no serial unless the caller set one) and writes it
    // to every open connection; returns how many it reached.
    std::size_t push(const pb::Result& result);

    int tcpPort() const;
    int httpPort() const;
    // The page listener's port, 0 when there is none.
    int pagePort() const;
    const std::string& error() const { return error_; }
    ServerControl& control();
    world::GameState& state();
    world::AccountBook& accounts();

private:
    void startPages(int port);

    struct Running;
    std::unique_ptr<Running> running_;
    std::string error_;
};

}  // namespace standin
