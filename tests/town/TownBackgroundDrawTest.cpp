#include "battle/world/Camera.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "town/Village.h"

// Lets failed expectations print colours (the printer lives outside the colour's namespace).
namespace engine {
using ::operator<<;
}

namespace {

constexpr engine::Color4B kStreet{200, 40, 40, 255}, kSky{40, 40, 200, 255}, kBlack{0, 0, 0, 255};
constexpr float kMapHeight = 864;

// The street row (row 1) and the sky row (row 4) of one column of a town 864 points deep, seen through the camera.
class TownBackgroundDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        archive.pack({{"street.jpg", spritefixtures::solidPng(256, 256, kStreet)},
                      {"sky.jpg", spritefixtures::solidPng(256, 256, kSky)}});
        Village* village = Village::instance();
        ASSERT_TRUE(village->readMapImage("street.jpg", 0, 0));
        ASSERT_TRUE(village->readMapImage("sky.jpg", 0, 3));
        Camera& camera = Camera::instance();
        camera.setCameraMode(0);
        camera.setMaxSize({256, kMapHeight});
        camera.setZ(1);
        camera.setX(0);
    }
    void TearDown() override {
        Village::instance()->cleanMapBG();
        Camera::instance().setMaxSize({0, 0});
        Camera::instance().setY(0);
        GlTestContext::TearDown();
    }
    // The colour at the middle of the window with the camera's lower edge at drawing height y.
    engine::Color4B seenAt(float y) {
        clear(kBlack);
        Camera& camera = Camera::instance();
        camera.setY(y);
        camera.cameraGLBegin();
        Village::instance()->drawBG({0, -1000, 256, 2000});
        camera.cameraGLEnd();
        return pixel(kWidth / 2, kHeight / 2);
    }
    ArtArchive archive;
};

// Row 1 lies at map y 640..896 and row 4 at -128..128, so the map's bottom shows the street and its top edge the sky;
// nothing of the map is left black.
TEST_F(TownBackgroundDraw, RowOneIsTheBottomAndTheTopRowReachesTheMapsTopEdge) {
    EXPECT_TRUE(near(seenAt(0), kStreet)) << seenAt(0);
    EXPECT_TRUE(near(seenAt(kMapHeight - kHeight), kSky)) << seenAt(kMapHeight - kHeight);
}

}  // namespace
