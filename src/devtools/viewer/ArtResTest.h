#pragma once

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class CCBPopupArtResTest;

// The developer viewer of any picture of the art archive, by name: a test scene without entries whose display shows the
// viewer screen.
class ArtResTest : public BaseTest {
public:
    static const char* getName() { return "ArtRes"; }
    static engine::Ref<ArtResTest> create() { return createTestScene<ArtResTest>(); }
    ArtResTest();
    ~ArtResTest() override;

    void onEnter() override;

    CCBPopupArtResTest* getViewer() const { return viewer_; }

private:
    CCBPopupArtResTest* viewer_ = nullptr;  // a child of the display
};
