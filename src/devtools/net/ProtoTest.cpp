/*
 * Passes three hand-picked entries on to the shared Network object, which holds the connection, so
 * the scene itself keeps no state between them.
 */
#include "devtools/net/ProtoTest.h"

#include <array>

#include "core/Log.h"
#include "devtools/DevSettings.h"
#include "net/Network.h"

namespace {

constexpr std::array<TestEntry<ProtoTest>, 3> kEntries{{
    {"connect", &ProtoTest::connect},
    {"disConnect", &ProtoTest::disConnect},
    {"login", &ProtoTest::login},
}};

}  // namespace

void ProtoTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<ProtoTest>(kEntries, names); }

void ProtoTest::subTestSelected(const char* name) { runEntry<ProtoTest>(*this, kEntries, name); }

void ProtoTest::connect() {
    const std::string& host = DevSettings::instance().serverHost();
    // An empty host is logged and ends the entry, so connect is never called without an address.
    // The port is the fixed kGamePort, the host alone comes from the settings.
    if (host.empty()) {
        engine::log("[Dev]no developer server host is set (developer.host)");
        return;
    }
    Network::instance()->connect(host, DevSettings::kGamePort);
}

void ProtoTest::disConnect() { Network::instance()->disConnect(); }

void ProtoTest::login() { Network::instance()->login(); }
