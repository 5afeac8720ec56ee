#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the shops: the travelling merchant's popup, one of its goods slots, and the normal shop.
class ShopTest : public BaseTest {
public:
    static const char* getName() { return "Shop"; }
    static engine::Ref<ShopTest> create() { return createTestScene<ShopTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testMysteryView();
    void testItemIcon();
    void testNormalShopView();
};
