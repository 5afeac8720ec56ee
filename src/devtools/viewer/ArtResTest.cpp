/*
 * Puts the viewer screen on the display the first time the scene is entered with a view.
 */
#include "devtools/viewer/ArtResTest.h"

#include "ccb/test/CCBPopupArtResTest.h"

ArtResTest::ArtResTest() = default;
ArtResTest::~ArtResTest() = default;

void ArtResTest::onEnter() {
    BaseTest::onEnter();
    // Entering again keeps the first viewer instead of adding a second.
    if (viewer_ || !getView()) return;
    engine::Ref<CCBPopupArtResTest> viewer = CCBPopupArtResTest::createView();
    if (!viewer) return;
    viewer_ = viewer.get();
    addChildToDisplay(viewer_);
}
