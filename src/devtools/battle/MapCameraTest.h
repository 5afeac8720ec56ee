#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class Sprite;

namespace engine {
class Texture;
}

// A developer check of the battle camera over two background pictures and two unit sprites: the camera is moved,
// zoomed and driven by steps, and a touch logs its place on the screen and on the map. Its frame is the camera's
// alone: the scene base's queued actions, reconnect and heartbeat do not run while it is shown.
class MapCameraTest : public BaseTest {
public:
    static constexpr float kStep = 5;
    static constexpr float kZoomStep = 0.1f;
    static constexpr const char* kFirstBackground = "1_bg1.png";
    static constexpr const char* kSecondBackground = "1_bg2.png";
    static constexpr const char* kWarriorSprite = "warrior1.spr";
    static constexpr const char* kArcherSprite = "archer1.spr";

    static const char* getName() { return "MapCamera"; }
    static engine::Ref<MapCameraTest> create() { return createTestScene<MapCameraTest>(); }

    MapCameraTest();
    ~MapCameraTest() override;

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void update(float dt) override;
    void draw() override;

    void initCamera();
    void addX();
    void reduceX();
    void addY();
    void reduceY();
    void addZ();
    void reduceZ();
    void moveCameraToPosition();
    void moveCameraToPosition2();
    void moveCameraByVelocity();
    void moveCameraByMinusVelocity();

    bool hasBackgrounds() const { return firstBackground_ && secondBackground_; }
    Sprite* getWarrior() const { return warrior_.get(); }
    Sprite* getArcher() const { return archer_.get(); }

private:
    engine::Ref<engine::Texture> firstBackground_;
    engine::Ref<engine::Texture> secondBackground_;
    engine::Ref<Sprite> warrior_;
    engine::Ref<Sprite> archer_;
};
