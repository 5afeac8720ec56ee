/*
 * Runs socket, HTTP and cipher checks, picked by name from one table, and logs what comes back.
 * Two socket paths stay apart: connectBlocking and disConnect work on a connector the scene owns,
 * while the testMgr entries and testWriteInt go through the shared SocketManager. The scene
 * registers itself as a listener only in testMgrConnect and testHTTPSendAsync, so the callbacks at
 * the end of the code depend on one of those having run, and the destructor withdraws from both.
 */
#include "devtools/net/NetworkTest.h"

#include <array>
#include <cstring>

#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "devtools/DevSettings.h"
#include "net/SocketConnector.h"
#include "net/SocketManager.h"
#include "net/http/HttpConnector.h"

namespace {

constexpr const char* kLoopback = "127.0.0.1";

constexpr std::array<TestEntry<NetworkTest>, 10> kEntries{{
    {"connectBlocking", &NetworkTest::connectBlocking},
    {"disConnect", &NetworkTest::disConnect},
    {"testWriteInt", &NetworkTest::testWriteInt},
    {"testMgrConnect", &NetworkTest::testMgrConnect},
    {"testMgrDisConnect", &NetworkTest::testMgrDisConnect},
    {"testMgrSendClose", &NetworkTest::testMgrSendClose},
    {"testMgrAddQueue", &NetworkTest::testMgrAddQueue},
    {"testHTTPSendAsync", &NetworkTest::testHTTPSendAsync},
    {"testHTTPSendBlocking", &NetworkTest::testHTTPSendBlocking},
    {"testDes", &NetworkTest::testDes},
}};

// Guards both HTTP entries: an empty setting is logged here, so the callers just return.
bool hasWebPage() {
    if (!DevSettings::instance().webPage().empty()) return true;
    engine::log("[Dev]no public web page is set (developer.web)");
    return false;
}

}  // namespace

engine::Ref<NetworkTest> NetworkTest::create() { return createTestScene<NetworkTest>(); }

// Constructor and destructor are defined here, where SocketConnector is a complete type, because
// the unique_ptr member needs that to delete it.
NetworkTest::NetworkTest() = default;

NetworkTest::~NetworkTest() {
    // The manager and the HTTP connector are shared and can outlive the scene; a listener left
    // registered would be a dangling pointer.
    SocketManager::instance()->clearListener(this, displacedListener_);
    HttpConnector::instance().clearListener(this);
    if (connector_) connector_->disConnect();
}

void NetworkTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<NetworkTest>(kEntries, names); }

void NetworkTest::subTestSelected(const char* name) { runEntry<NetworkTest>(*this, kEntries, name); }

void NetworkTest::connectBlocking() {
    // A connector from an earlier run is closed before the new one replaces it.
    if (connector_) connector_->disConnect();
    connector_ = std::make_unique<SocketConnector>();
    const std::string& host = DevSettings::instance().serverHost();
    // Without a host the connector is still made and given its address, but no connect is tried,
    // so the last line logs the state of a connector that never connected.
    if (host.empty()) engine::log("[Dev]no developer server host is set (developer.host)");
    connector_->setAddress(host, DevSettings::kGamePort);
    if (!host.empty()) connector_->connectBlocking(kConnectSeconds);
    engine::log("SOCKET isConnected %d", connector_->isConnected() ? 1 : 0);
}

void NetworkTest::disConnect() {
    if (!connector_) return;
    connector_->disConnect();
    // Dropping the connector makes a second disConnect, and the destructor's check, do nothing.
    connector_.reset();
}

void NetworkTest::testWriteInt() {
    const std::unique_ptr<DataBlock> block = DESUtil::encrypt(std::string("hello!"));
    // The block's size goes along with its bytes, since encrypted data may hold zero bytes and
    // can't be measured as a C string. A null block queues nothing.
    if (block) SocketManager::instance()->addRequest(block->bytes(), static_cast<int>(block->size()));
}

void NetworkTest::testMgrConnect() {
    SocketManager* manager = SocketManager::instance();
    // On a second run the listener is already this scene. Storing it then would lose the displaced
    // listener and have the destructor hand the manager back the very scene that is going away.
    if (manager->getListener() != this) displacedListener_ = manager->getListener();
    manager->setListener(this);
    manager->setAddress(kLoopback, DevSettings::kLoopbackPort);
    manager->initSocket();
    manager->connect();
}

