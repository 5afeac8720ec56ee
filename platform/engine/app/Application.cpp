#include "app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/ApplicationDelegate.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "input/TouchInput.h"
#include "render/Image.h"
#include "render/Screenshot.h"
#include "scene/Director.h"

namespace engine {

namespace {
// The platform id of the mouse among touches; SDL finger ids are never negative.
constexpr long long kMouseTouchId = -1;

// Every scene entry releases the textures nothing uses, so pictures of a few megabytes are decoded anew round after
// round. glibc raises its threshold for giving a big block its own mapping once the first such block is freed; later
// pictures then land in the heap, and the small lasting allocations made between them keep its holes, so resident
// memory creeps up with every round although the game frees all it loaded. A fixed threshold keeps each big block
// in a mapping of its own, handed back to the system when it is freed.
constexpr int kBigBlockMappingBytes = 512 * 1024;

void keepBigBlocksMapped() {
#if defined(__GLIBC__)
    // A sanitizer's allocator does not take the setting; it has no such heap to keep holes in.
    static const int taken = mallopt(M_MMAP_THRESHOLD, kBigBlockMappingBytes);
    (void)taken;
#endif
}
}  // namespace

Application::Application(ApplicationDelegate& delegate, ApplicationOptions options)
    : delegate_(delegate), options_(std::move(options)) {
    keepBigBlocksMapped();
}

Application::~Application() {
    TextInput::instance().setPlatformHooks({});
    TouchInput::instance().cancelAll();
    Director::instance().reset();
    Director::instance().setRenderingEnabled(false);
}

bool Application::start(std::string& error) {
    window_ = Window::open(options_.window, error);
    if (!window_) return false;
    Director::instance().setRenderingEnabled(true);
    updateFrameSize();
    installTextInputHooks();
    if (!delegate_.applicationDidFinishLaunching()) {
        error = "the game did not finish launching";
        return false;
    }
    return true;
}

void Application::installTextInputHooks() {
    TextInput::PlatformHooks hooks;
    hooks.start = [] { SDL_StartTextInput(); };
    hooks.stop = [] { SDL_StopTextInput(); };
    hooks.readClipboard = [] {
        std::string text;
        if (char* clip = SDL_GetClipboardText()) {
            text = clip;
            SDL_free(clip);
        }
        return text;
    };
    TextInput::instance().setPlatformHooks(std::move(hooks));
    SDL_StopTextInput();  // on until an edit field asks for it
}

int Application::run() {
    std::string error;
    if (!window_ && !start(error)) {
        logError("%s", error.c_str());
        return 1;
    }
    Clock& clock = Clock::instance();
    double last = clock.now() - Director::instance().getAnimationInterval();
    while (!quitRequested_) {
        const double interval = Director::instance().getAnimationInterval();
        const double wait = last + interval - clock.now();
        if (wait > 0 && !clock.isManual()) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
            continue;
        }
        last = clock.now();
        step();
        present();
    }
    return 0;
}

void Application::step() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    Director::instance().mainLoop();
    if (screenshotWanted_) saveScreenshot();
    if (Director::instance().hasEnded()) quitRequested_ = true;
    ++frames_;
    if (options_.exitAfterFrames && frames_ >= options_.exitAfterFrames) quitRequested_ = true;
}

namespace {

// The highest N of the folder's screenshot-N.png files, 0 when there is none.
unsigned lastScreenshotNumber(const std::string& folder) {
    unsigned last = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view prefix = "screenshot-", suffix = ".png";
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        last = std::max(last, static_cast<unsigned>(std::stoul(digits)));
    }
    return last;
}

}  // namespace

void Application::saveScreenshot() {
    screenshotWanted_ = false;
    if (!window_ || options_.screenshotFolder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotFolder, ec);
    const Size pixels = window_->drawableSize();
    Ref<Image> image = captureFramebuffer(0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    // The numbers go on from the folder's last screenshot, so that a later start keeps the earlier ones.
    if (screenshotsSaved_ == 0) screenshotsSaved_ = lastScreenshotNumber(options_.screenshotFolder);
    const std::string path = options_.screenshotFolder + "/screenshot-" + std::to_string(++screenshotsSaved_) + ".png";
    if (image && image->savePng(path)) {
        log("screenshot saved to %s", path.c_str());
    } else {
        logError("could not save a screenshot to %s", path.c_str());
    }
}

void Application::present() {
    if (window_ && Director::instance().isAnimating()) window_->swap();
}

void Application::updateFrameSize() {
    if (window_) Director::instance().setFrameSize(window_->drawableSize());
}

Point Application::toPixels(float x, float y) const {
    const float ratio = window_ ? window_->pixelRatio() : 1.0f;
    return Point(x * ratio, y * ratio);
}

void Application::handleEvent(const SDL_Event& event) {
    TouchInput& touches = TouchInput::instance();
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            touches.down(kMouseTouchId,
                         toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touches.move(kMouseTouchId,
                         toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            touches.up(kMouseTouchId, toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            const Size frame = Director::instance().getFrameSize();
            const Point at(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) touches.down(id, at);
            if (event.type == SDL_FINGERMOTION) touches.move(id, at);
            if (event.type == SDL_FINGERUP) touches.up(id, at);
            break;
        }
        case SDL_TEXTINPUT:
            TextInput::instance().insertText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            TextInput::instance().setComposition(event.edit.text);
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        default:
            break;
    }
}

void Application::handleKey(const SDL_Event& event) {
    TextInput& input = TextInput::instance();
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_BACKSPACE) input.deleteBackward();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input.keyboardReturn();
    if (key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) input.paste();
    if (key == SDLK_F12) screenshotWanted_ = true;
}

void Application::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            TouchInput::instance().cancelAll();
            mouseDown_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

void Application::enterBackground() {
    if (background_) return;
    background_ = true;
    TouchInput::instance().cancelAll();
    mouseDown_ = false;
    delegate_.applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    delegate_.applicationWillEnterForeground();
}

}  // namespace engine
