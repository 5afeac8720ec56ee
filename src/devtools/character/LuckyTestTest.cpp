/*
 * Shows the lucky-box widgets one at a time, each created by its menu entry and put into the
 * display area. Two of them are used as created, while the two cards are positioned afterwards
 * through the pointer that placeInDisplay returns, so they are left alone when it is null.
 */
#include "devtools/character/LuckyTestTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/lucky/CCBCharacterFragmentCard.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"

namespace {

// The character card's sample: the first job, fragments not complete.
constexpr int kCharacterJob = 0;
// Passed to the character card as its second argument, after the job.
constexpr bool kComplete = false;

constexpr std::array<TestEntry<LuckyTestTest>, 4> kEntries{{
    {"addFragmentCard", &LuckyTestTest::addFragmentCard},
    {"addFragmentGetView", &LuckyTestTest::addFragmentGetView},
    {"addFragmentSection", &LuckyTestTest::addFragmentSection},
    {"addCharacterFragment", &LuckyTestTest::addCharacterFragment},
}};

}  // namespace

void LuckyTestTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<LuckyTestTest>(kEntries, names);
}

void LuckyTestTest::subTestSelected(const char* name) { runEntry<LuckyTestTest>(*this, kEntries, name); }

void LuckyTestTest::addFragmentCard() {
    CCBFragmentCard* card = placeInDisplay(*this, CCBFragmentCard::createView());
    if (!card) return;
    card->setAnchorPoint({0.5f, 0.5f});
    const engine::Point centre = GameCommon::getCenter();
    const engine::Size size = card->getContentSize();
    // The position is the screen centre less half the content size: with the centre at (500, 300),
    // a card of 100 by 60 gets (450, 270). The size has to be read from the card, so this cannot
    // be a constant like kFragmentCardAt.
    card->setPosition({centre.x - size.width / 2, centre.y - size.height / 2});
}

void LuckyTestTest::addFragmentGetView() { placeInDisplay(*this, CCBFragmentGetView::createView()); }

void LuckyTestTest::addFragmentSection() { placeInDisplay(*this, CCBFragmentSection::createView()); }

void LuckyTestTest::addCharacterFragment() {
    CCBCharacterFragmentCard* card = placeInDisplay(*this, CCBCharacterFragmentCard::createView());
    if (!card) return;
    // From here the position means the card's middle, so kFragmentCardAt needs no half-size
    // correction as in addFragmentCard.
    card->ignoreAnchorPointForPosition(false);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(kFragmentCardAt);
    card->initWith(kCharacterJob, kComplete);
}
