#pragma once

#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesCipher.h"
#include "net/FrameCodec.h"
#include "protocol/CmdProto.pb.h"
#include "standin/StandinServer.h"

namespace servertest {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kKey = "0123456789abcdef";

Bytes bytes(std::initializer_list<int> values);
Bytes bytesOf(const std::string& text);
std::string textOf(const Bytes& bytes);
std::string hex(const Bytes& bytes);

// A bare client of the game protocol for the server's tests: it writes frames as they are given and reads replies
// with a time-out, so that a missing reply fails a test instead of hanging it.
class ServerTestClient {
public:
    explicit ServerTestClient(int port);

    void sendRaw(const Bytes& bytes);
    void sendBody(const Bytes& body) { sendRaw(FrameCodec::encode(body)); }
    void sendCommand(const pb::Command& command);
    pb::Command command(int cmd, int seqId, const std::string& obj = {}, const std::string& sid = {});

    // The next frame body as it came, or nullopt when none completes in time or the connection closed.
    std::optional<Bytes> readBody(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::optional<pb::Result> readResult(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Sends and reads the reply.
    std::optional<pb::Result> call(int cmd, int seqId, const std::string& obj = {}, const std::string& sid = {});
    // Raw bytes until the peer closes or the time-out passes; `closed` tells which.
    Bytes readUntilClosed(bool& closed, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    Poco::Net::StreamSocket socket_;
    FrameCodec codec_;
    host::DesCipher cipher_;
};

// A started server with the test key; `policy` chooses what an unknown account gets.
struct RunningServer {
    explicit RunningServer(
        standin::world::GameState::NewAccounts policy = standin::world::GameState::NewAccounts::GetSampleRole);
    standin::StandinServer server;
};

// A client logged in as the sample role on a server of its own, from a device of this MAC address: `call` sends a
// command with the session and waits for its reply, keeping the pushes that come before it in `pushes`; an empty
// Result when no reply comes.
struct Session {
    static constexpr const char* kSampleMac = "02:00:00:00:12:19";

    RunningServer running;
    ServerTestClient client{running.server.tcpPort()};
    std::string sid;
    int serial = 1;
    std::vector<pb::Result> pushes;

    explicit Session(const std::string& mac = kSampleMac);
    pb::Result call(int cmd, const std::string& obj = {});
};

// Turns the session's server into one that asks new accounts to register and logs the session in as a role
// registered there, as a new guest is.
void registerNewRole(Session& session, const std::string& mac);
struct NewRole : Session {
    explicit NewRole(const std::string& mac) : Session(mac) { registerNewRole(*this, mac); }
};

// The payloads of commands that carry one number or one text.
std::string number(int value);
std::string text(const std::string& value);

}  // namespace servertest
