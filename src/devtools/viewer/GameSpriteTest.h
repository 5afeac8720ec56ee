#pragma once

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class CCBPopupGameSpriteTest;

// The developer viewer of any sprite file of the device, by number or job after job, played, held and stepped: a test
// scene without entries whose display shows the viewer screen.
class GameSpriteTest : public BaseTest {
public:
    static const char* getName() { return "GameSprite"; }
    static engine::Ref<GameSpriteTest> create() { return createTestScene<GameSpriteTest>(); }
    GameSpriteTest();
    ~GameSpriteTest() override;

    void onEnter() override;

    CCBPopupGameSpriteTest* getViewer() const { return viewer_; }

private:
    CCBPopupGameSpriteTest* viewer_ = nullptr;  // a child of the display
};
