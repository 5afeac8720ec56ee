#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/util/DataBlock.h"
#include "net/FrameCodec.h"

class SocketConnector;
class SocketListener;

// The owner of the game connection: the request queue, the sender thread that writes one request at a time and cuts
// reply frames out of the received bytes, and the reconnect that the running scene steps once a frame.
//
// One request is in flight at a time: the front request stays queued after it is written, until the reply with its
// serial releases it (removeCmd), so the server sees requests strictly in queue order. Requests are never resent:
// a disconnect drops them all, and giving up a reconnect drops what was queued during the tries, so nothing of an
// old session goes out ahead of the next login.
class SocketManager {
public:
    static constexpr int kLoopPeriodMs = 33;
    static constexpr int kReconnectTries = 5;
    static constexpr float kReconnectIntervalSeconds = 3.0f;
    static constexpr const char* kSenderThreadName = "kr5Sender";
    // A request in flight whose reply has not come this long after it went out, or after the last frame that came
    // in, means the peer is gone without saying so: the connection counts as lost and the reconnect starts. Without
    // it one dropped or undecipherable reply would hold the queue, and with it the busy indicator, for good.
    static constexpr std::chrono::milliseconds kReplyTimeout{10000};

    // What doReConnectLogic reports to the running scene.
    enum ReconnectState : int {
        RECONNECT_IDLE = 0,
        RECONNECT_SUCCEEDED = 1,
        RECONNECT_WAITING = 2,
        RECONNECT_GAVE_UP = 3,
    };

    static SocketManager* instance();

    // Not owned; the facade registers itself. Null removes it.
    void setListener(SocketListener* listener) { listener_ = listener; }
    SocketListener* getListener() const { return listener_; }
    // Clears the listener when it is `owner`, after any frame being handed to it on the sender thread: the owner may
    // be destroyed once this returns. `successor` (none by default) takes its place, as a listener that stood in for
    // a while gives the place back to the one it displaced.
    void clearListener(const SocketListener* owner, SocketListener* successor = nullptr);
    void setAddress(std::string host, int port);
    // A connector unless there is one, given the stored address (the next connect goes there).
    void initSocket();
    // Blocking, up to two seconds; on success tells the listener and starts the sender thread.
    bool connect();
    bool isConnected() const;

    // Queues a request (enciphered bytes stamped with serial and command id). False without a connector or for
    // null; the request is then dropped.
    bool addRequest(std::unique_ptr<DataBlock> request);
    // Developer tools: raw bytes without serial or command id.
    bool addRequest(const std::string& bytes);
    bool addRequest(const void* bytes, int length);
    // Releases the first queued request of that serial; one that matches nothing changes nothing.
    void removeCmd(int serial);
    bool isIdle() const;
    // A copy of the front request, or null.
    std::unique_ptr<DataBlock> readFrist() const;
    // Queued requests, the one in flight included.
    std::size_t queuedCount() const;
    bool isWaiting() const { return waiting_; }
    // Moves each time the queued requests are dropped (a disconnect, a connect over a live connection, a given-up
    // reconnect). A request queued before it last moved and not answered by then never gets its reply: one whose
    // reply a scene waits for has to be asked again on the new connection.
    std::uint64_t queueDrops() const { return queueDrops_; }
    // For tests that would rather not wait the whole kReplyTimeout.
    void setReplyTimeout(std::chrono::milliseconds timeout) { replyTimeoutMs_ = timeout.count(); }

    // One step each of the sender thread.
    void processRequestQueue();
    void parseResponseData();
    // Completed steps of the sender loop since the process started; observers await progress with it.
    std::uint64_t senderSteps() const { return senderSteps_; }

    // Starts over with kReconnectTries tries on a fresh connector.
    void reConnect();
    // Stepped once a frame on the main thread with the frame's seconds; one try when the timer runs out.
    ReconnectState doReConnectLogic(float deltaSeconds);
    // Ends a reconnect under way; then stops both threads, drops every queued request and the half-received frame,
    // deletes the connector and tells the listener. Nothing more without a connector.
    void disConnect();

    void setHasSocketError(bool error);
    bool hasSocketError() const;

    void startThread();
    void stopThread();

private:
    SocketManager() = default;
    ~SocketManager();
    void run();
    void clearRequests();
    bool readFrameStep();
    bool replyOverdue() const;

    std::thread senderThread_;
    std::atomic<bool> running_{false};
    std::atomic<SocketListener*> listener_{nullptr};
    // Held while a frame is handed to the listener, so that clearing it waits for that call to end.
    std::mutex listenerMutex_;
    std::unique_ptr<SocketConnector> connector_;
    FrameCodec frames_;  // sender thread, and the main thread while it is stopped
    mutable std::mutex queueMutex_;
    std::vector<std::unique_ptr<DataBlock>> reqQueue_;
    std::string host_;
    int port_ = 0;
    int triesLeft_ = 0;
    float timer_ = 0.0f;
    std::atomic<bool> waiting_{false};
    std::atomic<std::uint64_t> queueDrops_{0};
    std::atomic<std::uint64_t> senderSteps_{0};
    int loopPeriodMs_ = kLoopPeriodMs;
    std::atomic<std::int64_t> replyTimeoutMs_{kReplyTimeout.count()};
    // When the request in flight went out or the last frame came in; sender thread only.
    std::chrono::steady_clock::time_point lastTraffic_;
};
