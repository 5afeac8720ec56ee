#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the equipment exchange popup, which no player control opens.
class EquipTest : public BaseTest {
public:
    static constexpr engine::Point kExchangeViewAt{533, 320};

    static const char* getName() { return "Equip"; }
    static engine::Ref<EquipTest> create() { return createTestScene<EquipTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testEquipExchangeView();
};
