/*
 * Carries the raw bytes of one connection between two threads. connectBlocking opens the socket
 * and starts the reactor thread, whose readable handler pushes chunks into received_; getBytes
 * drains them through current_ on the sender thread. Failures on either thread meet in
 * markPeerLost, which stops the reactor but leaves connected_ set, so that disConnect still does
 * the full teardown. That teardown has a fixed order: stop and join the reactor thread, remove the
 * handlers, then release the reactor and the socket.
 */
#include "net/SocketConnector.h"

#include <Poco/NObserver.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SocketAddress.h>
#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>

#include "app/action/ActionManager.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "net/ReConnectAction.h"

namespace {

template <class Notification>
using Observer = Poco::NObserver<SocketConnector, Notification>;

}  // namespace

// The reactor thread has to be joined before the members go: destroying a std::thread that is
// still joinable ends the process.
SocketConnector::~SocketConnector() { disConnect(); }

// Takes effect at the next connectBlocking; an open connection is left alone.
void SocketConnector::setAddress(std::string host, int port) {
    host_ = std::move(host);
    port_ = port;
}

bool SocketConnector::connectBlocking(long seconds) {
    if (connected_) disConnect();
    try {
        socket_ = Poco::Net::StreamSocket();
        // Resolving the host name can throw as well and ends in the same catch as a refused
        // connect. The time limit covers the connect, not the lookup. The cast keeps 16 bits, so
        // the port must not exceed 65535.
        socket_.connect(Poco::Net::SocketAddress(host_, static_cast<std::uint16_t>(port_)), Poco::Timespan(seconds, 0));
        reactor_ = std::make_unique<Poco::Net::SocketReactor>(Poco::Timespan(kReactorTimeoutSeconds, 0));
        // The handlers are in place before the thread runs, so the first readable event already
        // finds them.
        registerReactor();
        // The thread works on this plain pointer; it stays valid because disConnect joins the
        // thread before it resets reactor_.
        Poco::Net::SocketReactor* reactor = reactor_.get();
        reactorThread_ = std::thread([reactor] {
            pthread_setname_np(pthread_self(), kReactorThreadName);
            reactor->run();
        });
    } catch (const Poco::Exception& error) {
        engine::logError("[e Connect Error] %s", error.displayText().c_str());
        reactor_.reset();
        closeSocket();
        engine::NotificationCenter::instance().post(kConnectErrorNotification);
        connected_ = false;
        return false;
    }
    engine::log("[Net]Connected to %s:%d\n", host_.c_str(), port_);
    connected_ = true;
    return true;
}

void SocketConnector::disConnect() {
    if (!connected_) return;
    // Our own shutdown wakes the reactor at once instead of at its next time-out; the handlers ignore it.
    closing_ = true;
    // The stop request comes before the wake-ups, so that the loop finds it once woken; the other
    // way round it could go back to waiting until its time-out.
    reactor_->stop();
    try {
        socket_.shutdown();
    } catch (const Poco::Exception&) {
        // the peer has already gone
    }
    reactor_->wakeUp();
    // A thread cannot join itself, so disConnect must not be called from a reactor handler. This
    // is why a handler that finds the peer gone posts an action instead.
    if (reactorThread_.joinable()) reactorThread_.join();
    // After the join no handler can be running, and the reactor still exists to remove them from.
    unRegisterReactor();
    reactor_.reset();
    closeSocket();
    connected_ = false;
    closing_ = false;
}

void SocketConnector::closeSocket() {
    try {
        socket_.close();
    } catch (const Poco::Exception&) {
        // closing a socket that never opened
    }
}

