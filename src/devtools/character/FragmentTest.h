#pragma once

#include <string>
#include <vector>

#include "ccb/pet/PetCardViewDelegate.h"
#include "devtools/BaseTest.h"

// A developer look at a big pet card made by hand, at the size of a lucky-draw card, and at the white flash of the
// draws. Touches on the card are heard and ignored.
class FragmentTest : public BaseTest, public PetCardViewDelegate {
public:
    static const char* getName() { return "Fragment"; }
    static engine::Ref<FragmentTest> create() { return createTestScene<FragmentTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void touchedPetCardView(CCBPetCardView*, const engine::Point&) override {}
    void closePetCardView(CCBPetCardView*) override {}

    void addFragmentPetCard();
    void startAniNew();

    // The end of one flash.
    void flashEnded();
};
