/*
 * Runs one client connection: bytes read from the socket are gathered into frames, decrypted,
 * parsed and dispatched, and the reply goes back the same way. A planned fault can replace the
 * reply, damage it or change how it is sent. Commands on one connection are handled one after
 * another on its own thread, while the callbacks registered with the control can write or close
 * from outside that thread.
 */
#include "standin/GameConnection.h"

#include <Poco/Exception.h>

#include <sys/socket.h>

#include <thread>

#include "core/Log.h"
#include "net/FrameCodec.h"

namespace standin {

namespace {

constexpr std::size_t kReadSize = 4096;

// Copies only the fields the command really carries, so the record can tell an absent field from
// an empty one.
ReceivedCommand describe(const pb::Command& command) {
    ReceivedCommand received;
    received.cmd = command.cmd();
    if (command.has_seqid()) received.seqId = command.seqid();
    if (command.has_sid()) received.sid = command.sid();
    if (command.has_playerid()) received.playerId = command.playerid();
    if (command.has_obj()) received.obj = command.obj();
    return received;
}

pb::Result resultOf(const pb::Command& command, const Reply& reply) {
    pb::Result result;
    result.set_cmd(command.cmd());
    result.set_code(reply.code);
    if (!reply.msg.empty()) result.set_msg(reply.msg);
    if (reply.obj) result.set_obj(*reply.obj);
    // Echoes the command's serial, by which the reply can be matched to it; a command without one
    // gets a result without one.
    if (command.has_seqid()) result.set_seqid(command.seqid());
    return result;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Flips every byte from `from` on in steps of three, wrapping into the body: whatever the body's length, at least
// one byte changes.
void garble(std::vector<std::uint8_t>& body, std::size_t from) {
    // The remainder below needs a body that is not empty. With 10 bytes and a start of 14, the
    // first index is 14 % 10 = 4, and bytes 4 and 7 are flipped.
    if (body.empty()) return;
    for (std::size_t i = from % body.size(); i < body.size(); i += 3) body[i] = static_cast<std::uint8_t>(~body[i]);
}

// A length prefix far above the largest body a reader accepts.
constexpr std::uint8_t kBadLength[FrameCodec::kLengthSize] = {0x7f, 0xff, 0xff, 0xff};

}  // namespace

GameConnection::GameConnection(const Poco::Net::StreamSocket& socket, ServerServices& services)
    : TCPServerConnection(socket), services_(services) {}

void GameConnection::run() {
    socket().setNoDelay(true);
    // Both callbacks hold this connection's pointer, so the peer has to be removed before run
    // returns; each way out of the loop leads to that call.
    const int peer = services_.control.addPeer(
        {[this](const std::vector<std::uint8_t>& bytes) { return write(bytes); }, [this] { close(); }});
    std::vector<std::uint8_t> buffer(kReadSize);
    // Lives as long as the connection, because a frame may be spread over several reads.
    FrameCodec codec;
    // A connection that registers after the server began to stop was not closed by it; it ends here instead.
    while (!services_.control.stopping()) {
        int count = 0;
        try {
            // Blocks until bytes come. Shutting down the socket from another thread wakes it,
            // which is how close() ends the loop.
            count = socket().receiveBytes(buffer.data(), static_cast<int>(buffer.size()));
        } catch (const Poco::Exception& error) {
            engine::log("[Server]connection lost: %s", error.displayText().c_str());
            break;
        }
        if (count <= 0) break;
        if (!readFrames(codec, std::span(buffer).first(static_cast<std::size_t>(count)))) break;
    }
    services_.control.removePeer(peer);
}

// One read can hold several frames or a part of one. The codec says how many bytes it took, a
// finished frame is handled at once, and the rest goes round again.
bool GameConnection::readFrames(FrameCodec& codec, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        bytes = bytes.subspan(codec.put(bytes));
        if (std::optional<std::vector<std::uint8_t>> body = codec.takeFrame()) handleBody(*body);
        // After a bad length there is no telling where the next frame begins, so the connection
        // cannot go on.
        if (codec.invalid()) {
            engine::logError("[Server]frame length %d out of bounds; closing the connection", codec.invalidLength());
            return false;
        }
    }
    return true;
}

void GameConnection::handleBody(const std::vector<std::uint8_t>& body) {
    const std::optional<std::vector<std::uint8_t>> plain = services_.cipher.decrypt(body);
    pb::Command command;
    const std::string_view text =
        plain ? std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()) : std::string_view();
    // An undecryptable body, a message that does not parse and one without a command id are
    // treated alike: recorded raw and left without a reply, with the connection kept open.
    if (!plain || !protocol::parsePartial(command, text) || !command.has_cmd()) {
        engine::logError("[Server]unreadable frame of %zu bytes ignored", body.size());
        ReceivedCommand unreadable;
        unreadable.readable = false;
        unreadable.rawBody = body;
        services_.control.recordCommand(std::move(unreadable));
        return;
    }
    const std::optional<ReplyFault> fault = services_.control.takeFault(command.cmd());
    // Recorded before it is answered, so commands that are refused or get no reply are in the
    // record too.
    services_.control.recordCommand(describe(command));
    const std::optional<Reply> reply = answer(command, fault);
    if (!reply) return;
    // Pushes go out as whole frames of their own ahead of the reply, and the fault does not touch
    // them.
    for (const pb::Result& push : reply->pushes) {
        const std::optional<std::vector<std::uint8_t>> pushed =
            services_.cipher.encrypt(bytesOf(protocol::serializePartial(push)));
        if (pushed) write(FrameCodec::encode(*pushed));
    }
    std::string replyText = protocol::serializePartial(resultOf(command, *reply));
    // Cut before encryption, so the frame still decrypts but holds only the first half of the
    // message: 101 bytes become 50.
    if (fault && fault->kind == ReplyFault::Kind::Truncate) replyText.resize(replyText.size() / 2);
    std::optional<std::vector<std::uint8_t>> sealed = services_.cipher.encrypt(bytesOf(replyText));
    if (!sealed) return;
    // Damaged after encryption and before framing, so the length prefix still fits the body.
    if (fault && fault->kind == ReplyFault::Kind::Garble) garble(*sealed, fault->splitAt);
    deliver(FrameCodec::encode(*sealed), fault);
}