bool SocketConnector::send(const void* bytes, int length) {
    if (!connected_) return false;
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    int sent = 0;
    try {
        while (sent < length) {
            // A write may take part of the bytes: if 60 of 100 went out, the next pass sends 40
            // from at + 60.
            int n = socket_.sendBytes(at + sent, length - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
    } catch (const Poco::Exception& error) {
        engine::logError("[Net]send failed after %d of %d bytes: %s", sent, length, error.displayText().c_str());
    }
    if (sent == length) return true;
    // The server would take the start of the next frame as the rest of this one, so the stream
    // cannot be continued after a partial write.
    if (sent > 0) markPeerLost("a frame was cut short in writing");
    return false;
}

bool SocketConnector::hasData() const { return (current_ && current_->available() > 0) || !received_.empty(); }

// Joins chunks as needed: with 1024 and 200 bytes queued, a call for 1100 takes 1024 and then 76,
// and 124 stay in current_ for the next call. Fewer bytes than asked for come back when the queue
// runs out.
int SocketConnector::getBytes(int count, unsigned char* destination, int offset) {
    int copied = 0;
    while (copied < count) {
        if (!current_ || current_->available() <= 0) {
            current_ = received_.readAndPop().value_or(nullptr);
            if (!current_) break;
            continue;
        }
        int take = std::min(count - copied, current_->available());
        // Nothing here advances the block, so the loop relies on readData to lower available().
        const unsigned char* from = current_->readData(static_cast<unsigned int>(take));
        std::copy_n(from, take, destination + offset + copied);
        copied += take;
    }
    return copied;
}

void SocketConnector::markPeerLost(const char* reason) {
    // The exchange tests and sets in one step: when the reactor thread and the sender thread
    // notice the loss together, one of them goes on and the other returns.
    if (socketError_.exchange(true)) return;
    engine::logError("[Net]connection lost: %s", reason);
    ActionManager::instance()->addAction(std::make_unique<ReConnectAction>());
    // A closed socket stays readable, and the reactor would spin on it until the reconnect: it stops here.
    if (reactor_) {
        reactor_->stop();
        reactor_->wakeUp();
    }
}

void SocketConnector::registerReactor() {
    reactor_->addEventHandler(socket_,
                              Observer<Poco::Net::ReadableNotification>(*this, &SocketConnector::onSocketReadable));
    reactor_->addEventHandler(socket_,
                              Observer<Poco::Net::TimeoutNotification>(*this, &SocketConnector::onSocketTimeout));
    reactor_->addEventHandler(socket_,
                              Observer<Poco::Net::ShutdownNotification>(*this, &SocketConnector::onSocketShutdown));
    reactor_->addEventHandler(socket_, Observer<Poco::Net::ErrorNotification>(*this, &SocketConnector::onSocketError));
    watching_ = true;
}

// The observers are built anew, and Poco finds the registered ones by comparing object and method,
// so this list must match registerReactor.
void SocketConnector::unRegisterReactor() {
    if (!watching_.exchange(false)) return;
    reactor_->removeEventHandler(socket_,
                                 Observer<Poco::Net::ReadableNotification>(*this, &SocketConnector::onSocketReadable));
    reactor_->removeEventHandler(socket_,
                                 Observer<Poco::Net::TimeoutNotification>(*this, &SocketConnector::onSocketTimeout));
    reactor_->removeEventHandler(socket_,
                                 Observer<Poco::Net::ShutdownNotification>(*this, &SocketConnector::onSocketShutdown));
    reactor_->removeEventHandler(socket_,
                                 Observer<Poco::Net::ErrorNotification>(*this, &SocketConnector::onSocketError));
}

void SocketConnector::onSocketReadable(const Poco::AutoPtr<Poco::Net::ReadableNotification>&) {
    // Our own shutdown also makes the socket readable; without this test it would count as a lost
    // peer and start a reconnect.
    if (closing_) return;
    try {
        readAvailable();
    } catch (const Poco::Exception& error) {
        engine::logError("[Net]read failed: %s", error.displayText().c_str());
        markPeerLost("the read failed");
    }
}

void SocketConnector::readAvailable() {
    int available = socket_.available();
    if (available <= 0) {
        engine::logDebug("SocketConnector::onSocketReadable sizeAvailable <= 0");
        markPeerLost("the server closed the connection");
        return;
    }
    // Asks for no more than is known to be there, so the read does not block the reactor thread:
    // 2500 bytes are read as 1024, 1024 and 452.
    while (available > 0) {
        int received = socket_.receiveBytes(receiveBuffer_, std::min(available, kReadChunk));
        if (received <= 0) {
            markPeerLost("the server closed the connection");
            return;
        }
        // receiveBuffer_ is overwritten on the next pass, so each block must hold its own bytes.
        received_.push(std::make_unique<DataBlock>(receiveBuffer_, static_cast<unsigned int>(received)));
        available -= received;
    }
}

// Silence alone is no loss; SocketManager judges whether a reply is overdue.
void SocketConnector::onSocketTimeout(const Poco::AutoPtr<Poco::Net::TimeoutNotification>&) {}

void SocketConnector::onSocketShutdown(const Poco::AutoPtr<Poco::Net::ShutdownNotification>&) {
    engine::logDebug("onSocketShutdown");
}

// Logs and nothing else; a loss is reported from the read and write paths.
void SocketConnector::onSocketError(const Poco::AutoPtr<Poco::Net::ErrorNotification>&) {
    engine::log("onSocketError");
}
