#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the lucky-box screens: a card of the draw, the draw window, a section, and the card of a
// character's fragments.
class LuckyTestTest : public BaseTest {
public:
    static constexpr engine::Point kFragmentCardAt{533, 320};

    static const char* getName() { return "LuckyTest"; }
    static engine::Ref<LuckyTestTest> create() { return createTestScene<LuckyTestTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addFragmentCard();
    void addFragmentGetView();
    void addFragmentSection();
    void addCharacterFragment();
};
