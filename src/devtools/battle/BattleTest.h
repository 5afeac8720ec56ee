#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the classic-battle screens without a server: each touch adds a new one to the display.
class BattleTest : public BaseTest {
public:
    static const char* getName() { return "Battle"; }
    static engine::Ref<BattleTest> create() { return createTestScene<BattleTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void battleMapView();
    void battleMapPoint();
    void roomEnterView();
    void passwordInputView();
    void battleroom();
    void battleGuest();
    void battleReward();
    void battleSelectButton();
    void battleInfoView();
};
