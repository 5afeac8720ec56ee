/*
 * Creates the sprite viewer on entry, once, and hangs it on the display.
 */
#include "devtools/viewer/GameSpriteTest.h"

#include "ccb/test/CCBPopupGameSpriteTest.h"

GameSpriteTest::GameSpriteTest() = default;
GameSpriteTest::~GameSpriteTest() = default;

void GameSpriteTest::onEnter() {
    BaseTest::onEnter();
    if (viewer_ || !getView()) return;
    engine::Ref<CCBPopupGameSpriteTest> viewer = CCBPopupGameSpriteTest::createView();
    if (!viewer) return;
    // Only a plain pointer is kept: as a child of the display the viewer outlives the local Ref.
    viewer_ = viewer.get();
    addChildToDisplay(viewer_);
}
