/*
 * Builds command envelopes, enciphers them and hands them to the socket manager. The sendCmd
 * overloads and the typed senders go through buildCmd, which stamps player, serial and session,
 * and then addCmdToQueue, which queues the request or, with no connection, an action that stops
 * the loading display. Replies come back through onData as queued actions. The first instance()
 * call registers this object as the socket listener.
 */
#include "net/Network.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneServices.h"
#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "net/NetworkAction.h"
#include "net/SocketManager.h"
#include "protocol/ProtoCodec.h"

namespace {

constexpr int kSerialWrap = 100;

// Built on first use, so a store installed during another file's static initialisation finds it
// already constructed.
Network::PlayerIdStore& playerIds() {
    static Network::PlayerIdStore store;
    return store;
}
// The player state's "no one logged in".

// A request that found no connection to go out on (the developer menu after a logout has none): no reply will take
// down the busy indicator its sender shows after sending, so this action does on the next frame, and goes.
class UnsentRequestAction : public Action {
public:
    UnsentRequestAction() : Action(ACTION_REQUEST_UNSENT) {}
    void execute() override { SceneServices::current().stopLoading(); }
    bool isDropped() const override { return true; }
};

}  // namespace

Network* Network::instance() {
    static Network network;
    return &network;
}

Network::Network() { SocketManager::instance()->setListener(this); }

Network::~Network() { SocketManager::instance()->setListener(nullptr); }

// Only stored: an open connection is untouched until connect() without arguments reads it.
void Network::setDefaultEndpoint(std::string host, int port) {
    defaultHost_ = std::move(host);
    defaultPort_ = port;
}

void Network::connect(const std::string& host, int port) {
    SocketManager* sockets = SocketManager::instance();
    sockets->setAddress(host, port);
    sockets->initSocket();
    sockets->connect();
}

void Network::connect() { connect(defaultHost_, defaultPort_); }

void Network::disConnect() { SocketManager::instance()->disConnect(); }

bool Network::isConnected() const { return SocketManager::instance()->isConnected(); }

// Later envelopes carry no session id and, if the installed store keeps the 0 written here, player
// 0.
void Network::clearSid() {
    sid_.clear();
    resetPlayerId();
}

void Network::setPlayerIdStore(PlayerIdStore store) { playerIds() = std::move(store); }

std::int32_t Network::currentPlayerId() const { return playerIds().get ? playerIds().get() : 0; }

// Without a session the player is no one the server knows.
void Network::resetPlayerId() {
    // Calling an empty std::function throws, so a missing setter is skipped.
    if (playerIds().set) playerIds().set(0);
}

// Steps before returning, so the first serial is 1; after 99, (99 + 1) % 100 gives 0. Each built
// envelope uses one up, even if it is never sent.
int Network::increaseCmdID() {
    serial_ = (serial_ + 1) % kSerialWrap;
    return serial_;
}

std::unique_ptr<pb::Command> Network::buildCmd(int cmd) {
    auto command = std::make_unique<pb::Command>();
    command->set_cmd(cmd);
    command->set_playerid(currentPlayerId());
    command->set_seqid(increaseCmdID());
    // Before a session exists the field stays absent instead of being sent empty.
    if (!sid_.empty()) command->set_sid(sid_);
    return command;
}

std::unique_ptr<pb::Command> Network::buildCmd(int cmd, const google::protobuf::MessageLite& payload) {
    auto command = buildCmd(cmd);
    // The payload travels as bytes nested in the envelope, so the two are serialised separately.
    command->set_obj(protocol::serializePartial(payload));
    return command;
}

void Network::sendCmd(int cmd) {
    if (cmd == pb::CmdTypePlayerCharacterStatus) engine::logDebug("sendCMd PLAYER_CHARACTER_STATUS");
    // The temporary envelope lives until the call ends, long enough for the queueing to read it.
    addCmdToQueue(buildCmd(cmd).get());
}

void Network::sendCmd(int cmd, const google::protobuf::MessageLite& payload) {
    if (cmd == pb::CmdTypePlayerCharacterStatus) engine::logDebug("sendCMd PLAYER_CHARACTER_STATUS");
    addCmdToQueue(buildCmd(cmd, payload).get());
}

void Network::sendHeartCmd() { addCmdToQueue(buildHeartCmd().get()); }

void Network::addCmdToQueue(const pb::Command* command) {
    if (!command) return;
    std::unique_ptr<DataBlock> request = DESUtil::encrypt(protocol::serializePartial(*command));
    if (!request) {
        engine::logError("[Net]command %d could not be enciphered; dropped", command->cmd());
        return;
    }
    // The enciphered bytes hide the serial and command, so the block carries both in fields of its
    // own.
    request->setSeqId(command->seqid());
    request->setCmd(command->cmd());
    if (SocketManager::instance()->addRequest(std::move(request))) return;
    engine::logDebug("[Net]command %d has no connection to go out on; dropped", command->cmd());
    ActionManager::instance()->addAction(std::make_unique<UnsentRequestAction>());
}

void Network::onConnect() { engine::logDebug("onConnect"); }

void Network::onDisConnect() { engine::logDebug("onDisConnect"); }

void Network::onData(const unsigned char* bytes, unsigned int length) {
    auto body = std::make_unique<DataBlock>(bytes, length);
    ActionManager::instance()->addAction(std::make_unique<NetworkAction>(std::move(body)));
}

void Network::sendNum(int cmd, int value) {
    pb::NumCmdObj message;
    message.set_numvalue(value);
    sendCmd(cmd, message);
}

void Network::sendString(int cmd, const std::string& value) {
    pb::StringCmdObj message;
    message.set_strvalue(value);
    sendCmd(cmd, message);
}

void Network::sendFlag(int cmd, bool flag) {
    pb::PbBooleanArg message;
    message.set_flag(flag);
    sendCmd(cmd, message);
}
