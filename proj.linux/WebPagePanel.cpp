/*
 * Lays a panel with three labels over the running scene and fills it when an HTTP request is
 * answered. show() removes the old panel, converts the rectangle to design points, builds the new
 * one with a loading text and starts fetch(). The panel and the two labels that change sit in one
 * Shown record, which the class owns and the request only watches through a weak pointer. Dropping
 * that record is therefore all it takes to make a late answer harmless.
 */
#include "WebPagePanel.h"

#include "PageText.h"
#include "input/Touch.h"
#include "io/HttpClient.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace veltrane::linux_launcher {

namespace {

constexpr engine::Color4B kPanelColour{152, 193, 217, 255};
constexpr engine::Color3B kTextColour{43, 45, 66};
constexpr float kTitleSize = 28;
constexpr float kTextSize = 20;
constexpr float kAddressSize = 14;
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
    // The touch is converted to the panel's own coordinates, so the test runs from 0 to its size
    // wherever the panel lies. The far edges are excluded: at a width of 200, x = 200 is outside.
    bool onTouchBegan(engine::Touch* touch) override {
        const engine::Point at = convertToNodeSpace(touch->getLocation());
        const engine::Size& size = getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
    }
};

// The anchor is the label's top left corner, so top is the upper edge of its box, measured from
// the panel's bottom. The result is null when the label could not be made, and callers that keep
// it must allow for that.
engine::Ref<engine::Label> addLabel(engine::Node& panel, const std::string& text, float size, float top, float height,
                                    const char* name) {
    const float width = panel.getContentSize().width - 2 * kMargin;
    engine::Ref<engine::Label> label = engine::Label::create(text, "Arial", size, engine::Size(width, height),
                                                             engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return label;
    label->setColor(kTextColour);
    label->setAnchorPoint({0, 1});
    label->setPosition(kMargin, top);
    if (name) label->setName(name);
    panel.addChild(label);
    return label;
}

// kTransferFailed marks a request that brought no HTTP status, so the transfer's error is shown;
// any other code is shown as the server's answer.
std::string failure(const engine::HttpResponse& response) {
    if (response.code != engine::HttpResponse::kTransferFailed) {
        return "This page cannot be shown: the server answered " + std::to_string(response.code) + ".";
    }
    return "This page cannot be shown: " + (response.error.empty() ? std::string("no answer") : response.error) + ".";
}

}  // namespace

// Without this the scene would keep the panel after its owner is gone.
WebPagePanel::~WebPagePanel() { hide(); }

void WebPagePanel::show(const host::PixelRect& rect, const std::string& url) {
    // Done before the checks below, so the old page goes away even when the new one cannot be
    // shown.
    hide();
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    const float scale = director.getViewScale();
    if (!scene || scale <= 0) return;
    // The rectangle comes in window pixels from the top-left corner; the scene counts design points from the
    // bottom-left corner of the design area.
    const engine::Rect& port = director.getViewport();
    // With scale 2 and a viewport at (0, 40) that is 1280 high, a 400 x 200 rectangle at (100,
    // 140) becomes 200 x 100 points with x = 50 and top = 50. The design height is 640, so the
    // panel's bottom edge lies at 640 - 50 - 100 = 490.
    const float width = rect.width / scale, height = rect.height / scale;
    const float x = (rect.x - port.minX()) / scale;
    const float top = (rect.y - port.minY()) / scale;
    const float designHeight = port.size.height / scale;
    engine::Ref<PageLayer> panel = PageLayer::create(width, height);
    if (!panel) return;
    panel->setName(kName);
    panel->setPosition(x, designHeight - top - height);
    auto shown = std::make_shared<Shown>();
    shown->panel = engine::Ref<engine::Node>(panel.get());
    // In a panel 400 high the title's box takes 42 points below the margin, so the text starts at
    // 342 and is 305 high, ending at 37. The address box starts at 29, which leaves 8 points
    // between them.
    const float titleHeight = kTitleSize * 1.5f, addressHeight = kAddressSize * 1.5f;
    shown->title = addLabel(*panel, "", kTitleSize, height - kMargin, titleHeight, kTitleName);
    const float textTop = height - kMargin - titleHeight;
    shown->text = addLabel(*panel, kLoadingText, kTextSize, textTop, textTop - addressHeight - kMargin, kTextName);
    addLabel(*panel, url, kAddressSize, addressHeight + kMargin / 2, addressHeight, nullptr);
    scene->addChild(panel, kZOrder);
    // Must come before fetch(), which takes its weak pointer from shown_.
    shown_ = std::move(shown);
    fetch(url);
}

void WebPagePanel::fetch(const std::string& url) {
    auto request = engine::make<engine::HttpRequest>();
    request->setUrl(url);
    request->setTimeout(kTimeoutSeconds);
    // The callback holds neither the panel object nor the record. After hide() or another show()
    // the lock gives null and the answer is dropped. The labels are tested too, since addLabel()
    // may have returned null.
    request->setResponseCallback(
        [weak = std::weak_ptr<Shown>(shown_)](engine::HttpClient&, const engine::HttpResponse& response) {
            const std::shared_ptr<Shown> shown = weak.lock();
            if (!shown || !shown->text || !shown->title) return;
            if (!response.succeeded()) {
                shown->text->setString(failure(response));
                return;
            }
            const PageText page =
                pageText(std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()));
            shown->title->setString(page.title);
            shown->text->setString(page.body);
        });
    engine::HttpClient::instance().send(request);
}

void WebPagePanel::hide() {
    // The scene holds its own reference to the panel, so resetting the record alone would leave it
    // on the screen.
    if (shown_ && shown_->panel) shown_->panel->removeFromParent();
    shown_.reset();
}

}  // namespace veltrane::linux_launcher
