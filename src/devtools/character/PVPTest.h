#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the arena screens: two fighter panels for sample units, the arena view and main popup, and
// the result banner won and lost. The character table is read when the scene is made, as the panels' heads need it.
class PVPTest : public BaseTest {
public:
    static constexpr engine::Point kSecondPanelAt{400, 0};

    static const char* getName() { return "PVP"; }
    static engine::Ref<PVPTest> create() { return createTestScene<PVPTest>(); }
    PVPTest();

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testCCBPVPPlayerView();
    void testCCBPVPView();
    void testCCBPopupPVPMain();
    void testCCBPVPResultWin();
    void testCCBPVPResultLose();

private:
    void showResult(bool won);
};
