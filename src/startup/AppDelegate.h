#pragma once

#include "app/ApplicationDelegate.h"

// The game's side of the application: start-up when the engine has finished launching, and the pause and resume
// of the frame loop and the audio around the background. It holds no game state.
class AppDelegate : public engine::ApplicationDelegate {
public:
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
