#pragma once

#include "app/ApplicationDelegate.h"

namespace veltrane::linux_launcher {

// Stands in for the game's application delegate until the game has one: the same director set-up (1/60 s frames,
// 1066 x 640 design points, show-all) and an empty scene.
class PlaceholderDelegate : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace veltrane::linux_launcher
