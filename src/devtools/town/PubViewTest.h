#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the pub: its window, the equipment show of a character, a hiring section, a character's
// fragment card and the unlock celebration.
class PubViewTest : public BaseTest {
public:
    static constexpr engine::Point kTatterViewAt{400, 400};

    static const char* getName() { return "PubView"; }
    static engine::Ref<PubViewTest> create() { return createTestScene<PubViewTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addPubView();
    void addPubEquipShow();
    void addPubSection();
    void addTatterView();
    void addUnlockAnimation();
};
