#pragma once

#include <Poco/Net/TCPServerConnection.h>
#include <Poco/Net/TCPServerConnectionFactory.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "net/FrameCodec.h"
#include "standin/ServerServices.h"

namespace standin {

// One client of the game protocol, served on a thread of its own: frames in, each deciphered into a `Command`,
// routed, and its `Result` enciphered and written back, subject to the fault the tests planned for it. A frame
// whose length is out of bounds ends the connection, as nothing after it can be framed; a frame that cannot be
// deciphered or parsed is recorded, logged and answered with nothing.
class GameConnection : public Poco::Net::TCPServerConnection {
public:
    GameConnection(const Poco::Net::StreamSocket& socket, ServerServices& services);
    void run() override;

private:
    bool readFrames(FrameCodec& codec, std::span<const std::uint8_t> bytes);
    void handleBody(const std::vector<std::uint8_t>& body);
    std::optional<Reply> answer(const pb::Command& command, const std::optional<ReplyFault>& fault);
    void deliver(const std::vector<std::uint8_t>& frame, const std::optional<ReplyFault>& fault);
    bool write(std::span<const std::uint8_t> bytes);
    void close();

    ServerServices& services_;
    std::mutex writeMutex_;
};

class GameConnectionFactory : public Poco::Net::TCPServerConnectionFactory {
public:
    explicit GameConnectionFactory(ServerServices& services) : services_(services) {}
    Poco::Net::TCPServerConnection* createConnection(const Poco::Net::StreamSocket& socket) override {
        return new GameConnection(socket, services_);
    }

private:
    ServerServices& services_;
};

}  // namespace standin
