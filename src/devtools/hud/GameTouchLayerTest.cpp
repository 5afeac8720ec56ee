/*
 * Adds one touch layer during init and keeps a plain pointer to it, which relies on the scene
 * holding the layer as a child.
 */
#include "devtools/hud/GameTouchLayerTest.h"

#include "fight/GameTouchLayer.h"

GameTouchLayerTest::GameTouchLayerTest() = default;
GameTouchLayerTest::~GameTouchLayerTest() = default;

bool GameTouchLayerTest::init() {
    if (!BaseTest::init()) return false;
    engine::Ref<GameTouchLayer> layer = GameTouchLayer::create();
    if (!layer) return false;
    touchLayer_ = layer.get();
    addChild(touchLayer_);
    return true;
}
