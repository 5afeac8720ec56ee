/*
 * Runs a game listener, an HTTP listener and an optional one for web pages, all on the loopback
 * address and sharing one ServerServices. The constructor fills the command router; start() sets
 * the key, store and options before it opens the ports, and pool threads then serve the clients.
 * stop() takes this down in an order that lets the threads end before the objects they use are
 * destroyed. push() enciphers a message and sends it to every open game connection.
 */
#include "standin/StandinServer.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/TCPServer.h>
#include <Poco/ThreadPool.h>

#include "core/Log.h"
#include "handlers/AccountHandlers.h"
#include "handlers/ArenaHandlers.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/BossHandlers.h"
#include "handlers/CampaignHandlers.h"
#include "handlers/ChapterHandlers.h"
#include "handlers/CharacterHandlers.h"
#include "handlers/CheckinHandlers.h"
#include "handlers/ClassicHandlers.h"
#include "handlers/DebugHandlers.h"
#include "handlers/EquipHandlers.h"
#include "handlers/ItemUseHandlers.h"
#include "handlers/LuckyBoxHandlers.h"
#include "handlers/MissionHandlers.h"
#include "handlers/PetHandlers.h"
#include "handlers/PubHandlers.h"
#include "handlers/RankingHandlers.h"
#include "handlers/RefiningHandlers.h"
#include "handlers/RewardHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/SkillHandlers.h"
#include "handlers/SocialHandlers.h"
#include "handlers/SpendingHandlers.h"
#include "handlers/TeamHandlers.h"
#include "handlers/TownCityHandlers.h"
#include "handlers/TownSyncHandlers.h"
#include "handlers/UnionHandlers.h"
#include "handlers/UnlockHandlers.h"
#include "handlers/WebPages.h"
#include "standin/GameConnection.h"
#include "standin/HttpService.h"
#include "world/SqliteStore.h"

namespace standin {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kMinThreads = 2;
// Applies to each pool. A game connection keeps its thread while it is open, so this also bounds
// how many are served at once.
constexpr int kMaxThreads = 32;

// The port must lie in 0 to 65535, as the cast keeps only the low 16 bits; for 0 the system picks
// a free one.
Poco::Net::ServerSocket loopbackSocket(int port) {
    return Poco::Net::ServerSocket(Poco::Net::SocketAddress(kLoopback, static_cast<Poco::UInt16>(port)));
}

// Called once, from the constructor, so the router is filled before any connection thread can use
// it. A new group of handlers must be added here for its commands to be routed.
void addFeatures(CommandRouter& router) {
    addAccountHandlers(router);
    addTownSyncHandlers(router);
    addMissionHandlers(router);
    addBattleHandlers(router);
    addTownCityHandlers(router);
    addTeamHandlers(router);
    addChapterHandlers(router);
    addArenaHandlers(router);
    addClassicHandlers(router);
    addCampaignHandlers(router);
    addBossHandlers(router);
    addCheckinHandlers(router);
    addRewardHandlers(router);
    addRankingHandlers(router);
    addItemUseHandlers(router);
    addLuckyBoxHandlers(router);
    addPubHandlers(router);
    addUnlockHandlers(router);
    addSpendingHandlers(router);
    addRunningsHandlers(router);
    addBagHandlers(router);
    addRefiningHandlers(router);
    addEquipHandlers(router);
    addSocialHandlers(router);
    addDebugHandlers(router);
    addSkillHandlers(router);
    addPetHandlers(router);
    addCharacterHandlers(router);
    addUnionHandlers(router);
}

}  // namespace

struct StandinServer::Running {
    // Declared first so that it is destroyed last: the servers below and the threads of their
    // pools work on it by reference.
    ServerServices services;
    Poco::ThreadPool tcpPool{kMinThreads, kMaxThreads};
    Poco::ThreadPool httpPool{kMinThreads, kMaxThreads};
    std::unique_ptr<Poco::Net::TCPServer> tcp;
    std::unique_ptr<Poco::Net::HTTPServer> http;
    std::unique_ptr<Poco::Net::HTTPServer> pages;
    int pagePort = 0;
    bool started = false;
};

StandinServer::StandinServer() : running_(std::make_unique<Running>()) { addFeatures(running_->services.router); }

StandinServer::~StandinServer() { stop(); }

