/*
 * Runs the whole game inside a test or bench and plays it as a user would, through SDL events. The
 * constructor puts a manual clock, a temporary storage folder and a log sink in place, then starts
 * the application; the destructor undoes this and turns the collected problem lines into test
 * failures. Time moves by one animation interval a frame, in frame() and capture(), so waits are
 * counted in frames and not in seconds. Input methods queue events and then run frames to have
 * them handled, while the searches look at the scene tree between frames.
 */
#include "support/journey/JourneyDriver.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "app/Application.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Screenshot.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "support/journey/LayoutCheck.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"

namespace journey {

namespace {

std::filesystem::path makeStorageRoot() {
    // mkdtemp writes the folder's real name over the X's in this string, so the string itself is
    // the result. An empty path means failure, and the constructor then does not start the game.
    std::string pattern = (std::filesystem::temp_directory_path() / "journey-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool visibleOnStage(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Searches depth first, a parent before its children and children in their stored order, so the
// first of several matches wins. A hidden node ends the search of its whole branch, which keeps
// nodes under a hidden panel from being found.
engine::Node* findIn(engine::Node* node, const std::function<bool(engine::Node*)>& match) {
    if (!node || !node->isVisible()) return nullptr;
    if (match(node)) return node;
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = findIn(child.get(), match)) return found;
    }
    return nullptr;
}

// The pointer leads into the label's own string, so use it before the label changes or goes.
const std::string* textOf(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) return &label->getString();
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) return &atlas->getString();
    return nullptr;
}

// UTF-8 sequences of a string, one per character.
std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 0x41 is one byte, 0xC3 two, 0xE4 three and 0xF0 four. A
        // sequence cut off at the string's end comes out shorter, since substr stops there, and
        // the loop ends.
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// A layout break without its rectangles: the same break seen again in a later frame, its nodes moved a little.
std::string withoutRectangles(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const size_t end = line[i] == '[' ? line.find(']', i) : std::string::npos;
        // Only brackets holding nothing but digits, minus signs, commas, spaces and x are emptied:
        // "[12, -3 40x30]" becomes "[]", while "[Layout]" stays because of its letters.
        if (end != std::string::npos && line.find_first_not_of("-0123456789, x", i + 1) == end) {
            out += "[]";
            i = end;
            continue;
        }
        out += line[i];
    }
    return out;
}

}  // namespace

Driver::Driver(engine::ApplicationDelegate& delegate, DriverOptions options) : options_(std::move(options)) {
    // The clock must be manual before the application starts, so that the game's first reading of
    // it is already 0.
    engine::Clock::instance().useManual(0);
    storage_ = makeStorageRoot();
    engine::FileUtils& files = engine::FileUtils::instance();
    savedWritablePath_ = files.getWritablePath();
    savedResourceRoot_ = files.getResourceRoot();
    files.setWritablePath(storage_.string());
    if (!options_.assets.empty()) files.setResourceRoot(options_.assets);
    // The last argument 0 keeps a value already set in the environment, so a run can choose
    // another driver. SDL reads these when its subsystems start, hence before the application is
    // made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogSink([this](engine::LogLevel, const std::string& line) {
        // The lock lets lines be logged from other threads while a test reads the lists.
        std::lock_guard lock(logMutex_);
        if (options_.keepLogLines) lines_.push_back(line);
        for (const auto& prefix : options_.problemPrefixes) {
            // The text counts wherever it stands in the line, not just at its start. The break
            // records a line once even when several of the texts match.
            if (line.find(prefix) != std::string::npos) {
                problems_.push_back(line);
                break;
            }
        }
    });
    engine::ApplicationOptions appOptions;
    appOptions.window.width = options_.windowWidth;
    appOptions.window.height = options_.windowHeight;
    appOptions.window.vsync = false;
    app_ = std::make_unique<engine::Application>(delegate, appOptions);
    started_ = !storage_.empty() && app_->start(error_);
    if (storage_.empty()) error_ = "cannot make a temporary storage folder";
    engine::Director::instance().setRasterizing(false);
}

Driver::~Driver() {
    // The application goes first, while the sink, the manual clock and the storage folder are
    // still in place, so a problem logged during shutdown is still collected.
    app_.reset();
    // The window and its context are gone: so are the textures made for them, the archive pictures the game decoded
    // among them, and the next driver's game reads its pictures anew.
    engine::TextureCache::instance().removeAllTextures();
    // The sink holds a pointer to this driver, so it must be taken out before the driver is gone.
    // It also means that the list below no longer grows while it is read.
    engine::setLogSink({});
    // Outside a test (a bench) nothing is failed.
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        for (const std::string& problem : problems_) ADD_FAILURE() << "journey problem: " << problem;
    }
    engine::Clock::instance().useReal();
    engine::FileUtils::instance().setWritablePath(savedWritablePath_);
    engine::FileUtils::instance().setResourceRoot(savedResourceRoot_);
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    if (!storage_.empty()) std::filesystem::remove_all(storage_, ec);
}

