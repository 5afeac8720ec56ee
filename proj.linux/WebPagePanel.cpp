#include "WebPagePanel.h"

#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace veltrane::linux_launcher {

namespace {

constexpr engine::Color4B kPanelColour{152, 193, 217, 255};
constexpr engine::Color3B kAddressColour{43, 45, 66};
constexpr float kFontSize = 22;
constexpr float kMargin = 16;

// A page lies over the game as a view of its own and takes the touches that land on it, before anything the game
// has under it (a list's rows, even the game's cover): a tap on the page never reaches them.
class PageLayer : public engine::LayerColor {
public:
    static engine::Ref<PageLayer> create(float width, float height) {
        auto page = engine::make<PageLayer>();
        if (!page->initWithColor(kPanelColour, width, height)) return nullptr;
        page->setTouchMode(engine::TouchMode::OneByOne);
        page->setTouchPriority(WebPagePanel::kTouchPriority);
        page->setTouchEnabled(true);
        return page;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        const engine::Point at = convertToNodeSpace(touch->getLocation());
        const engine::Size& size = getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
    }
};

}  // namespace

WebPagePanel::~WebPagePanel() { hide(); }

void WebPagePanel::show(const host::PixelRect& rect, const std::string& url) {
    hide();
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    const float scale = director.getViewScale();
    if (!scene || scale <= 0) return;
    // The rectangle comes in window pixels from the top-left corner; the scene counts design points from the
    // bottom-left corner of the design area.
    const engine::Rect& port = director.getViewport();
    const float width = rect.width / scale, height = rect.height / scale;
    const float x = (rect.x - port.minX()) / scale;
    const float top = (rect.y - port.minY()) / scale;
    const float designHeight = port.size.height / scale;
    engine::Ref<PageLayer> panel = PageLayer::create(width, height);
    if (!panel) return;
    panel->setName(kName);
    panel->setPosition(x, designHeight - top - height);
    engine::Ref<engine::Label> address =
        engine::Label::create(url, "Arial", kFontSize, engine::Size(width - 2 * kMargin, height - 2 * kMargin),
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (address) {
        address->setColor(kAddressColour);
        address->setPosition(width / 2, height / 2);
        panel->addChild(address);
    }
    scene->addChild(panel, kZOrder);
    panel_ = engine::Ref<engine::Node>(panel.get());
}

void WebPagePanel::hide() {
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
}

}  // namespace veltrane::linux_launcher