// A planned refusal never reaches the router, so the command's handler does not run and changes
// nothing.
std::optional<Reply> GameConnection::answer(const pb::Command& command, const std::optional<ReplyFault>& fault) {
    if (fault && fault->kind == ReplyFault::Kind::Refuse) {
        engine::log("[Server]command %d refused with %d as planned", command.cmd(), fault->code);
        return Reply::refusal(fault->code, fault->msg);
    }
    return services_.router.dispatch(command, services_.state, services_.accounts);
}

void GameConnection::deliver(const std::vector<std::uint8_t>& frame, const std::optional<ReplyFault>& fault) {
    using Kind = ReplyFault::Kind;
    // Without a fault the kind is only a filler; the test for a missing fault below decides.
    const Kind kind = fault ? fault->kind : Kind::Refuse;
    const std::span<const std::uint8_t> bytes(frame);
    // Kept within the frame, since a span cannot be cut past its end. For a frame of 40 bytes and
    // a split at 100, the first part is all 40 and the second is empty.
    const std::size_t splitAt = fault ? std::min(fault->splitAt, frame.size()) : 0;
    if (!fault || kind == Kind::Refuse || kind == Kind::Garble || kind == Kind::Truncate) {
        write(bytes);
    } else if (kind == Kind::BadFrame) {
        write(kBadLength);
    } else if (kind == Kind::Stall) {
        // Holds up this connection's thread, so no further command is read from it until the wait
        // ends; when the wait gives false, the reply is dropped.
        if (services_.control.waitForRelease(*fault)) write(bytes);
    } else if (kind == Kind::Split) {
        write(bytes.first(splitAt));
        std::this_thread::sleep_for(fault->pause);
        write(bytes.subspan(splitAt));
    } else if (kind == Kind::CloseMidway) {
        write(bytes.first(splitAt));
        close();
    }
}

bool GameConnection::write(std::span<const std::uint8_t> bytes) {
    // Keeps the bytes of one call together when a reply and a write from the control's callback
    // meet.
    std::lock_guard lock(writeMutex_);
    try {
        while (!bytes.empty()) {
            // A send may take only part of the bytes, so the loop goes on with the rest. The flag
            // turns a closed peer into an error instead of a signal.
            const int sent = socket().sendBytes(bytes.data(), static_cast<int>(bytes.size()), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
        }
    } catch (const Poco::Exception& error) {
        engine::log("[Server]write failed: %s", error.displayText().c_str());
        return false;
    }
    return true;
}

void GameConnection::close() {
    try {
        // Ends the traffic but keeps the socket object, which the connection's own thread may
        // still be reading from.
        socket().shutdown();
    } catch (const Poco::Exception&) {
        // already closed by the peer
    }
}

}  // namespace standin
