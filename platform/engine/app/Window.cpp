/*
 * Opens an SDL window with an OpenGL ES 2 context and tears both down again. open() first settles
 * whether there is a real display, then sets the GL attributes, creates the window and the context
 * and makes it current, each step resting on the one before. Each Window holds one reference on
 * SDL's video and event subsystems, which its destructor gives back.
 */
#include "app/Window.h"

#include <SDL2/SDL.h>

#include "core/Log.h"
#include "render/GLState.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <vector>
#endif

namespace engine {

namespace {
constexpr int kStencilBits = 8;
constexpr int kDepthBits = 16;

// Under the leak checker only: the GL driver keeps a few allocations until the process ends and unloads itself when
// the context goes, which leaves them looking lost. Kept loaded, they stay reachable and the report stays ours.
void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    // The names are gathered first and opened after the walk, so dlopen is not called from inside
    // the callback. Returning 0 keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0]) {
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // RTLD_NOLOAD only finds a library that is already in memory; RTLD_NODELETE then marks it to
    // stay until the process ends.
    for (const auto& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// Must run before SDL_CreateWindow, since SDL picks the window's pixel format from these
// attributes.
void requestGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// SDL falls back to drawing offscreen when it finds no display; that is only wanted when asked for by name.
bool fellBackToNoDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset and the driver "offscreen" the result is true; with it set to
    // "OFFSCREEN" the comparison ignores case, matches, and the result is false.
    const bool headless = current && (SDL_strcmp(current, "offscreen") == 0 || SDL_strcmp(current, "dummy") == 0);
    return headless && !(requested && SDL_strcasecmp(requested, current) == 0);
}

constexpr const char* kNoDisplay =
    "no display: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one";

bool displayNamed() {
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        // A variable set to an empty string counts as not set.
        return value && *value;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // Probing for a display that is plainly absent only makes the platform libraries print their own complaints.
    if (!displayNamed()) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (fellBackToNoDisplay()) {
        // No Window exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = kNoDisplay;
        return nullptr;
    }
    logDebug("[Engine]video driver %s", SDL_GetCurrentVideoDriver());
    requestGles2();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // From here on, returning null destroys the Window, and its destructor releases whatever was
    // made so far as well as the subsystems.
    std::unique_ptr<Window> window(new Window);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    gl::contextLost();
    // Comes after the context is made, because by then the driver's libraries are loaded and can
    // be found.
    keepGlDriverLoaded();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return window;
}

Window::~Window() {
    // Either member can be null when open() failed partway. The context goes before the window it
    // was made for.
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        gl::contextLost();
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size Window::sizeInPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// A drawable 2132 pixels wide in a window of 1066 points gives 2; a width of 0 gives 1 instead of
// a division by zero.
float Window::pixelRatio() const {
    const Size points = sizeInPoints();
    return points.width > 0 ? drawableSize().width / points.width : 1.0f;
}

unsigned Window::id() const { return SDL_GetWindowID(window_); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::replaceContext(std::string& error) {
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = SDL_GL_CreateContext(window_);
    // context_ is null after a failure, so the destructor does not delete the old context a second
    // time.
    if (!context_) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

}  // namespace engine
