#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer check of the world map's popups: the map frame, the world-boss notice and the fight tip, each shown
// where its screen file puts it.
class WorldMapTest : public BaseTest {
public:
    static const char* getName() { return "WorldMap"; }
    static engine::Ref<WorldMapTest> create() { return createTestScene<WorldMapTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addWorldMapFrame();
    void addWorldBossNoti();
    void addFightTip();
};
