#pragma once

#include <memory>
#include <string>

#include "app/Window.h"

union SDL_Event;

namespace engine {

class ApplicationDelegate;

struct ApplicationOptions {
    WindowOptions window;
    // Ends the loop after this many frames; 0 runs until the window closes. The launcher sets it from the
    // environment variable VELTRANE_EXIT_AFTER_FRAMES so that a test can start the real program and see it end.
    unsigned long exitAfterFrames = 0;
    // Where F12 saves the current frame as screenshot-N.png; empty turns the key off.
    std::string screenshotFolder;
};

// The desktop application: the window, the event pump and the frame loop around the director.
//
// Mouse and fingers become touches in design points; keyboard text goes to the text-input receiver; minimising the
// window is going to the background (the delegate is told, touches are cancelled) and restoring it is coming back.
// F12 saves the next frame into the screenshot folder, read back before it is shown.
class Application {
public:
    Application(ApplicationDelegate& delegate, ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window and calls the delegate's launch handler. False with the reason in error when there is no
    // display or the delegate refuses to launch.
    bool start(std::string& error);
    // Runs start() unless it has run, and then the loop at the director's animation interval until the window closes,
    // the director ends or quit() is called. The exit status: 0, or 1 when start failed (the reason is logged).
    int run();
    // One pass: pump events, then one director loop step. The frame is left unswapped so it can be read back.
    void step();
    // Shows the frame drawn by step().
    void present();
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    bool isInBackground() const { return background_; }
    Window* window() const { return window_.get(); }

    // Also used to feed synthetic platform events.
    void handleEvent(const SDL_Event& event);

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void updateFrameSize();
    Point toPixels(float x, float y) const;
    void installTextInputHooks();
    void saveScreenshot();

    ApplicationDelegate& delegate_;
    ApplicationOptions options_;
    std::unique_ptr<Window> window_;
    bool quitRequested_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool screenshotWanted_ = false;
    unsigned long frames_ = 0;
    unsigned screenshotsSaved_ = 0;
};

}  // namespace engine
