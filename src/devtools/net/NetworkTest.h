#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"
#include "net/SocketListener.h"
#include "net/http/HttpListener.h"

class SocketConnector;

// Developer checks of the networking stack by hand: a raw socket to the developer game server, the socket manager's
// queue over loopback, the HTTP connector against a public page, and the native block cipher. Results go to the
// log. As the socket manager's or the HTTP connector's listener, the scene withdraws itself when it goes, and gives the
// socket manager back the listener it displaced (the game's connection, which otherwise hears no reply again).
class NetworkTest : public BaseTest, public SocketListener, public HttpListener {
public:
    // The frame byte on which the socket manager is disconnected (the letter c).
    static constexpr unsigned char kDisconnectByte = 99;
    static constexpr int kDesBufferBytes = 255;
    static constexpr int kDesBlockBytes = 8;
    static constexpr int kDesShownBytes = 10;
    static constexpr long kConnectSeconds = 2;

    static const char* getName() { return "Network"; }
    static engine::Ref<NetworkTest> create();
    NetworkTest();
    ~NetworkTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void connectBlocking();
    void disConnect();
    void testWriteInt();
    void testMgrConnect();
    void testMgrDisConnect();
    void testMgrSendClose();
    void testMgrAddQueue();
    void testHTTPSendAsync();
    void testHTTPSendBlocking();
    void testDes();

    void onConnect() override;
    void onDisConnect() override;
    void onTimeout() override;
    // On the socket manager's thread: the frame is logged, and one holding kDisconnectByte disconnects the manager
    // from the main thread.
    void onData(const unsigned char* bytes, unsigned int length) override;
    void onError(int code) override;
    void onHttpData(int code, const unsigned char* data, unsigned int length) override;

    // The data line of a frame: every byte's value in decimal, each followed by ",".
    static std::string frameText(const unsigned char* bytes, unsigned int length);

    SocketConnector* getConnector() const { return connector_.get(); }

private:
    std::unique_ptr<SocketConnector> connector_;
    SocketListener* displacedListener_ = nullptr;
};
