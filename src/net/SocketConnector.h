#pragma once

#include <Poco/AutoPtr.h>
#include <Poco/Net/SocketNotification.h>
#include <Poco/Net/SocketReactor.h>
#include <Poco/Net/StreamSocket.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/action/Queue.h"
#include "app/util/DataBlock.h"

// The stream socket of the game connection. Connecting starts a reactor on the thread "kr5Thread", which copies
// every received byte, in chunks of at most kReadChunk, into a locked queue; the sender thread takes them out with
// getBytes and writes frames with send.
//
// The peer counts as gone when the socket is readable with nothing to read (a close), when a read fails (a reset)
// or when a frame was cut short in writing: the socket-error flag is set, sending stops, and one
// ReConnectAction goes to the main thread. The reactor then stops, as a closed socket would keep it spinning until
// the reconnect tears the connector down.
class SocketConnector {
public:
    static constexpr int kReadChunk = 1024;
    static constexpr long kConnectSeconds = 2;
    static constexpr long kReactorTimeoutSeconds = 2;
    static constexpr const char* kReactorThreadName = "kr5Thread";
    // Posted on the engine's notification centre when a connect fails.
    static constexpr const char* kConnectErrorNotification = "SOCKET_CONNECT_ERROR";

    SocketConnector() = default;
    SocketConnector(const SocketConnector&) = delete;
    SocketConnector& operator=(const SocketConnector&) = delete;
    virtual ~SocketConnector();

    void setAddress(std::string host, int port);
    // Disconnects first when connected; every try takes a fresh socket.
    bool connectBlocking(long seconds = kConnectSeconds);
    void disConnect();
    bool isConnected() const { return connected_; }
    // Writes all bytes, completing partial writes; false when not connected or on a socket error (never thrown,
    // never a SIGPIPE). Nothing written means the caller may try again; a frame cut short marks the peer gone.
    bool send(const void* bytes, int length);

    // Sender thread only.
    bool hasData() const;
    // Copies up to count received bytes to destination + offset; returns how many.
    int getBytes(int count, unsigned char* destination, int offset);

    virtual bool getSocketError() const { return socketError_; }
    virtual void setSocketError(bool error) { socketError_ = error; }
    // Sets the socket-error flag; on the first call since it was clear, logs the reason and posts one
    // ReConnectAction. Any thread.
    void markPeerLost(const char* reason);

private:
    void registerReactor();
    void unRegisterReactor();
    void onSocketReadable(const Poco::AutoPtr<Poco::Net::ReadableNotification>& notification);
    void onSocketTimeout(const Poco::AutoPtr<Poco::Net::TimeoutNotification>& notification);
    void onSocketShutdown(const Poco::AutoPtr<Poco::Net::ShutdownNotification>& notification);
    void onSocketError(const Poco::AutoPtr<Poco::Net::ErrorNotification>& notification);
    void readAvailable();
    void closeSocket();

    std::string host_;
    int port_ = 0;
    std::atomic<bool> connected_{false};
    Poco::Net::StreamSocket socket_;
    std::unique_ptr<Poco::Net::SocketReactor> reactor_;
    std::thread reactorThread_;
    unsigned char receiveBuffer_[kReadChunk] = {};
    Queue<std::unique_ptr<DataBlock>> received_;
    std::unique_ptr<DataBlock> current_;  // the chunk being read, sender thread only
    std::atomic<bool> socketError_{false};
    std::atomic<bool> watching_{false};
    std::atomic<bool> closing_{false};
};
