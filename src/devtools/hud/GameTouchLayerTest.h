#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class GameTouchLayer;

// A developer check of the battle's touch layer on its own: the layer is on the scene from the start and handles
// touches as in battle. The scene has no entries.
class GameTouchLayerTest : public BaseTest {
public:
    static const char* getName() { return "GameTouchLayer"; }
    static engine::Ref<GameTouchLayerTest> create() { return createTestScene<GameTouchLayerTest>(); }
    GameTouchLayerTest();
    ~GameTouchLayerTest() override;

    bool init() override;

    GameTouchLayer* getTouchLayer() const { return touchLayer_; }

private:
    GameTouchLayer* touchLayer_ = nullptr;  // a child
};
