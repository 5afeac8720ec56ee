#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class Map;

// A developer check of the battle map: two sample map files loaded once and drawn layer by layer under the camera,
// each layer switched on and off by hand. Its frame is the camera's alone: the scene base's queued actions,
// reconnect and heartbeat do not run while it is shown.
class MapTest : public BaseTest {
public:
    static constexpr const char* kLeftMap = "map_1075.m2";
    static constexpr const char* kRightMap = "map_99.m2";
    static constexpr int kSceneType = 28;

    static const char* getName() { return "MapTest"; }
    static engine::Ref<MapTest> create() { return createTestScene<MapTest>(); }

    MapTest();
    ~MapTest() override;

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void update(float dt) override;
    void draw() override;

    void loadMap();
    void moveByCameraX();
    void negativeMoveByCameraX();
    void moveByCameraY();
    void negativeMoveByCameraY();
    void zoomInByCamera();
    void zoomOutByCamera();
    void testDrawBG1() { drawFarBackground_ = !drawFarBackground_; }
    void testDrawBG2() { drawSecondBackground_ = !drawSecondBackground_; }
    void testDrawMid() { drawMiddle_ = !drawMiddle_; }
    void testDrawTile() { drawTiles_ = !drawTiles_; }

    Map* getMap() const { return map_.get(); }

private:
    engine::Ref<Map> map_;
    bool drawFarBackground_ = true;
    bool drawSecondBackground_ = true;
    bool drawMiddle_ = true;
    bool drawTiles_ = true;
};