void NetworkTest::testMgrDisConnect() { SocketManager::instance()->disConnect(); }

void NetworkTest::testMgrSendClose() { SocketManager::instance()->addRequest(std::string("close")); }

void NetworkTest::testMgrAddQueue() {
    SocketManager* manager = SocketManager::instance();
    manager->addRequest(std::string("hello 123"));
    manager->addRequest(std::string("hello 321"));
    // The explicit length limits this request to 3 of the literal's 6 characters, beside the two
    // whole strings above.
    manager->addRequest("abcdef", 3);
}

void NetworkTest::testHTTPSendAsync() {
    if (!hasWebPage()) return;
    // The listener is set before the request goes out, so a quick answer finds it in place.
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(DevSettings::instance().webPage());
}

void NetworkTest::testHTTPSendBlocking() {
    if (!hasWebPage()) return;
    const auto reply = HttpConnector::instance().sendBlock(DevSettings::instance().webPage());
    // No reply at all is told apart from a reply with an empty body, which logs a length of 0.
    if (!reply) {
        engine::log("testHTTPSendBlocking no response");
        return;
    }
    engine::log("testHTTPSendBlocking response data len = %d", static_cast<int>(reply->data.size()));
}

void NetworkTest::testDes() {
    // The zeroed buffer ends "abc" with a null byte, which the %s below relies on.
    std::array<char, kDesBufferBytes> buffer{};
    std::memcpy(buffer.data(), "abc", 3);
    engine::log("\nBefore encrypting");
    engine::log("==== %s", buffer.data());
    // The application core's configured key, never one of the test's own.
    const std::string& key = DESUtil::nativeKey();
    // A key shorter than 8 bytes, such as one of 7 or an empty one, ends the check before the
    // cipher is touched.
    if (key.size() < static_cast<std::size_t>(kDesBlockBytes)) {
        engine::log("[Dev]the native cipher has no key set");
        return;
    }
    DESUtil::des_setkey(key.c_str());
    // Source and target are the same buffer, so the result overwrites the text; the second run,
    // with the flag true, turns it back in place under the same key.
    DESUtil::des_run(buffer.data(), buffer.data(), false);
    engine::log("\nAfter encrypting");
    // Encrypted bytes need not be printable, so the first 10 are logged as numbers; where char is
    // signed, those above 127 come out negative.
    for (int i = 0; i < kDesShownBytes; ++i)
        engine::log("i = %d  %d", i, static_cast<int>(buffer[static_cast<std::size_t>(i)]));
    DESUtil::des_run(buffer.data(), buffer.data(), true);
    engine::log("\nAfter decrypting");
    engine::log("==== %s", buffer.data());
}

void NetworkTest::onConnect() { engine::log("onConnect!"); }

void NetworkTest::onDisConnect() { engine::log("onDisConnect!"); }

void NetworkTest::onTimeout() { engine::log("onTimeout!"); }

void NetworkTest::onError(int code) { engine::log("onError errCode=%d!", code); }

// The bytes 97 and 99 give "97,99,"; a length of 0 gives an empty string.
std::string NetworkTest::frameText(const unsigned char* bytes, unsigned int length) {
    std::string text;
    for (unsigned int i = 0; i < length; ++i) text += std::to_string(static_cast<int>(bytes[i])) + ",";
    return text;
}

void NetworkTest::onData(const unsigned char* bytes, unsigned int length) {
    engine::log("onData! size=%d", static_cast<int>(length));
    const std::string text = frameText(bytes, length);
    // One matching byte anywhere in the frame is enough, and the frame is still logged below.
    if (std::memchr(bytes, kDisconnectByte, length)) {
        // The disconnect stops and joins this very thread, so it runs on the main thread.
        engine::MainThread::post([] { SocketManager::instance()->disConnect(); });
    }
    engine::log("data = [%s]", text.c_str());
}

void NetworkTest::onHttpData(int code, const unsigned char* data, unsigned int length) {
    // The precision bounds the print to length bytes, so the body needs no null byte at its end.
    engine::log("onHttpData rtCode = %d\n%.*s", code, static_cast<int>(length), reinterpret_cast<const char*>(data));
}
