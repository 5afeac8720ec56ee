#pragma once

#include <memory>
#include <string>

#include "core/Ref.h"
#include "desktop/DesktopHost.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace veltrane::linux_launcher {

// The desktop's web page over the game: a panel laid over the rectangle the game asked for, on top of the running
// scene, that fetches the page and shows its words (title and text, see PageText) with its address at the foot.
// Until the page arrives it says so; a page that cannot be fetched is named with the reason. Showing another page
// replaces it; hiding removes it, and a page that arrives after that is dropped. The panel takes the touches on its
// rectangle, as a page over the game does. Called on the main thread (the game's web-view bridge runs there, and so
// do the HTTP client's answers).
class WebPagePanel : public host::WebPanel {
public:
    static constexpr int kZOrder = 0x7ffffff0;
    static constexpr const char* kName = "webPagePanel";
    // Below every priority of the game's own, its touch-blocking cover's too.
    static constexpr int kTouchPriority = -2000;
    static constexpr const char* kTitleName = "webPageTitle";
    static constexpr const char* kTextName = "webPageText";
    static constexpr const char* kLoadingText = "Loading the page...";
    static constexpr long kTimeoutSeconds = 10;

    ~WebPagePanel() override;
    void show(const host::PixelRect& rect, const std::string& url) override;
    void hide() override;

private:
    struct Shown {
        engine::Ref<engine::Node> panel;
        engine::Ref<engine::Label> title;
        engine::Ref<engine::Label> text;
    };
    void fetch(const std::string& url);

    std::shared_ptr<Shown> shown_;
};

}  // namespace veltrane::linux_launcher
