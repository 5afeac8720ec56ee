/*
 * Turns queued requests into frames and received bytes into replies, one exchange at a time. The
 * sender thread alternates between processRequestQueue, which writes the front request and sets
 * waiting_, and parseResponseData, which hands a complete body to the listener; removeCmd then
 * frees the queue for the next request. After a loss, reConnect sets up a fresh connector and
 * doReConnectLogic makes the tries. The sender uses connector_ and frames_ without a lock, so they
 * are replaced or reset only after stopThread.
 */
#include "net/SocketManager.h"

#include <pthread.h>

#include <chrono>
#include <span>

#include "core/Log.h"
#include "net/SocketConnector.h"
#include "net/SocketListener.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

// Requests sent so often that a log line for each would drown the rest.
bool isQuietCommand(int cmd) { return cmd == pb::CmdTypeOtherPlayerLocation || cmd == pb::CmdTypeHeartbeat; }

// The constructor takes just the bytes, so the serial and the command id have to be carried over
// by hand.
std::unique_ptr<DataBlock> copyOf(const DataBlock& block) {
    auto copy = std::make_unique<DataBlock>(block.bytes(), block.size());
    copy->setSeqId(block.seqId());
    copy->setCmd(block.cmd());
    return copy;
}

}  // namespace

SocketManager* SocketManager::instance() {
    static SocketManager manager;
    return &manager;
}

SocketManager::~SocketManager() {
    // Cleared first so that disConnect does not call a listener that may already be gone when the
    // process ends.
    listener_ = nullptr;
    disConnect();
}

void SocketManager::clearListener(const SocketListener* owner, SocketListener* successor) {
    // parseResponseData holds this mutex during onData, so a listener must not call clearListener
    // from inside onData: it would wait for itself.
    std::lock_guard lock(listenerMutex_);
    SocketListener* expected = const_cast<SocketListener*>(owner);
    // Swaps only while the owner is still registered. If another listener has taken the place in
    // the meantime, a late call by the old owner leaves the new one alone.
    listener_.compare_exchange_strong(expected, successor);
}

void SocketManager::setAddress(std::string host, int port) {
    host_ = std::move(host);
    port_ = port;
}

void SocketManager::initSocket() {
    if (!connector_) connector_ = std::make_unique<SocketConnector>();
    connector_->setAddress(host_, port_);
}

bool SocketManager::connect() {
    // initSocket has to come first; without a connector there is nothing to connect.
    if (!connector_) return false;
    if (connector_->isConnected()) {
        // The old socket closes; the sender must not be writing to it. Its requests, the one in flight with them,
        // and a half-read reply are the old connection's: their replies never come on the new one.
        stopThread();
        clearRequests();
        frames_.reset();
    }
    bool connected = connector_->connectBlocking();
    if (connected) {
        // The listener hears of the connection before the sender starts, so onConnect has returned
        // before the first onData of this connection.
        if (SocketListener* listener = listener_) listener->onConnect();
        startThread();
    }
    return connected;
}

bool SocketManager::isConnected() const { return connector_ && connector_->isConnected(); }

bool SocketManager::addRequest(std::unique_ptr<DataBlock> request) {
    if (!request || !connector_) return false;
    std::lock_guard lock(queueMutex_);
    reqQueue_.push_back(std::move(request));
    return true;
}

bool SocketManager::addRequest(const std::string& bytes) {
    return addRequest(bytes.data(), static_cast<int>(bytes.size()));
}

bool SocketManager::addRequest(const void* bytes, int length) {
    // A negative length is refused before the cast would turn it into a huge unsigned one; a
    // length of zero passes.
    if (!bytes || length < 0) return false;
    return addRequest(std::make_unique<DataBlock>(bytes, static_cast<unsigned int>(length)));
}

// With serials 5 and 6 queued and 5 in flight, removeCmd(5) makes 6 the front request, and the
// next sender step writes it. The erase comes before waiting_ is cleared, so the sender cannot
// take the answered request for a new one.
void SocketManager::removeCmd(int serial) {
    std::lock_guard lock(queueMutex_);
    for (auto it = reqQueue_.begin(); it != reqQueue_.end(); ++it) {
        if (*it && (*it)->seqId() == serial) {
            reqQueue_.erase(it);
            waiting_ = false;
            return;
        }
    }
}

// A request in flight is still in the queue, so this stays false until its reply has released it.
bool SocketManager::isIdle() const {
    std::lock_guard lock(queueMutex_);
    return reqQueue_.empty();
}

std::unique_ptr<DataBlock> SocketManager::readFrist() const {
    std::lock_guard lock(queueMutex_);
    if (reqQueue_.empty() || !reqQueue_.front()) return nullptr;
    // A copy, because the original may be deleted by removeCmd or clearRequests as soon as the
    // lock is released.
    return copyOf(*reqQueue_.front());
}

std::size_t SocketManager::queuedCount() const {
    std::lock_guard lock(queueMutex_);
    return reqQueue_.size();
}

