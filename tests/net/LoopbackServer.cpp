/*
 * Runs a one-client TCP server on its own thread, so a test can watch what a connection sends and
 * decide what comes back. The thread polls for a client, cuts its bytes into frames, deciphers and
 * records each one, and answers it on the same thread unless auto-reply is off. Test threads share
 * the record, the counter and the client socket with it under one mutex, and a condition variable
 * wakes those that wait. Stop and reset are atomic flags, read between short polls.
 */
#include "net/LoopbackServer.h"

#include <Poco/Net/NetException.h>
#include <Poco/Net/SocketAddress.h>
#include <sys/socket.h>

#include <chrono>
#include <string>

#include "net/FrameCodec.h"
#include "protocol/ProtoCodec.h"

namespace nettest {

namespace {

constexpr auto kAwaitBound = std::chrono::seconds(10);
const Poco::Timespan kPollStep(0, 20 * 1000);

}  // namespace

LoopbackServer::LoopbackServer(const host::DesCipher& cipher)
    : cipher_(cipher), listener_(Poco::Net::SocketAddress("127.0.0.1", 0)) {
    // Port 0 lets the system choose a free port, so the real one is known only after the bind. The
    // thread starts last, when the members it uses are ready.
    port_ = listener_.address().port();
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    thread_.join();
}

void LoopbackServer::serve() {
    while (!stop_) {
        if (!listener_.poll(kPollStep, Poco::Net::Socket::SELECT_READ)) continue;
        Poco::Net::StreamSocket client = listener_.acceptConnection();
        {
            std::lock_guard lock(mutex_);
            // A Poco socket is a handle, so this copy shares the connection with the one being
            // served.
            client_ = client;
            ++connections_;
        }
        changed_.notify_all();
        serveClient(client);
        std::lock_guard lock(mutex_);
        client_.reset();
    }
}

void LoopbackServer::serveClient(Poco::Net::StreamSocket client) {
    FrameCodec frames;
    std::uint8_t buffer[1024];
    while (!stop_) {
        try {
            // The reset is done here, on the thread that uses the socket. Linger with time 0 makes
            // close() send a reset instead of an orderly end.
            if (resetRequested_.exchange(false)) {
                client.setLinger(true, 0);
                client.close();
                return;
            }
            if (!client.poll(kPollStep, Poco::Net::Socket::SELECT_READ)) continue;
            int n = client.receiveBytes(buffer, sizeof buffer);
            if (n <= 0) return;
            for (int at = 0; at < n;) {
                // put() may take fewer bytes than it is offered, so one read that holds several
                // frames goes through this loop frame by frame.
                at += static_cast<int>(frames.put(std::span(buffer + at, static_cast<std::size_t>(n - at))));
                if (auto body = frames.takeFrame()) received(*body);
                if (frames.invalid()) return;
            }
        } catch (const Poco::Exception&) {
            return;  // closed by the test
        }
    }
}

void LoopbackServer::received(const std::vector<std::uint8_t>& body) {
    pb::Command command;
    // A body that does not decipher is still recorded, as an empty command, so awaitCommands()
    // counts it.
    if (auto plain = cipher_.decrypt(body)) {
        protocol::parsePartial(command, std::string(plain->begin(), plain->end()));
    }
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
    }
    changed_.notify_all();
    if (!autoReply_) return;
    pb::Result result;
    result.set_cmd(command.cmd());
    result.set_code(kSuccess);
    if (command.has_seqid()) result.set_seqid(command.seqid());
    sendResult(result);
}

template <class Ready>
bool LoopbackServer::await(Ready ready) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kAwaitBound, ready);
}

bool LoopbackServer::awaitCommands(std::size_t count) {
    return await([&] { return commands_.size() >= count; });
}

// The count never goes down, so a test that waits for a reconnect asks for 2.
bool LoopbackServer::awaitConnections(int count) {
    return await([&] { return connections_ >= count; });
}

std::vector<pb::Command> LoopbackServer::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

int LoopbackServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

void LoopbackServer::sendRaw(const std::vector<std::uint8_t>& bytes) {
    std::optional<Poco::Net::StreamSocket> client;
    {
        std::lock_guard lock(mutex_);
        // The handle is copied out so that a slow send does not hold the mutex.
        client = client_;
    }
    if (!client) return;
    try {
        client->sendBytes(bytes.data(), static_cast<int>(bytes.size()), MSG_NOSIGNAL);
    } catch (const Poco::Exception&) {
        // the client has gone; the test sees it on its side
    }
}

std::vector<std::uint8_t> LoopbackServer::frameOf(const pb::Result& result) const {
    std::string plain = protocol::serializePartial(result);
    auto body = cipher_.encrypt(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    return FrameCodec::encode(body.value_or(std::vector<std::uint8_t>{}));
}

void LoopbackServer::sendResult(const pb::Result& result) { sendRaw(frameOf(result)); }

void LoopbackServer::resetClient() { resetRequested_ = true; }

void LoopbackServer::closeClient() {
    std::lock_guard lock(mutex_);
    try {
        if (client_) client_->shutdown();
    } catch (const Poco::Exception&) {
        // already gone
    }
}

}  // namespace nettest
