/*
 * Starts a whole engine application for each test, feeds it hand-built SDL events and judges it by
 * the pixels, files and callbacks that come back. The fixture's delegate builds one scene on
 * launch: a painting that gives known colours and a layer that records its touches. Tests drive
 * frames themselves with step and present, and read the framebuffer between the two. The Director,
 * the Clock and the text input are process-wide singletons, so the application is destroyed and
 * the real clock restored after each test. The window is 1280 x 640 and the design area 1066 x
 * 640, which is why 107 is added to so many x coordinates.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "app/ApplicationDelegate.h"
#include "core/Clock.h"
#include "input/TextInput.h"
#include "input/Touch.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/PlainFill.h"
#include "render/Screenshot.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

namespace {

using engine::Director;
using engine::make;
using engine::Ref;

// Red over the whole design area, and half-transparent green over its right half.
class Painting : public engine::Node {
public:
    // The order matters: the green is blended over the red already there, so the right half shows
    // both, while the left half stays pure red.
    void draw() override {
        const engine::Size win = Director::instance().getWinSize();
        engine::plainfill::fillRect(engine::Rect(0, 0, win.width, win.height), {1, 0, 0, 1});
        engine::plainfill::fillRect(engine::Rect(win.width / 2, 0, win.width / 2, win.height), {0, 1, 0, 0.5f});
    }
};

class TouchLayer : public engine::Layer {
public:
    std::vector<engine::Point> began, ended;
    int cancelled = 0;
    // Returning true claims the touch, so that its end or cancellation is delivered to this layer
    // as well.
    bool onTouchBegan(engine::Touch* t) override {
        began.push_back(t->getLocation());
        return true;
    }
    void onTouchEnded(engine::Touch* t) override { ended.push_back(t->getLocation()); }
    void onTouchCancelled(engine::Touch*) override { ++cancelled; }
};

// Records the lifecycle calls in the order they come and keeps the touch layer reachable from the
// tests. The fixture reuses one delegate when a test starts a second application, so calls then
// holds entries from both starts.
class Delegate : public engine::ApplicationDelegate {
public:
    std::vector<std::string> calls;
    Ref<TouchLayer> layer;
    // Runs once for each started application and builds a fresh scene, so layer refers to the
    // newest scene's layer and not to the one from an earlier start.
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        // In the 1280 x 640 window the scale is the smaller of 1280 / 1066 and 640 / 640, which is
        // 1, so one design point is one pixel.
        Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        auto scene = engine::Scene::create();
        scene->addChild(make<Painting>());
        layer = make<TouchLayer>();
        layer->init();
        layer->setTouchMode(engine::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class Typist : public engine::TextInputReceiver {
public:
    std::string text, composition;
    int returns = 0;
    void insertText(const std::string& utf8) override { text += utf8; }
    // Removes one whole UTF-8 character, not one byte. Continuation bytes have the form 10xxxxxx,
    // which the 0xC0 mask finds; they are popped first, then the lead byte. A three-byte character
    // loses two bytes in the loop and one after it. Empty text stays empty.
    void deleteBackward() override {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    void setComposition(const std::string& utf8) override { composition = utf8; }
    void keyboardReturn() override { ++returns; }
};

class EngineApplication : public ::testing::Test {
protected:
    // The clock is made manual before the application starts, so time does not run on by itself
    // during a test. The options stay in the fixture for tests that build a second application
    // from them.
    void SetUp() override {
        engine::Clock::instance().useManual(0);
        options.window.width = 1280;
        options.window.height = 640;
        options.window.vsync = false;
        app = std::make_unique<engine::Application>(delegate, options);
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
    }
    // The application goes first, while the manual clock it ran with is still in place.
    void TearDown() override {
        app.reset();
        engine::Clock::instance().useReal();
    }
    SDL_Event windowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    }
    // SDL_Event is a union, and motion and button events keep their coordinates in different
    // members, so the type decides which one is filled. Coordinates are window pixels with y
    // running down.
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Members are destroyed in reverse order, so the options and the delegate outlive the
    // application declared after them.
    engine::ApplicationOptions options;
    Delegate delegate;
    std::unique_ptr<engine::Application> app;
};

TEST_F(EngineApplication, AFrameIsDrawnOffscreenWithBarsAndBlendingAndItsScreenshotIsWritten) {
    app->step();
    ASSERT_EQ(Director::instance().getFrameSize(), engine::Size(1280, 640));
    // Read before present: once the buffers are swapped, the content of the back buffer is no
    // longer defined.
    const auto whole = engine::captureFramebuffer(0, 0, 1280, 640);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->width(), 1280);
    ASSERT_EQ(whole->height(), 640);
    // Bars of (1280 - 1066) / 2 = 107 pixels at each side stay black.
    EXPECT_EQ(whole->pixel(50, 320), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(whole->pixel(1230, 320), (engine::Color4B{0, 0, 0, 255}));
    // Design x 100 lies left of the middle at 533, where only the red was drawn; x 900 below lies
    // right of it.
    EXPECT_EQ(whole->pixel(107 + 100, 320), (engine::Color4B{255, 0, 0, 255}));
    // Premultiplied half green over red: red 255 * 0.5, green 255 * 0.5.
    const engine::Color4B mixed = whole->pixel(107 + 900, 320);
    // 255 * 0.5 is 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.g, 128, 1);
    EXPECT_EQ(mixed.b, 0);

    // Capturing just the viewport leaves the bars out, so the first pixel of the saved image is
    // the painting's red and not a bar's black.
    const engine::Rect area = Director::instance().getViewport();
    const auto design =
        engine::captureFramebuffer(static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                                   static_cast<int>(area.size.width), static_cast<int>(area.size.height));
    ASSERT_TRUE(design);
    ASSERT_EQ(design->width(), 1066);
    const auto path = std::filesystem::temp_directory_path() / ("engine-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(design->savePng(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Converting to RGBA32 fixes the byte order as red, green, blue, alpha on every platform,
    // whatever format the PNG was loaded in. The byte checks below depend on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1066);
    EXPECT_EQ(rgba->h, 640);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);  // top-left is red
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    app->present();
}

// F12 saves the window into the screenshot folder, numbered on from the highest screenshot-N.png already there, so
// that a later start keeps what an earlier one saved.
TEST_F(EngineApplication, F12SavesScreenshotsNumberedOnFromTheFoldersLast) {
    const auto folder = std::filesystem::temp_directory_path() / ("engine-shots-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would change the numbering.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The highest number must be found by value: as text, 3 would sort after 10. The last two
    // names must not count, one having no number and the other not being a PNG. Each file holds
    // four bytes, which the size checks below use to see that it was not overwritten.
    for (const char* name : {"screenshot-3.png", "screenshot-10.png", "screenshot-x.png", "screenshot-99.jpg"})
        std::ofstream(folder / name) << "kept";
    options.screenshotFolder = folder.string();
    // Without this reset, the second application would be constructed while the first still
    // existed, because make_unique runs before the assignment releases the old one.
    app.reset();
    app = std::make_unique<engine::Application>(delegate, options);
    std::string error;
    ASSERT_TRUE(app->start(error)) << error;
    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    // Each round presses the key and completes one frame, so two rounds must give numbers 11 and
    // 12.
    for (int shot = 0; shot < 2; ++shot) {
        app->handleEvent(f12);
        app->step();
        app->present();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "screenshot-11.png"), 100u);
    EXPECT_GT(std::filesystem::file_size(folder / "screenshot-12.png"), 100u);
    EXPECT_EQ(std::filesystem::file_size(folder / "screenshot-3.png"), 4u) << "an earlier screenshot stays";
    EXPECT_EQ(std::filesystem::file_size(folder / "screenshot-10.png"), 4u);
    EXPECT_FALSE(std::filesystem::exists(folder / "screenshot-1.png"));
    app.reset();
    std::filesystem::remove_all(folder);
}

// A second start in one process, as a restarted activity is, gets a window and a context of its own: what the first
// drew with (a fill program, the batch's program, the white texture of colour layers) is rebuilt in the new one.
TEST_F(EngineApplication, ASecondStartDrawsAsTheFirstInItsNewContext) {
    // Looks up delegate.layer at each call, so after a restart the blue square goes into the new
    // scene. The shot is taken before present, while the frame is still readable.
    auto frame = [&] {
        delegate.layer->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 255, 255}, 100, 100));
        app->step();
        const auto shot = engine::captureFramebuffer(0, 0, 1280, 640);
        app->present();
        return shot;
    };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // The first round uses the application that SetUp started.
        if (start == 2) {
            app.reset();
            app = std::make_unique<engine::Application>(delegate, options);
            std::string error;
            ASSERT_TRUE(app->start(error)) << error;
        }
        const auto shot = frame();
        ASSERT_TRUE(shot);
        // Design x 500 is left of the green half and right of the 100-point blue square, so the
        // fill alone shows here.
        EXPECT_EQ(shot->pixel(107 + 500, 320), (engine::Color4B{255, 0, 0, 255}));  // the fill
        // Row 590 counted from the top is 640 - 590 = 50 points above the bottom, inside the
        // square's height of 100.
        EXPECT_EQ(shot->pixel(107 + 50, 590), (engine::Color4B{0, 0, 255, 255}));   // the layer, bottom left
        EXPECT_EQ(engine::gl::takeError(), 0u);
    }
}

TEST_F(EngineApplication, MouseBecomesTouchesInDesignPointsAndMinimisingCancelsAndGoesToTheBackground) {
    // The scene handed over at launch becomes the running one in a frame, so one is needed before
    // its layer can get touches.
    app->step();
    // Window pixel (207, 590), y down, is design (100, 50) past the 107-pixel bar.
    app->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 207, 590));
    // Window (307, 540) is design (307 - 107, 640 - 540) = (200, 100).
    app->handleEvent(mouse(SDL_MOUSEBUTTONUP, 307, 540));
    ASSERT_EQ(delegate.layer->began.size(), 1u);
    EXPECT_EQ(delegate.layer->began[0], engine::Point(100, 50));
    ASSERT_EQ(delegate.layer->ended.size(), 1u);
    EXPECT_EQ(delegate.layer->ended[0], engine::Point(200, 100));
    app->handleEvent(mouse(SDL_MOUSEMOTION, 10, 10));  // no button down: nothing

    // This press is left held so that minimising has a touch to cancel. The second minimise event
    // must add neither another cancellation nor another background call.
    app->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 207, 590));
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(delegate.layer->cancelled, 1);
    EXPECT_TRUE(app->isInBackground());
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    const std::vector<std::string> expected = {"launched", "background", "foreground"};
    EXPECT_EQ(delegate.calls, expected);
}

TEST_F(EngineApplication, KeyboardTextReachesTheAttachedReceiver) {
    Typist typist;
    engine::TextInput::instance().attach(&typist);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "zhong", sizeof e.edit.text);
    app->handleEvent(e);
    EXPECT_EQ(typist.composition, "zhong");
    // The event is a union, so it is cleared before being reused as another kind; otherwise bytes
    // of the editing text would remain in it.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "中文", sizeof e.text.text);
    app->handleEvent(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    // Two characters were typed, and backspace must take the whole second one, leaving the first.
    e.key.keysym.sym = SDLK_BACKSPACE;
    app->handleEvent(e);
    e.key.keysym.sym = SDLK_RETURN;
    app->handleEvent(e);
    EXPECT_EQ(typist.text, "中");
    EXPECT_EQ(typist.returns, 1);
    SDL_SetClipboardText("ab\ncd");
    e.key.keysym.sym = SDLK_v;
    e.key.keysym.mod = KMOD_LCTRL;
    app->handleEvent(e);
    // Taken whether or not the paste worked, so the check after detaching holds with and without a
    // clipboard.
    const std::string clip = typist.text;
    // The receiver is a local variable attached by pointer, so it has to be detached before the
    // test returns.
    engine::TextInput::instance().detach(&typist);
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "lost", sizeof e.text.text);
    app->handleEvent(e);
    EXPECT_EQ(typist.text, clip);
    // The offscreen driver may have no clipboard; when it has one, only the first line is pasted.
    if (SDL_HasClipboardText()) {
        EXPECT_EQ(clip, "中ab");
    }
}

}  // namespace
