#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/Image.h"
#include "support/paths/SamplePaths.h"

namespace engine {
class Application;
class Image;
class ApplicationDelegate;
class Node;
class Scene;
}  // namespace engine

namespace journey {

struct DriverOptions {
    // The resource root; empty leaves the file utilities as they are.
    std::string assets;
    int windowWidth = 1066;
    int windowHeight = 640;
    // Log lines containing one of these mark a journey as failed: the driver's end fails the running test with each
    // one that was not taken (see takeProblems()). Game code writes them when a screen member stays unbound or a
    // reader cannot find the resource it looked for (engine::logMissing), and the driver when a screenshot breaks a
    // layout rule.
    std::vector<std::string> problemPrefixes = {"[Missing]", "[Unbound]", "[Layout]"};
    // Whether every screenshot's screen is checked against journeyLayoutRules() (see LayoutCheck.h).
    bool checkLayout = true;
    // Whether logLines() keeps every line. A long run that only needs its problems (a bench over many rounds) turns
    // it off, so that the driver's own record does not count as the game's memory.
    bool keepLogLines = true;
};

// The options of a journey over the resources that the sample builder writes for the tests.
inline DriverOptions sampleAssets() {
    DriverOptions options;
    options.assets = VELTRANE_SAMPLE_ASSETS;
    return options;
}

// The options of a new player's road, who is to read and hear everything he meets: besides a missing resource, a text
// key that the strings file lacks and an effect or a music that the game asks for and the sample does not give fail
// the journey.
inline DriverOptions newPlayerAssets() {
    DriverOptions options = sampleAssets();
    options.problemPrefixes.insert(
        options.problemPrefixes.end(),
        {"[Missing text]", "SoundManager::playSoundWithKey error path exist", "没有找到对应的音乐文件名"});
    return options;
}

// Drives the real engine offscreen, the way a player would: frames on a manual clock, taps and drags through the
// window's event pump and the touch dispatcher, typed text through the text input. Storage goes to a temporary
// folder removed at the end. Unless the environment names them, the offscreen video and dummy audio drivers are used.
// The driver holds the engine's log sink, the writable folder and the resource root while it lives. Every frame is
// visited and drawn; pixels are only produced for screenshots. Its end, in a running test, fails that test with every
// problem line left, so that no journey needs a check of its own.
class Driver {
public:
    Driver(engine::ApplicationDelegate& delegate, DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // False, with the reason in error(), when the engine could not start.
    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& storageRoot() const { return storage_; }

    // Runs frames of one animation interval each.
    void step(int frames = 1);
    // Runs frames until the predicate holds (checked before each frame); false when it still fails after maxFrames.
    bool await(const std::function<bool()>& predicate, int maxFrames);
    bool awaitNode(const std::string& name, int maxFrames);
    // A label (or any node that has text) showing exactly this text.
    bool awaitText(const std::string& text, int maxFrames);
    template <class SceneClass>
    bool awaitScene(int maxFrames) {
        return await([this] { return dynamic_cast<SceneClass*>(runningScene()) != nullptr; }, maxFrames);
    }

    engine::Scene* runningScene() const;
    // The first visible node with the name, depth first, in the running scene (or the scene a transition brings in).
    engine::Node* find(const std::string& name) const;
    // Whether a node with this text is visible.
    bool hasText(const std::string& text) const;

    // Presses and lifts at the centre of the named node, one frame apart; false (and a logged reason) when there is
    // no visible node of that name.
    bool tap(const std::string& name);
    void tapAt(const engine::Point& designPoint);
    // Presses at from, moves in steps (a frame each), holds still at to for holdFrames and lifts there.
    void drag(const engine::Point& from, const engine::Point& to, int steps = 8, int holdFrames = 0);
    // Where the game has drawn something (a hint's hand or pointer), in design points, asked after a frame; empty
    // while it is not drawn so.
    using DrawnPlace = std::function<std::optional<engine::Point>()>;
    // Runs frames until the place is drawn, then taps there; false (and a logged reason) when it is not drawn
    // within maxFrames.
    bool tapDrawn(const DrawnPlace& place, int maxFrames);
    // Runs frames until `from` is drawn and then until `to` is (the first and the last step of a hand's move),
    // presses where `from` was, moves in steps and lifts where `to` was; false (and a logged reason) when either
    // is not drawn within maxFrames. The places are given by the out-parameters when they are asked for.
    bool dragDrawn(const DrawnPlace& from, const DrawnPlace& to, int maxFrames, int steps = 8,
                   engine::Point* pressedAt = nullptr, engine::Point* liftedAt = nullptr);
    // Runs frames until the place is drawn, and gives it.
    std::optional<engine::Point> awaitDrawn(const DrawnPlace& place, int maxFrames);
    // Text as if typed on the keyboard, one character per event; then a frame.
    void type(const std::string& utf8);
    void pressBackspace();
    void pressReturn();

    // Draws one frame with pixels and saves it as PNG; false when it could not be written. The screen it shows is
    // then checked as checkLayout() does, under the file's name.
    bool screenshot(const std::filesystem::path& path);
    // Checks the running scene's layout against journeyLayoutRules() and logs each break not logged before with the
    // "[Layout]" tag, which fails the journey; gives the breaks found. Labels must have been drawn (a screenshot or
    // capture() draws them). A scene in a transition is not checked, as both scenes move.
    std::vector<std::string> checkLayout(const std::string& screen);
    // Draws one frame with pixels and reads it back; null without a GL context.
    engine::Ref<engine::Image> capture();

    // Going to the background and coming back as the platform reports it, a frame each.
    void enterBackground();
    void enterForeground();
    // Takes the GL context away and gives a new one, then tells the director as the platform's surface callback
    // does, so that GPU objects rebuild themselves; false, with the reason in error(), when no new context came.
    bool loseGlContext();

    // Log lines that carried a problem prefix since the start (or the last take), and all log lines; lines come
    // from any thread.
    std::vector<std::string> problems() const;
    std::vector<std::string> logLines() const;
    // Hands over the problems collected so far, which the end then no longer fails on: for a journey that provokes
    // one on purpose.
    std::vector<std::string> takeProblems();

private:
    void frame();
    void pushMouse(unsigned type, const engine::Point& designPoint);
    void pushKey(int keycode);
    void pushAppEvent(unsigned type);

    DriverOptions options_;
    std::unique_ptr<engine::Application> app_;
    std::filesystem::path storage_;
    // The file utilities' folders before the journey, given back at its end.
    std::string savedWritablePath_;
    std::string savedResourceRoot_;
    bool started_ = false;
    std::string error_;
    mutable std::mutex logMutex_;
    std::vector<std::string> problems_;
    std::vector<std::string> lines_;
    std::set<std::string> layoutReported_;
};

// Where a journey's screenshots go: the folder that VELTRANE_SCREENSHOT_DIR names, else the journey's storage.
inline std::filesystem::path screenshotDir(const Driver& driver) {
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    return dir ? std::filesystem::path(dir) : driver.storageRoot();
}

// A saved screenshot read back for checks on its pixels; null when it cannot be read.
inline engine::Ref<engine::Image> readPng(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::Image::createWithBytes(bytes, png.string());
}

}  // namespace journey
