/*
 * Feeds raw bytes to the readers of what comes over the network: server and version lists, channel
 * login callbacks and HTTP replies. The first two hand the bytes straight to ServerMgr and
 * ChannelLoginMgr, then clear the shared state they filled, so one input does not colour the next.
 * HTTP replies take a longer way: the feed leaves the bytes with a loopback server, ProxyScope
 * points the proxy variables of the environment at that server, and the clients then fetch a
 * made-up address through it. netReaders lists each feed with its seeds.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "app/action/ActionManager.h"
#include "entry/ChannelLoginMgr.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/ProxyScope.h"
#include "fuzz/ReaderTable.h"
#include "fuzz/Scratch.h"
#include "net/http/HttpConnector.h"
#include "net/http/ZCHttp.h"
#include "net/update/ServerMgr.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"

namespace readerfuzz {

namespace {

void dropQueuedActions() {
    // Ends only because getFirstAction takes the action it returns out of the queue.
    while (ActionManager::instance()->getFirstAction()) {
    }
}

// The first byte says which list the rest is: the server list, the art versions or the table versions. Each is
// read as the start-up reads it, then asked what the update steps ask.
enum class ServerBody : uint8_t { ServerList, ArtVersions, TableVersions, Count };

bool feedServerBodies(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    ServerMgr& servers = ServerMgr::instance();
    // ServerMgr is one object for the whole process, so it is emptied before the input and again
    // after it.
    servers.reset();
    const auto body = static_cast<ServerBody>(bytes[0] % static_cast<uint8_t>(ServerBody::Count));
    // With a one-byte input this points just past the end, which is allowed as the length is then
    // 0.
    const unsigned char* data = bytes.data() + 1;
    const auto length = static_cast<unsigned int>(bytes.size() - 1);
    bool read = false;
    switch (body) {
        case ServerBody::ServerList:
            servers.setPbServerList(data, length);
            // Without a list there is nothing to ask; the break still reaches the reset below.
            if (!servers.getServerList()) break;
            servers.printServerListInfo();
            // Chooses the current server first, since the calls below that ask for the current one
            // depend on it.
            servers.setCurServerID(servers.getPriorityServerID());
            servers.getServerIDByTag(ServerMgr::SERVER_TAG_1);
            servers.isIllegalServerID(servers.getCurServerID());
            servers.getArtRes();
            servers.getTableRes();
            read = servers.getCurSereverInfo() != nullptr;
            break;
        case ServerBody::ArtVersions:
        case ServerBody::TableVersions:
        // The modulo by Count yields 0 to 2, so this label is not reached.
        case ServerBody::Count:
            if (body == ServerBody::ArtVersions)
                servers.setPbArtVer(data, length);
            else
                servers.setPbTableVer(data, length);
            for (auto kind : {ServerMgr::Kind::Default, ServerMgr::Kind::Other, ServerMgr::Kind::Table}) {
                // Against the seeds' versions 1 to 3, these stand for a client that has nothing,
                // one that is partly up to date and one that has it all.
                for (int local : {0, 1, 3}) {
                    std::vector<int> versions;
                    servers.getFileUpdateList(kind, versions, local);
                    servers.getFileUpdateSize(kind, local);
                    servers.checkFile(kind, local);
                }
                // The call comes before the || so that it runs for every kind, even when an
                // earlier one had a version.
                read = servers.getRemoteVersion(kind) > 0 || read;
            }
            servers.getNewOtherUpdaeSize();
            break;
    }
    servers.reset();
    return read;
}

std::vector<Bytes> serverBodySeeds() {
    pb::PbServerList list;
    list.set_enforceupdate(false);
    list.set_moregameflag(false);
    list.set_version("1.0.0");
    // The two servers differ in status and tag, so that choosing by either has something to tell
    // apart.
    for (int id : {1, 3}) {
        pb::PbServerInfo* server = list.add_list();
        server->set_serverid(id);
        server->set_ip("127.0.0.1");
        server->set_port(8083);
        server->set_name("Brightwater " + std::to_string(id));
        server->set_status(id == 3 ? ServerMgr::SERVER_STATUS_MAINTENANCE : 2);
        server->set_serveruri("/46pelacc/server.do");
        server->set_artres("http://127.0.0.1:1/art");
        server->set_tableres("http://127.0.0.1:1/table");
        server->set_tag(id == 1 ? ServerMgr::SERVER_TAG_1 : ServerMgr::SERVER_TAG_0);
        server->set_serverlisturl("http://127.0.0.1:1/list");
        server->set_accounthistoryurl("http://127.0.0.1:1/history");
    }
    pb::PbArtVer art;
    for (int v : {1, 2, 3}) {
        art.add_defaultver(v);
        art.add_defaultsize(1000 * v);
        art.add_otherver(v);
        art.add_othersize(500 * v);
    }
    art.set_lastdefaultsize(9000);
    art.set_lastothersize(4000);
    pb::PbTableVer table;
    for (int v : {1, 2}) {
        table.add_tablever(v);
        table.add_tablesize(300 * v);
    }
    std::vector<Bytes> seeds;
    const std::pair<ServerBody, std::string> bodies[] = {
        {ServerBody::ServerList, protocol::serializePartial(list)},
        {ServerBody::ArtVersions, protocol::serializePartial(art)},
        {ServerBody::TableVersions, protocol::serializePartial(table)}};
    for (const auto& [kind, text] : bodies) {
        // This byte is the selector feedServerBodies takes off again, so the enum's values are
        // part of the seed layout.
        Bytes seed{static_cast<uint8_t>(kind)};
        seed.insert(seed.end(), text.begin(), text.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// The channel SDK's callbacks, on the main thread: a login, then a logout.
bool feedChannelLogin(std::span<const uint8_t> bytes) {
    HostScope host;
    const std::string json(bytes.begin(), bytes.end());
    ChannelLoginMgr::handleLogin(json);
    // Asked before the logout, so that an action posted by the logout cannot pass for a login that
    // was read.
    const bool posted = ActionManager::instance()->hasAction();
    ChannelLoginMgr::handleLogout(json);
    // Runs while the host scope still lives, and keeps these actions from reaching the next input.
    dropQueuedActions();
    return posted;
}

std::vector<Bytes> channelLoginSeeds() {
    return {bytesOf(R"({"channel":"UC","sid":"ssh1game0f0e5b3c9a6a4b52b2a7a0c1d","uid":17})"),
            bytesOf(R"({"channel":"UC","sid":"x","zone":{"id":4,"name":"East"},"extra":[1,2.5,null,true]})")};
}

// A loopback HTTP server that answers each request of a feed with the fuzzed reply once, and any further request
// (a redirect) with an empty 404. Every transfer of the reader goes through it as the proxy, so no redirect or
// address in the reply can reach past this machine.
class ReplyServer {
public:
    ReplyServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port asks the system for a free one, and getsockname then reads back which it
        // was. If a step fails, port_ stays 0 and no thread starts.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, once listener_ and port_ are set, because serve runs at once on the other
        // thread.
        thread_ = std::thread([this] { serve(); });
    }
    ~ReplyServer() {
        // The flag goes up before the shutdown, which wakes a blocked accept4, so the loop sees it
        // and ends. The listener is closed only after the join, as the thread uses it until then.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    // The thread holds this pointer, so the object must stay where it was built.
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Replaces a reply that was not fetched yet. The lock is needed because serve takes the reply
    // on its own thread.
    void answerOnce(Bytes reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }

private:
    void serve() {
        while (!stopping_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // A failed accept goes back to the loop's check of stopping_, which is how the thread
            // leaves.
            if (client < 0) continue;
            // A client that falls silent holds up the single serving thread for one second per
            // read at most.
            timeval wait{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            std::string request;
            char chunk[4096];
            // Searches the whole request each time, because the blank line may be split between
            // two reads. What was asked for does not matter to the answer.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
                if (n <= 0) break;
                request.append(chunk, static_cast<size_t>(n));
            }
            Bytes reply;
            {
                // The lock covers just the hand-over, so a slow send cannot block answerOnce.
                std::lock_guard lock(mutex_);
                if (reply_) reply = std::move(*reply_);
                // A moved-from optional still holds a value; without the reset the next request
                // would not count as unanswered.
                reply_.reset();
            }
            // Reached when no reply was waiting, and also when the fuzzed reply itself has no
            // bytes.
            if (reply.empty()) reply = bytesOf("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            for (size_t sent = 0; sent < reply.size();) {
                // May send only a part, hence the loop. MSG_NOSIGNAL turns a client that hung up
                // early into an error instead of a SIGPIPE that would end the process.
                const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    // Guarded by mutex_; holds no value once a request has taken the reply.
    std::optional<Bytes> reply_;
};

ReplyServer& replyServer() {
    static ReplyServer server;
    return server;
}

// The reply's header lines (and body) as the downloader and the blocking client take them. The first byte chooses
// the download: into memory or a file, from the start or resumed at byte 10 of a file of 10 bytes.
bool feedHttpReply(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    // Bit 0 picks the file and bit 1 the resume, so 3 resumes a file and 2 resumes into memory.
    // The other bits are ignored.
    const bool toFile = (bytes[0] & 1) != 0, resumed = (bytes[0] & 2) != 0;
    const Bytes reply(bytes.begin() + 1, bytes.end());
    ProxyScope proxy;
    // The .invalid domain is reserved and does not resolve, so the transfer depends on the proxy.
    const std::string url = "http://updates.invalid/art/d_2.zip";
    replyServer().answerOnce(reply);
    ZCHttp http;
    int result = 0;
    if (toFile) {
        // Written afresh for each input, so the resume offset of 10 matches the file's length
        // whatever the last download left there.
        const std::string path = scratch().file("download.zip", bytesOf("0123456789"));
        result = resumed ? http.downloadToFile(url, true, 10, 0, path) : http.downloadToFile(url, path);
    } else {
        result = resumed ? http.downloadToBuffer(url, true, 10, 0) : http.downloadToBuffer(url);
    }
    http.info();
    // The download used up the reply, so it is set again for the blocking client, which gets the
    // same bytes.
    replyServer().answerOnce(reply);
    const auto block = HttpConnector::instance().sendBlockUpTo(url, 1 << 20);
    // True only if both clients accepted the reply; one that satisfies just the downloader counts
    // as not read.
    return result == 0 && block && !block->tooLarge && block->code < ZCHttp::kFirstErrorStatus;
}

// The flag byte is built as a one-character string because a literal starting with a NUL would be
// taken as empty. The replies cover a plain body, a resume whose range 10-14/15 fits the offset of
// 10, a body that ends when the server closes, and two chunks of 4 and 5 bytes that join to
// "Wikipedia".
std::vector<Bytes> httpReplySeeds() {
    return {
        bytesOf(std::string(1, '\0') +
                "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 5\r\n\r\nhello"),
        bytesOf(std::string(1, '\3') +
                "HTTP/1.1 206 Partial Content\r\ncontent-range: bytes 10-14/15\r\nContent-Length: 5\r\n\r\nworld"),
        bytesOf(std::string(1, '\1') + "HTTP/1.0 200 OK\r\nServer: stand-in\r\n\r\nbody until the close"),
        bytesOf(std::string(1, '\0') +
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n"),
    };
}

}  // namespace

ProxyScope::ProxyScope() {
    for (const char* name : kNames) {
        const char* value = std::getenv(name);
        // Copies the old value before setenv can overwrite it. nullopt marks a variable that was
        // not set, which differs from one set to an empty string.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::setenv(name, replyServer().url().c_str(), 1);
    }
    // These variables exempt hosts from the proxy, so they are removed while the scope lives.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
}

// The environment belongs to the whole process, so nested scopes have to end in reverse order for
// the first values to return.
ProxyScope::~ProxyScope() {
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

std::vector<ReaderEntry> netReaders() {
    return {
        {"server-bodies", feedServerBodies, serverBodySeeds},
        {"channel-login", feedChannelLogin, channelLoginSeeds},
        {"http-reply", feedHttpReply, httpReplySeeds},
    };
}

}  // namespace readerfuzz