void SocketManager::processRequestQueue() {
    if (!connector_ || !connector_->isConnected()) return;
    // With the error flag set nothing is written; requests stay queued until the reconnect drops
    // them.
    if (connector_->getSocketError()) return;
    if (waiting_) {
        if (replyOverdue()) connector_->markPeerLost("no reply in time");
        return;
    }
    std::vector<std::uint8_t> frame;
    int serial = 0;
    int cmd = 0;
    {
        // The lock covers the encoding, which reads the queued block in place, but not the write
        // below, so a slow socket does not hold up addRequest on another thread.
        std::lock_guard lock(queueMutex_);
        if (reqQueue_.empty() || !reqQueue_.front()) return;
        const DataBlock& request = *reqQueue_.front();
        frame = FrameCodec::encode(std::span(request.bytes(), request.size()));
        serial = request.seqId();
        cmd = request.cmd();
    }
    if (!isQuietCommand(cmd)) engine::logDebug("====== send seqid = %d, cmd = %d", serial, cmd);
    // The request stays at the front and waiting_ stays clear, so the next step tries again unless
    // the failed write marked the peer lost.
    if (!connector_->send(frame.data(), static_cast<int>(frame.size()))) return;
    lastTraffic_ = std::chrono::steady_clock::now();
    waiting_ = true;
    // Must follow the line that sets waiting_, since removeCmd clears it; in the other order the
    // queue would stand still until the reply time-out.
    if (cmd == pb::CmdTypeDebug) removeCmd(serial);  // developer commands get no reply
}

// Hands over at most one frame per call; bytes of a following frame wait for the next step.
// Without a listener the body is dropped.
void SocketManager::parseResponseData() {
    if (!connector_ || !connector_->hasData()) return;
    if (!readFrameStep()) return;
    std::optional<std::vector<std::uint8_t>> body = frames_.takeFrame();
    if (!body) return;
    lastTraffic_ = std::chrono::steady_clock::now();
    std::lock_guard lock(listenerMutex_);
    if (SocketListener* listener = listener_) listener->onData(body->data(), static_cast<unsigned int>(body->size()));
}

bool SocketManager::replyOverdue() const {
    // The steady clock does not jump when the device time is changed. With the default limit,
    // 10000 ms of silence is not yet overdue, 10001 ms is.
    return std::chrono::steady_clock::now() - lastTraffic_ > std::chrono::milliseconds(replyTimeoutMs_.load());
}

// Feeds the codec what the prefix or body under way wants; true when a frame is complete.
bool SocketManager::readFrameStep() {
    unsigned char chunk[4096];
    while (frames_.wanted() > 0 && connector_->hasData()) {
        // Takes no more than the frame still wants, so bytes of the next frame stay in the
        // connector. A want of 5000 is read as 4096 and then 904.
        int want = static_cast<int>(std::min(frames_.wanted(), sizeof chunk));
        int got = connector_->getBytes(want, chunk, 0);
        if (got <= 0) break;
        frames_.put(std::span(chunk, static_cast<std::size_t>(got)));
    }
    if (frames_.invalid()) {
        // The flag is set just below, so the length is logged once even if later steps come back
        // here.
        if (!connector_->getSocketError()) {
            engine::logError("[Net]a reply frame length of %d is out of bounds", frames_.invalidLength());
        }
        connector_->markPeerLost("the reply framing broke");
        return false;
    }
    return frames_.hasFrame();
}

void SocketManager::reConnect() {
    // disConnect sets triesLeft_ to zero, so the tries are given after it. The zero timer lets the
    // first try run in the next doReConnectLogic call.
    disConnect();
    initSocket();
    triesLeft_ = kReconnectTries;
    timer_ = 0.0f;
}

// The first try comes at once and the others after three seconds of counted frame time each, so
// five failures take about twelve seconds plus the time spent blocked in connect.
SocketManager::ReconnectState SocketManager::doReConnectLogic(float deltaSeconds) {
    if (triesLeft_ <= 0) return RECONNECT_IDLE;
    timer_ -= deltaSeconds;
    if (timer_ > 0.0f) return RECONNECT_WAITING;
    --triesLeft_;
    timer_ = kReconnectIntervalSeconds;
    // Cleared before the sender starts: cleared after, it would release the first request the new connection sends,
    // which would then go out twice.
    waiting_ = false;
    if (connect()) {
        triesLeft_ = 0;
        return RECONNECT_SUCCEEDED;
    }
    if (triesLeft_ > 0) return RECONNECT_WAITING;
    engine::logError("[Net]reconnect given up after %d tries", kReconnectTries);
    clearRequests();
    return RECONNECT_GAVE_UP;
}

void SocketManager::disConnect() {
    // A connection ended on purpose (a logout, a refused login) is not tried again.
    triesLeft_ = 0;
    if (!connector_) return;
    // The sender must have ended before the connector it uses is closed and deleted.
    stopThread();
    connector_->disConnect();
    clearRequests();
    connector_.reset();
    frames_.reset();
    // Comes last, so the listener already finds isConnected false and the queue empty.
    if (SocketListener* listener = listener_) listener->onDisConnect();
}

void SocketManager::clearRequests() {
    std::lock_guard lock(queueMutex_);
    reqQueue_.clear();
    waiting_ = false;
    // Counts even when the queue was empty, so a change means a drop took place, not that a
    // request was lost.
    ++queueDrops_;
}

void SocketManager::setHasSocketError(bool error) {
    if (connector_) connector_->setSocketError(error);
}

bool SocketManager::hasSocketError() const { return connector_ && connector_->getSocketError(); }

void SocketManager::startThread() {
    if (running_) return;
    // Set before the thread starts; otherwise run could find it false and end at once.
    running_ = true;
    senderThread_ = std::thread([this] { run(); });
}

// Waits for the step under way and its sleep. It must not be called on the sender thread, and so
// not from onData, as a thread cannot join itself.
void SocketManager::stopThread() {
    running_ = false;
    if (senderThread_.joinable()) senderThread_.join();
}

// Each pass writes at most one request and delivers at most one reply, so with the 33 ms pause no
// more than about 30 requests go out per second.
void SocketManager::run() {
    pthread_setname_np(pthread_self(), kSenderThreadName);
    while (running_) {
        processRequestQueue();
        parseResponseData();
        ++senderSteps_;
        std::this_thread::sleep_for(std::chrono::milliseconds(loopPeriodMs_));
    }
}