std::vector<std::string> Driver::problems() const {
    std::lock_guard lock(logMutex_);
    return problems_;
}

std::vector<std::string> Driver::takeProblems() {
    std::lock_guard lock(logMutex_);
    // Taking the problems empties the list, so the destructor does not fail the test for them. A
    // test that expects a problem takes it this way.
    return std::exchange(problems_, {});
}

std::vector<std::string> Driver::logLines() const {
    std::lock_guard lock(logMutex_);
    return lines_;
}

void Driver::frame() {
    // Time moves before the step, so the step already sees the new frame's time.
    engine::Clock::instance().advance(engine::Director::instance().getAnimationInterval());
    app_->step();
    app_->present();
    // The offscreen surface is a pixel buffer, whose swap does nothing: the frame's commands are flushed here as a
    // window's swap flushes them, or the GL driver keeps every frame's vertex data it was handed.
    glFlush();
}

void Driver::step(int frames) {
    for (int i = 0; i < frames && started_; ++i) frame();
}

// The predicate is asked before each frame and once more after the last: with maxFrames 3 that is
// up to four checks and three frames, and with 0 a single check and no frame. If the game did not
// start, only the last check is made.
bool Driver::await(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames && started_; ++i) {
        if (predicate()) return true;
        frame();
    }
    return predicate();
}

bool Driver::awaitNode(const std::string& name, int maxFrames) {
    return await([&] { return find(name) != nullptr; }, maxFrames);
}

bool Driver::awaitText(const std::string& text, int maxFrames) {
    return await([&] { return hasText(text); }, maxFrames);
}

engine::Scene* Driver::runningScene() const { return engine::Director::instance().getRunningScene(); }

engine::Node* Driver::find(const std::string& name) const {
    engine::Scene* scene = runningScene();
    // During a transition the running scene is the transition itself, so the search goes to the
    // scene coming in.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return findIn(scene, [&](engine::Node* node) { return node->getName() == name; });
}

bool Driver::hasText(const std::string& text) const {
    engine::Scene* scene = runningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return findIn(scene, [&](engine::Node* node) {
               const std::string* shown = textOf(node);
               return shown && *shown == text;
           }) != nullptr;
}

bool Driver::tap(const std::string& name) {
    engine::Node* node = find(name);
    if (!node || !visibleOnStage(node)) {
        engine::logError("[Journey]no visible node named %s to tap", name.c_str());
        return false;
    }
    // The tap goes to the middle of the node's own box: a node of 100 by 40 is tapped at its local
    // point (50, 20), converted to the stage.
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    return true;
}

void Driver::tapAt(const engine::Point& designPoint) {
    // Press and release get a frame each, so the game handles the press before the release
    // arrives. A tap thus costs two frames.
    pushMouse(SDL_MOUSEBUTTONDOWN, designPoint);
    frame();
    pushMouse(SDL_MOUSEBUTTONUP, designPoint);
    frame();
}

void Driver::drag(const engine::Point& from, const engine::Point& to, int steps, int holdFrames) {
    // At least one step keeps the division below from dividing by zero. With 4 steps the moves go
    // to 0.25, 0.5, 0.75 and 1 of the way, so the last one lands on the end point. With 2 hold
    // frames the whole drag takes 8 frames.
    steps = std::max(1, steps);
    pushMouse(SDL_MOUSEBUTTONDOWN, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        pushMouse(SDL_MOUSEMOTION, from + (to - from) * k);
        frame();
    }
    for (int i = 0; i < holdFrames; ++i) frame();
    pushMouse(SDL_MOUSEBUTTONUP, to);
    frame();
}

std::optional<engine::Point> Driver::awaitDrawn(const DrawnPlace& place, int maxFrames) {
    std::optional<engine::Point> drawn;
    // The predicate stores each answer as it asks, so the last answer is kept: the place once
    // found, or empty when the frames run out.
    await([&] { return (drawn = place()).has_value(); }, maxFrames);
    return drawn;
}