bool StandinServer::start(const ServerOptions& options) {
    ServerServices& services = running_->services;
    if (running_->started) {
        error_ = "the server is running already";
        return false;
    }
    if (!services.cipher.setKey(options.protocolKey)) {
        error_ = "protocol.key must be 8 characters or 16 hexadecimal digits";
        return false;
    }
    if (!options.databaseFile.empty()) {
        world::SqliteStore::Opened opened = world::SqliteStore::open(options.databaseFile);
        if (!opened.store) {
            error_ = opened.error;
            return false;
        }
        // Both must move to the new store before the assignment below destroys the old one, which
        // they write to until then.
        services.state.resume(*opened.store);
        services.accounts.resume(*opened.store);
        services.store = std::move(opened.store);
    }
    services.state.setNewAccounts(options.newAccounts);
    services.packageRoot = options.packageRoot;
    try {
        Poco::Net::ServerSocket tcpSocket = loopbackSocket(options.tcpPort);
        Poco::Net::ServerSocket httpSocket = loopbackSocket(options.httpPort);
        // Read back from the socket, since a requested port of 0 becomes a real one only on
        // binding; the server list announces these values.
        services.tcpPort = tcpSocket.address().port();
        services.httpPort = httpSocket.address().port();
        running_->tcp =
            std::make_unique<Poco::Net::TCPServer>(new GameConnectionFactory(services), running_->tcpPool, tcpSocket);
        running_->http = std::make_unique<Poco::Net::HTTPServer>(new HttpService(services), running_->httpPool,
                                                                 httpSocket, new Poco::Net::HTTPServerParams);
    } catch (const Poco::Exception& failure) {
        error_ = "cannot listen: " + failure.displayText();
        // The game server may exist already when the HTTP one fails, so it is dropped to leave
        // nothing half set up.
        running_->tcp.reset();
        return false;
    }
    // A negative port means no page listener. The two main sockets have been listening since they
    // were bound, so a client that connects before the start() calls below waits in the backlog.
    if (options.pagePort >= 0) startPages(options.pagePort);
    running_->tcp->start();
    running_->http->start();
    running_->started = true;
    engine::log("[Server]listening on %s, game port %d, HTTP port %d", kLoopback, tcpPort(), httpPort());
    return true;
}

// A failure here is logged and sets pagePort back to 0, but does not fail start(): the game and
// HTTP servers run without the pages.
void StandinServer::startPages(int port) {
    try {
        Poco::Net::ServerSocket socket = loopbackSocket(port);
        running_->pagePort = socket.address().port();
        running_->pages = std::make_unique<Poco::Net::HTTPServer>(
            new PageService(running_->services), running_->httpPool, socket, new Poco::Net::HTTPServerParams);
        running_->pages->start();
        engine::log("[Server]web pages on %s, port %d", kLoopback, running_->pagePort);
    } catch (const Poco::Exception& failure) {
        running_->pagePort = 0;
        engine::log("[Server]no page listener on port %d: %s", port, failure.displayText().c_str());
    }
}

void StandinServer::stop() {
    if (!running_->started) return;
    // Cleared first, so a later call, such as the destructor's, returns at once.
    running_->started = false;
    // Accepting stops first: a connection taken after closeConnections() would stay open and keep
    // joinAll() waiting.
    running_->tcp->stop();
    running_->http->stopAll(true);
    if (running_->pages) running_->pages->stopAll(true);
    // Wakes the stalled replies, which would otherwise hold their threads until a release() and
    // block the joins below.
    running_->services.control.shutdown();
    running_->services.control.closeConnections();
    running_->tcpPool.joinAll();
    running_->httpPool.joinAll();
    // The servers go only after the joins, when no pool thread is left that could be using them.
    running_->tcp.reset();
    running_->http.reset();
    running_->pages.reset();
}

std::size_t StandinServer::push(const pb::Result& result) {
    const std::string plain = protocol::serializePartial(result);
    // The span points into plain, which must therefore live until encrypt() has returned.
    const std::optional<std::vector<std::uint8_t>> sealed =
        running_->services.cipher.encrypt(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    // A message that cannot be enciphered is sent to nobody, hence 0; pushBody adds the length
    // prefix to the others.
    return sealed ? running_->services.control.pushBody(*sealed) : 0;
}

int StandinServer::tcpPort() const { return running_->services.tcpPort; }
int StandinServer::httpPort() const { return running_->services.httpPort; }
int StandinServer::pagePort() const { return running_->pagePort; }
ServerControl& StandinServer::control() { return running_->services.control; }
world::GameState& StandinServer::state() { return running_->services.state; }
world::AccountBook& StandinServer::accounts() { return running_->services.accounts; }

}  // namespace standin
