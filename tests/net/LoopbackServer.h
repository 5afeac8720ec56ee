#pragma once

#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "desktop/DesCipher.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace nettest {

// A small game server on a free loopback port for the connection tests: one client at a time, frames and cipher as
// the game speaks them. It records every command it receives and, while auto-reply is on, answers each with code
// 1000 and the command's serial. Tests send raw bytes or results, close the client or stop listening, and await what
// arrived with a bound.
class LoopbackServer {
public:
    static constexpr int kSuccess = 1000;

    explicit LoopbackServer(const host::DesCipher& cipher);
    ~LoopbackServer();

    int port() const { return port_; }
    void setAutoReply(bool on) { autoReply_ = on; }

    // False when the bound passes first.
    bool awaitCommands(std::size_t count);
    bool awaitConnections(int count);
    std::vector<pb::Command> commands() const;
    int connections() const;

    void sendRaw(const std::vector<std::uint8_t>& bytes);
    void sendResult(const pb::Result& result);
    // The enciphered, framed form of a result.
    std::vector<std::uint8_t> frameOf(const pb::Result& result) const;
    // Ends the client's connection with an orderly close, or with a reset; the server then accepts the next one.
    void closeClient();
    void resetClient();

private:
    void serve();
    void serveClient(Poco::Net::StreamSocket client);
    void received(const std::vector<std::uint8_t>& body);
    template <class Ready>
    bool await(Ready ready);

    const host::DesCipher& cipher_;
    Poco::Net::ServerSocket listener_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> autoReply_{true};
    std::atomic<bool> resetRequested_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<pb::Command> commands_;
    int connections_ = 0;
    std::optional<Poco::Net::StreamSocket> client_;
    std::thread thread_;
};

}  // namespace nettest
