/*
 * Opens the equipment exchange popup from a one-entry menu, with its middle on a fixed point.
 */
#include "devtools/character/EquipTest.h"

#include <array>

#include "ccb/equip/CCBPopupEquipExchangeView.h"

namespace {

constexpr std::array<TestEntry<EquipTest>, 1> kEntries{{
    {"testEquipExchangeView", &EquipTest::testEquipExchangeView},
}};

}  // namespace

void EquipTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<EquipTest>(kEntries, names); }

void EquipTest::subTestSelected(const char* name) { runEntry<EquipTest>(*this, kEntries, name); }

void EquipTest::testEquipExchangeView() {
    engine::Ref<CCBPopupEquipExchangeView> view = CCBPopupEquipExchangeView::createView();
    if (!view) return;
    // Makes setPosition place the anchor point, here the middle of the view, instead of its lower
    // left corner. Without it the popup would be off by half its size.
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(kExchangeViewAt);
    placeInDisplay(*this, view);
}
