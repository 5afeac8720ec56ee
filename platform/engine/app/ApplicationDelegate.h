#pragma once

namespace engine {

// The game's side of the application: the platform calls it once the window and GL context exist, and when the
// application goes to the background and comes back.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Sets up the director and runs the first scene. Answering false ends the application.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
