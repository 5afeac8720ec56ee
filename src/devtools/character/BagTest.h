#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the bag and character screens and at a few of the widgets they use: the bag, the point
// clean-ups, the character and property screens, a confirm dialog with a very long message, the bag's head with
// its bars, the scroll arrows, the marquee label, the town screen root, the egg and box reveals and the equipment
// change animation. Every view goes into the display area.
class BagTest : public BaseTest {
public:
    static constexpr int kConfirmWords = 209;
    static constexpr int kBoxItems = 10;
    static constexpr int kBoxKind = 2;

    static const char* getName() { return "Bag"; }
    static engine::Ref<BagTest> create() { return createTestScene<BagTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void bagView();
    void cleanPointSingle();
    void cleanPointBatch();
    void propertyView();
    void confirmView();
    void bagHead();
    void scroll();
    void equip();
    void characterProperty();
    void autoScrollLabel();
    void villageView();
    void smashEggs();
    void hpmpBar();
    void openBoxAnimation();
    void changeEquipAni();

    // The confirm dialog's message: the word "test" kConfirmWords times, one blank between.
    static std::string confirmMessage();
};
