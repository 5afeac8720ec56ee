/*
 * Drives a small stage through the journey driver and checks what the driver does and reports:
 * taps, drags, typing, waiting, problem lines and screenshots. World puts a blue layer and one Pad
 * in a scene, and the fixture starts it and steps one frame before the test body. Pad and Field
 * record what input reaches them, while screenshots are saved in the storage root and read back by
 * pixel. Time moves with the driver's steps, so positions and colours can be worked out from frame
 * counts.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "app/ApplicationDelegate.h"
#include "core/Log.h"
#include "input/TextInput.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"

namespace {

using engine::Director;
using engine::make;
using engine::Point;
using engine::Ref;

// A 100 x 50 target that takes touches inside its own rectangle only, and removes itself when told to.
class Pad : public engine::Layer {
public:
    std::vector<Point> began, moved, ended;
    bool removeOnTap = false;
    bool init() override {
        if (!Layer::init()) return false;
        setContentSize(engine::Size(100, 50));
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* t) override {
        // The bounding box lies in the parent's space, so the touch is converted to that space and
        // not to the pad's own. A touch outside is refused before it is recorded.
        if (!boundingBox().contains(getParent()->convertToNodeSpace(t->getLocation()))) return false;
        began.push_back(t->getLocation());
        return true;
    }
    void onTouchMoved(engine::Touch* t) override { moved.push_back(t->getLocation()); }
    void onTouchEnded(engine::Touch* t) override {
        ended.push_back(t->getLocation());
        if (removeOnTap) removeFromParent();
    }
};

class Field : public engine::TextInputReceiver {
public:
    std::string text;
    int returns = 0;
    void insertText(const std::string& utf8) override { text += utf8; }
    // Removes one whole UTF-8 character. The loop drops the trailing bytes of the form 10xxxxxx
    // and the line after it the leading byte: three bytes go for 字, one for "b", and an empty text
    // stays as it is.
    void deleteBackward() override {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    void keyboardReturn() override { ++returns; }
};

class World : public engine::ApplicationDelegate {
public:
    // These references keep pad and scene readable by the tests, even after the pad has left its
    // parent.
    Ref<Pad> pad;
    Ref<engine::Scene> scene;
    bool applicationDidFinishLaunching() override {
        // Scene positions below are in this 1066 x 640 area, and the pixel checks rely on
        // screenshots having the same size.
        Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 255, 255}));
        pad = make<Pad>();
        pad->init();
        pad->setName("pad");
        // The pad covers x from 200 to 300 and y from 300 to 350.
        pad->setPosition(200, 300);
        scene->addChild(pad);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class EngineJourney : public ::testing::Test {
protected:
    World world;
    // The driver is built from world, so world must be declared before it; it then also outlives
    // the driver.
    journey::Driver driver{world};
    void SetUp() override {
        // A failed assertion here keeps the test body from running with a driver that did not
        // start.
        ASSERT_TRUE(driver.started()) << driver.error();
        driver.step();
    }
    // Counts x and y from the picture's top-left corner, whereas scene positions count y from the
    // bottom.
    engine::Color4B pixel(const std::filesystem::path& path, int x, int y) {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        EXPECT_NE(loaded, nullptr);
        if (!loaded) return {};
        // Converting fixes the byte order as red, green, blue, alpha, whatever the file's own
        // layout. Rows are then stepped by pitch, since a row may be padded beyond four bytes per
        // pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const engine::Color4B c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return c;
    }
};

TEST_F(EngineJourney, TapsAndDragsReachNamedNodesThroughTheDispatcher) {
    EXPECT_TRUE(std::filesystem::is_directory(driver.storageRoot()));
    ASSERT_TRUE(driver.tap("pad"));
    ASSERT_EQ(world.pad->began.size(), 1u);
    // A tap on a named node lands in its middle: 200 + 100 / 2 and 300 + 50 / 2.
    EXPECT_EQ(world.pad->began[0], Point(250, 325));
    EXPECT_FALSE(driver.tap("no-such-node"));

    // 200 units in 4 moves make 50 each, so the first move is at 260. The drag begins inside the
    // pad and ends outside it, and the pad still gets the end.
    driver.drag(Point(210, 310), Point(410, 310), 4);
    ASSERT_EQ(world.pad->moved.size(), 4u);
    EXPECT_EQ(world.pad->moved[0], Point(260, 310));
    EXPECT_EQ(world.pad->ended.back(), Point(410, 310));

    world.pad->setVisible(false);
    EXPECT_FALSE(driver.tap("pad"));  // hidden nodes are not found
    world.pad->setVisible(true);

    // The pad removes itself in its own handler; it lives on to the frame's end and is then gone.
    world.pad->removeOnTap = true;
    ASSERT_TRUE(driver.tap("pad"));
    EXPECT_EQ(driver.find("pad"), nullptr);
    // The pad itself is still alive through world.pad, so it can be asked for its parent.
    EXPECT_EQ(world.pad->getParent(), nullptr);
}

TEST_F(EngineJourney, TypingAwaitingAndProblemLinesAreSeen) {
    Field field;
    engine::TextInput::instance().attach(&field);
    driver.type("名字ab");
    // Takes back only the "b"; the characters of three bytes before it stay whole.
    driver.pressBackspace();
    driver.pressReturn();
    // The field is a local variable, so it is detached before it goes out of scope.
    engine::TextInput::instance().detach(&field);
    EXPECT_EQ(field.text, "名字a");
    EXPECT_EQ(field.returns, 1);

    int frames = 0;
    world.scene->schedule(
        "late", [&](float) { ++frames; }, 0);
    EXPECT_TRUE(driver.await([&] { return frames >= 3; }, 10));
    // A condition that never holds comes back as false at the limit instead of waiting on.
    EXPECT_FALSE(driver.await([] { return false; }, 5));

    // At 1/60 s a frame, 0.1 s is about six frames: the text is not there right after scheduling,
    // but well within the limit of 30.
    world.scene->scheduleOnce(
        "label", [&](float) { world.scene->addChild(engine::Label::create("Ready", "Arial", 20)); }, 0.1f);
    EXPECT_FALSE(driver.hasText("Ready"));
    EXPECT_TRUE(driver.awaitText("Ready", 30));

    engine::log("[Missing]picture icons/none.png");
    engine::log("an ordinary line");
    const auto problems = driver.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("icons/none.png"), std::string::npos);
    // Taking the problems also empties the list, so the missing picture does not fail this test
    // when the driver ends.
    EXPECT_TRUE(driver.problems().empty());
    EXPECT_EQ(driver.logLines().back(), "an ordinary line");
}

// A problem line that no one took fails the running test when the driver ends, with the line.
TEST(EngineJourneyEnd, AProblemLeftAtTheEndFailsTheTest) {
    // The driver lives inside the block so that it ends there, and the failure it raises on ending
    // is caught and compared with the expected line.
    EXPECT_NONFATAL_FAILURE(
        {
            World world;
            journey::Driver driver(world);
            engine::log("[Unbound] member okButton of screens/ok.ccbi");
        },
        "[Unbound] member okButton of screens/ok.ccbi");
}

TEST_F(EngineJourney, ScreenshotsShowTheSceneAndAFadeDarkensOnTheWay) {
    const auto dir = driver.storageRoot();
    ASSERT_TRUE(driver.screenshot(dir / "blue.png"));
    EXPECT_EQ(pixel(dir / "blue.png", 10, 10), (engine::Color4B{0, 0, 255, 255}));

    auto red = engine::Scene::create();
    red->addChild(engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}));
    auto fade = engine::FadeTransition::create(red, 1.0f);
    Director::instance().replaceScene(fade);
    driver.step();  // the transition comes in
    // A quarter of the way: the blue scene under black at half strength. Frames are 1/60 s.
    driver.step(14);
    ASSERT_TRUE(driver.screenshot(dir / "fade.png"));  // the 15th step: 0.25 s
    const engine::Color4B mid = pixel(dir / "fade.png", 10, 10);
    EXPECT_EQ(mid.r, 0);
    // The first half second brings the black from clear to full, so at 0.25 s it is at half: 255 x
    // 0.5 is about 128. No red shows yet, as the new scene appears only in the second half.
    EXPECT_NEAR(mid.b, 128, 3);
    EXPECT_TRUE(driver.awaitScene<engine::Scene>(1));
    // About 0.75 s of the fade is left, some 45 frames, so 60 are enough.
    EXPECT_TRUE(driver.await([&] { return Director::instance().getRunningScene() == red.get(); }, 60));
    ASSERT_TRUE(driver.screenshot(dir / "red.png"));
    EXPECT_EQ(pixel(dir / "red.png", 500, 300), (engine::Color4B{255, 0, 0, 255}));

    // Tiles: the bottom-left one is gone first, while the top-right one still shows the old scene.
    auto blue = engine::Scene::create();
    blue->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 255, 255}));
    Director::instance().replaceScene(engine::TileFadeTransition::create(blue, 1.0f));
    driver.step(31);
    ASSERT_TRUE(driver.screenshot(dir / "tiles.png"));                                // about 0.5 s in
    // Picture rows count from the top, so y = 635 of 640 is near the bottom edge.
    EXPECT_EQ(pixel(dir / "tiles.png", 5, 635), (engine::Color4B{0, 0, 255, 255}));   // bottom left, new scene
    EXPECT_EQ(pixel(dir / "tiles.png", 1060, 5), (engine::Color4B{255, 0, 0, 255}));  // top right, old scene
}

}  // namespace