bool Driver::tapDrawn(const DrawnPlace& place, int maxFrames) {
    const std::optional<engine::Point> at = awaitDrawn(place, maxFrames);
    if (!at) {
        engine::logError("[Journey]nothing drawn to tap within %d frames", maxFrames);
        return false;
    }
    tapAt(*at);
    return true;
}

bool Driver::dragDrawn(const DrawnPlace& from, const DrawnPlace& to, int maxFrames, int steps, engine::Point* pressedAt,
                       engine::Point* liftedAt) {
    const std::optional<engine::Point> start = awaitDrawn(from, maxFrames);
    // The end is waited for only once the start is found, and with its own count, so a drag may
    // wait up to twice maxFrames.
    const std::optional<engine::Point> end = start ? awaitDrawn(to, maxFrames) : std::nullopt;
    if (!start || !end) {
        engine::logError("[Journey]no %s drawn to drag within %d frames", start ? "end" : "start", maxFrames);
        return false;
    }
    if (pressedAt) *pressedAt = *start;
    if (liftedAt) *liftedAt = *end;
    drag(*start, *end, steps);
    return true;
}

void Driver::pushMouse(unsigned type, const engine::Point& designPoint) {
    const engine::Point pixels = engine::Director::instance().convertDesignToView(designPoint);
    // SDL gives mouse positions in window units, not pixels, so the view's pixels are divided by
    // the ratio and rounded: pixel 301 at ratio 2 is 150.5 and becomes 151.
    const float ratio = app_->window() ? app_->window()->pixelRatio() : 1.0f;
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(pixels.x / ratio + 0.5f);
    const int y = static_cast<int>(pixels.y / ratio + 0.5f);
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void Driver::type(const std::string& utf8) {
    // One event is queued for each character, as single key strokes would do, and one frame
    // follows them all. An empty string still runs that frame.
    for (const std::string& ch : characters(utf8)) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, ch.c_str(), sizeof event.text.text);
        SDL_PushEvent(&event);
    }
    frame();
}

void Driver::pushKey(int keycode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = keycode;
    SDL_PushEvent(&event);
    frame();
}

void Driver::pressBackspace() { pushKey(SDLK_BACKSPACE); }

void Driver::pressReturn() { pushKey(SDLK_RETURN); }

bool Driver::screenshot(const std::filesystem::path& path) {
    const engine::Ref<engine::Image> image = capture();
    if (!image || !image->savePng(path.string())) return false;
    // Layout breaks do not change the result, which tells only whether the picture was saved; they
    // are reported through the log.
    if (options_.checkLayout) checkLayout(path.filename().string());
    return true;
}

std::vector<std::string> Driver::checkLayout(const std::string& screen) {
    engine::Scene* scene = runningScene();
    // A transition shows two scenes on the move, so no layout is judged until it ends.
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return {};
    const char* mangled = typeid(*scene).name();
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free. If demangling
    // fails, the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    const std::string name = screen + " (" + (status == 0 && readable ? readable.get() : mangled) + ")";
    std::vector<std::string> breaks = journey::checkLayout(*scene, journeyLayoutRules(), name);
    for (const std::string& line : breaks) {
        // A break is logged the first time only, compared without its rectangles, but the returned
        // list still holds it each time.
        if (layoutReported_.insert(withoutRectangles(line)).second) engine::logError("%s", line.c_str());
    }
    return breaks;
}

engine::Ref<engine::Image> Driver::capture() {
    if (!started_) return nullptr;
    engine::Director& director = engine::Director::instance();
    // Drawing is turned on before the step and off again after it, for this frame alone. A capture
    // therefore moves the game on by one frame.
    director.setRasterizing(true);
    engine::Clock::instance().advance(director.getAnimationInterval());
    app_->step();
    const engine::Rect area = director.getViewport();
    // The pixels are read before present(), since the back buffer's content is not kept for
    // certain after a swap.
    const auto image =
        engine::captureFramebuffer(static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                                   static_cast<int>(area.size.width), static_cast<int>(area.size.height));
    app_->present();
    director.setRasterizing(false);
    return image;
}

void Driver::pushAppEvent(unsigned type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
    frame();
}

void Driver::enterBackground() { pushAppEvent(SDL_APP_WILLENTERBACKGROUND); }

void Driver::enterForeground() { pushAppEvent(SDL_APP_DIDENTERFOREGROUND); }

bool Driver::loseGlContext() {
    // The reload comes only after the new context exists, as GPU objects can be made again only in
    // a current context.
    if (!started_ || !app_->window() || !app_->window()->replaceContext(error_)) return false;
    engine::Director::instance().reloadAfterContextLoss();
    return true;
}

}  // namespace journey
