#pragma once

#include <string>

#include "core/Ref.h"
#include "desktop/DesktopHost.h"

namespace engine {
class Node;
}

namespace veltrane::linux_launcher {

// The desktop's stand-in for a web page over the game: a plain panel with the page's address, laid over the
// rectangle the game asked for, on top of the running scene. Showing another page replaces it; hiding removes it.
// The panel takes the touches on its rectangle, as a page over the game does. Called on the main thread (the game's
// web-view bridge runs there).
class WebPagePanel : public host::WebPanel {
public:
    static constexpr int kZOrder = 0x7ffffff0;
    static constexpr const char* kName = "webPagePanel";
    // Below every priority of the game's own, its touch-blocking cover's too.
    static constexpr int kTouchPriority = -2000;

    ~WebPagePanel() override;
    void show(const host::PixelRect& rect, const std::string& url) override;
    void hide() override;

private:
    engine::Ref<engine::Node> panel_;
};

}  // namespace veltrane::linux_launcher
