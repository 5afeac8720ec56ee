#pragma once

#include <memory>
#include <string>

#include "core/Geometry.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Veltrane";
    // In screen points; the drawable may have more pixels on a HiDPI screen.
    int width = 1066;
    int height = 640;
    bool resizable = true;
    bool vsync = true;
};

// A window with a GLES 2 context (with a stencil buffer) made current on the calling thread. With the offscreen
// video driver it is a real context with no display; that driver must be asked for by name (SDL_VIDEODRIVER), so
// that a desktop start without a display fails instead of drawing where nobody sees it.
// Opening and closing a window each count as a lost context: textures and programs made in the context of a window
// before (a second start in one process) are dead names in the new one, and must build themselves again rather than
// be bound or deleted there.
class Window {
public:
    // Null with the reason in error when there is no display or no GLES 2.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Size drawableSize() const;
    Size sizeInPoints() const;
    // Drawable pixels per window point (2 on a typical HiDPI screen).
    float pixelRatio() const;
    unsigned id() const;
    void swap();
    // Deletes the GL context and makes a new one current, as a device does when it takes the context away from an
    // application in the background: every GL object of the old one is gone. False, with the reason, when no new
    // context could be made.
    bool replaceContext(std::string& error);
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
