/*
 * Opens the pub's views directly on the scene. Three entries only create and place; the equipment
 * show and the fragment card go on working with the pointer that placeOnScene returns, and skip
 * that step when it is null.
 */
#include "devtools/town/PubViewTest.h"

#include <array>

#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/pub/CCBPubSection.h"

namespace {

// The equipment show's sample: the first character at level 1 in the lowest quality.
constexpr int kShowCharacter = 1;
constexpr int kShowLevel = 1;
constexpr int kShowQuality = 0;

// A name here is tied to its method by this line alone, so a renamed method needs its string
// checked too.
constexpr std::array<TestEntry<PubViewTest>, 5> kEntries{{
    {"addPubView", &PubViewTest::addPubView},
    {"addPubEquipShow", &PubViewTest::addPubEquipShow},
    {"addPubSection", &PubViewTest::addPubSection},
    {"addTatterView", &PubViewTest::addTatterView},
    {"addUnlockAnimation", &PubViewTest::addUnlockAnimation},
}};

}  // namespace

void PubViewTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<PubViewTest>(kEntries, names); }

void PubViewTest::subTestSelected(const char* name) { runEntry<PubViewTest>(*this, kEntries, name); }

void PubViewTest::addPubView() { placeOnScene(*this, CCBPopupPubView::createView()); }

void PubViewTest::addPubEquipShow() {
    // Placed first and filled afterwards. The returned plain pointer is used only within this
    // block, and no reference is kept in the class.
    if (CCBPopupEquipChangingShow* show = placeOnScene(*this, CCBPopupEquipChangingShow::createView())) {
        show->initViewInfo(kShowCharacter, kShowLevel, kShowQuality);
    }
}

void PubViewTest::addPubSection() { placeOnScene(*this, CCBPubSection::createView()); }

void PubViewTest::addTatterView() {
    if (CCBPopupTatterView* card = placeOnScene(*this, CCBPopupTatterView::createView())) {
        // Set after placing, so this position is the one that stands, whatever position the card
        // had before.
        card->setPosition(kTatterViewAt);
    }
}

void PubViewTest::addUnlockAnimation() { placeOnScene(*this, CCBPopupUnlockAnimation::createView()); }
