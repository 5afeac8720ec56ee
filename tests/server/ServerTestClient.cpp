/*
 * Carries a test's commands to a server started in the same process and brings the answers back.
 * On the way out a command is serialized, encrypted, framed and written; on the way in a frame is
 * collected, decrypted and parsed, and a failure at one of these steps comes back as nullopt. A
 * session logs in while it is constructed and keeps the sid, which its later calls send along with
 * a rising serial number.
 */
#include "server/ServerTestClient.h"

#include <Poco/Exception.h>
#include <Poco/Timespan.h>
#include <gtest/gtest.h>

#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace servertest {

// Takes ints so that a test can write values such as 0xff without casts; each keeps its low eight
// bits, so 256 becomes 0.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& data) { return std::string(data.begin(), data.end()); }

// Each byte gives two digits and a space, the last one too: 0xa5 gives 10 and 5, so "a5 ".
std::string hex(const Bytes& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t c : data) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

ServerTestClient::ServerTestClient(int port)
    : socket_(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port))) {
    // One cipher serves both directions, so its key has to be the one RunningServer puts into its
    // options.
    cipher_.setKey(kKey);
    socket_.setNoDelay(true);
}

void ServerTestClient::sendRaw(const Bytes& data) { socket_.sendBytes(data.data(), static_cast<int>(data.size())); }

void ServerTestClient::sendCommand(const pb::Command& command) {
    sendBody(*cipher_.encrypt(bytesOf(protocol::serializePartial(command))));
}

// An empty obj or sid leaves its field unset rather than set to an empty string; the login, which
// has no sid yet, goes out that way.
pb::Command ServerTestClient::command(int cmd, int seqId, const std::string& obj, const std::string& sid) {
    pb::Command command;
    command.set_cmd(cmd);
    if (!obj.empty()) command.set_obj(obj);
    if (!sid.empty()) command.set_sid(sid);
    command.set_seqid(seqId);
    command.set_playerid(0);
    return command;
}

std::optional<Bytes> ServerTestClient::readBody(std::chrono::milliseconds timeout) {
    // Poco counts in microseconds, so 5000 ms become 5,000,000; the limit applies to each receive.
    socket_.setReceiveTimeout(Poco::Timespan(static_cast<long>(timeout.count()) * 1000));
    std::uint8_t byte = 0;
    // Reading byte by byte leaves what follows the frame in the socket, where readUntilClosed,
    // which bypasses codec_, can still find it. After a time-out the bytes of an unfinished frame
    // stay in codec_, and the next call goes on from there.
    while (!codec_.hasFrame() && !codec_.invalid()) {
        try {
            if (socket_.receiveBytes(&byte, 1) <= 0) return std::nullopt;
        } catch (const Poco::TimeoutException&) {
            return std::nullopt;
        } catch (const Poco::Exception&) {
            return std::nullopt;
        }
        codec_.put(std::span(&byte, 1));
    }
    return codec_.takeFrame();
}

std::optional<pb::Result> ServerTestClient::readResult(std::chrono::milliseconds timeout) {
    std::optional<Bytes> body = readBody(timeout);
    if (!body) return std::nullopt;
    std::optional<Bytes> plain = cipher_.decrypt(*body);
    if (!plain) return std::nullopt;
    pb::Result result;
    if (protocol::parseChecked(result, textOf(*plain)) != protocol::ParseStatus::Ok) return std::nullopt;
    return result;
}

std::optional<pb::Result> ServerTestClient::call(int cmd, int seqId, const std::string& obj, const std::string& sid) {
    sendCommand(command(cmd, seqId, obj, sid));
    return readResult();
}

Bytes ServerTestClient::readUntilClosed(bool& closed, std::chrono::milliseconds timeout) {
    socket_.setReceiveTimeout(Poco::Timespan(static_cast<long>(timeout.count()) * 1000));
    Bytes out;
    closed = false;
    std::uint8_t buffer[256];
    for (;;) {
        int count = 0;
        try {
            count = socket_.receiveBytes(buffer, sizeof buffer);
        } catch (const Poco::TimeoutException&) {
            // TimeoutException derives from Poco::Exception, so it has to be caught first;
            // otherwise a silent but open connection would be reported as closed.
            return out;
        } catch (const Poco::Exception&) {
            closed = true;  // a reset is a close as well
            return out;
        }
        if (count <= 0) {
            closed = true;
            return out;
        }
        out.insert(out.end(), buffer, buffer + count);
    }
}

RunningServer::RunningServer(standin::world::GameState::NewAccounts policy) {
    standin::ServerOptions options;
    options.protocolKey = kKey;
    options.newAccounts = policy;
    // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a failed start
    // is recorded and the test runs on.
    EXPECT_TRUE(server.start(options)) << server.error();
}

Session::Session(const std::string& mac) {
    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_deviceid("unknown udid");
    user.set_thirdparty(1);
    user.set_macaddress(mac);
    user.set_network(1);
    const std::optional<pb::Result> login = client.call(pb::CmdTypeLogin, serial++, protocol::serializePartial(user));
    pb::User answer;
    // After a failed login sid stays empty, which a test can assert on before it goes further.
    if (login && protocol::parsePartial(answer, login->obj())) sid = answer.sid();
}

void registerNewRole(Session& session, const std::string& mac) {
    // The policy has to change before the request, as the server was started to give unknown
    // accounts the sample role. The "-new" suffix below names a device other than the one the
    // session has already logged in with.
    session.running.server.state().setNewAccounts(standin::world::GameState::NewAccounts::MustRegister);
    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_deviceid("unknown udid");
    user.set_name("Mira");
    user.set_gender(1);
    user.set_thirdparty(1);
    user.set_macaddress(mac + "-new");
    user.set_network(1);
    const std::optional<pb::Result> made =
        session.client.call(pb::CmdTypeRegisterUser, session.serial++, protocol::serializePartial(user));
    pb::User answer;
    EXPECT_TRUE(made && protocol::parsePartial(answer, made->obj()));
    session.sid = answer.sid();
}

pb::Result Session::call(int cmd, const std::string& obj) {
    // A push that arrives after a reply stays unread until the next call and is then listed among
    // that call's pushes.
    pushes.clear();
    client.sendCommand(client.command(cmd, serial++, obj, sid));
    while (std::optional<pb::Result> reply = client.readResult()) {
        // The reply is recognised by its command, not by its serial number, so a push with the
        // same command would be taken for it.
        if (reply->cmd() == cmd) return *reply;
        pushes.push_back(*reply);
    }
    return pb::Result{};
}

std::string number(int value) {
    pb::NumCmdObj n;
    n.set_numvalue(value);
    return protocol::serializePartial(n);
}

std::string text(const std::string& value) {
    pb::StringCmdObj s;
    s.set_strvalue(value);
    return protocol::serializePartial(s);
}

}  // namespace servertest
