#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the board game's screen at three set progress values, and at its board layer alone. The
// board's tables are read when the scene is made.
class RunningsTest : public BaseTest {
public:
    static const char* getName() { return "Runnings"; }
    static engine::Ref<RunningsTest> create() { return createTestScene<RunningsTest>(); }
    RunningsTest();

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testRunningsView();
    void testRunningsView2();
    void testRunningsView3();
    void testRunningsGLLayer();

private:
    void showRunningsView(int points);
};
