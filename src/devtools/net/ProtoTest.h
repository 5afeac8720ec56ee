#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// Developer checks of the game-server facade by hand: connect to the developer game server, disconnect, log in.
class ProtoTest : public BaseTest {
public:
    static const char* getName() { return "Proto"; }
    static engine::Ref<ProtoTest> create() { return createTestScene<ProtoTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void connect();
    void disConnect();
    void login();
};
