/*
 * Places one of three shop views in the display area when its entry is touched; no sample data is
 * set up and no state is kept between touches.
 */
#include "devtools/town/ShopTest.h"

#include <array>

#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"

namespace {

// Both the menu list and the dispatch read this table, so they cannot disagree about which entries
// exist.
constexpr std::array<TestEntry<ShopTest>, 3> kEntries{{
    {"testMysteryView", &ShopTest::testMysteryView},
    {"testItemIcon", &ShopTest::testItemIcon},
    {"testNormalShopView", &ShopTest::testNormalShopView},
}};

}  // namespace

void ShopTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<ShopTest>(kEntries, names); }

void ShopTest::subTestSelected(const char* name) { runEntry<ShopTest>(*this, kEntries, name); }

void ShopTest::testMysteryView() { placeInDisplay(*this, CCBPopupMysteryShop::createView()); }

void ShopTest::testItemIcon() { placeInDisplay(*this, CCBItemIcon::createView()); }

void ShopTest::testNormalShopView() { placeInDisplay(*this, CCBPopupNormalShop::createView()); }
