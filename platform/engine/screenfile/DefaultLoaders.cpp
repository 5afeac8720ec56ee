#include "screenfile/DefaultLoaders.h"

#include <optional>
#include <utility>

#include "core/Log.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "screenfile/LayoutValues.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace engine {

namespace lv = layoutvalues;

namespace {

template <class T, class F>
PropertyResult set(const std::optional<T>& value, F apply) {
    if (!value) return PropertyResult::BadValue;
    apply(*value);
    return PropertyResult::Applied;
}

// "title", "titleHighlighted", ...: the state a keyed attribute is for, or nothing when the key is another one.
std::optional<ControlState> stateOf(const std::string& key, const std::string& base) {
    static const std::pair<const char*, ControlState> suffixes[] = {{"", ControlState::Normal},
                                                                    {"Highlighted", ControlState::Highlighted},
                                                                    {"Disabled", ControlState::Disabled},
                                                                    {"Selected", ControlState::Selected}};
    if (!key.starts_with(base)) return std::nullopt;
    const std::string suffix = key.substr(base.size());
    for (const auto& [name, state] : suffixes) {
        if (suffix == name) return state;
    }
    return std::nullopt;
}

std::optional<unsigned> eventOf(const std::string& name) {
    static const std::pair<const char*, unsigned> events[] = {
        {"onClick", ControlEvent::TouchUpInside},      {"onDown", ControlEvent::TouchDown},
        {"onDragInside", ControlEvent::DragInside},    {"onDragOutside", ControlEvent::DragOutside},
        {"onDragEnter", ControlEvent::DragEnter},      {"onDragExit", ControlEvent::DragExit},
        {"onUpOutside", ControlEvent::TouchUpOutside}, {"onCancel", ControlEvent::TouchCancel},
        {"onValueChanged", ControlEvent::ValueChanged}};
    for (const auto& [key, event] : events) {
        if (name == key) return event;
    }
    return std::nullopt;
}

std::optional<ScrollDirection> directionOf(const std::string& text) {
    if (text == "none") return ScrollDirection::None;
    if (text == "horizontal") return ScrollDirection::Horizontal;
    if (text == "vertical") return ScrollDirection::Vertical;
    if (text == "both") return ScrollDirection::Both;
    return std::nullopt;
}

}  // namespace

void reportMissingPicture(const std::string& name) { logError("[Missing] %s", name.c_str()); }

Texture* loadLayoutPicture(const std::string& file) {
    Texture* texture = file.empty() ? nullptr : TextureCache::instance().addImage(file);
    if (!texture) reportMissingPicture(file);
    return texture;
}

// --- layer ------------------------------------------------------------------------------------------------------

Ref<Node> LayerLoader::createNode() { return Layer::create(); }

PropertyResult LayerLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                        const Size& reference) {
    auto* layer = dynamic_cast<Layer*>(node);
    if (!layer) return NodeLoader::setProperty(node, key, value, reference);
    if (key == "touchEnabled") return set(lv::boolean(value), [layer](bool on) { layer->setTouchEnabled(on); });
    if (key == "touchPriority") return set(lv::integer(value), [layer](int p) { layer->setTouchPriority(p); });
    if (key == "swallowsTouches") {
        return set(lv::boolean(value), [layer](bool on) { layer->setSwallowsTouches(on); });
    }
    return NodeLoader::setProperty(node, key, value, reference);
}

// --- sprite -----------------------------------------------------------------------------------------------------

Ref<Node> SpriteLoader::createNode() { return Sprite::create(); }

PropertyResult SpriteLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                         const Size& reference) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return NodeLoader::setProperty(node, key, value, reference);
    if (key == "file") {
        if (Texture* texture = loadLayoutPicture(value)) sprite->setTexture(texture);
        return PropertyResult::Applied;
    }
    if (key == "frame") {
        if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(value)) {
            sprite->setDisplayFrame(frame);
        } else {
            reportMissingPicture(value);
        }
        return PropertyResult::Applied;
    }
    if (key == "flipX") return set(lv::boolean(value), [sprite](bool on) { sprite->setFlipX(on); });
    if (key == "flipY") return set(lv::boolean(value), [sprite](bool on) { sprite->setFlipY(on); });
    if (key == "gray") return set(lv::boolean(value), [sprite](bool on) { sprite->setGray(on); });
    return NodeLoader::setProperty(node, key, value, reference);
}

// --- controls ---------------------------------------------------------------------------------------------------

PropertyResult ControlLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                          const Size& reference) {
    auto* control = dynamic_cast<Control*>(node);
    if (!control) return LayerLoader::setProperty(node, key, value, reference);
    if (key == "enabled") return set(lv::boolean(value), [control](bool on) { control->setEnabled(on); });
    if (key == "selected") return set(lv::boolean(value), [control](bool on) { control->setSelected(on); });
    return LayerLoader::setProperty(node, key, value, reference);
}

bool ControlLoader::bindHandler(Node* node, const std::string& event, ControlHandler handler) {
    auto* control = dynamic_cast<Control*>(node);
    const std::optional<unsigned> events = eventOf(event);
    if (!control || !events) return LayerLoader::bindHandler(node, event, std::move(handler));
    control->addHandler(*events, std::move(handler));
    return true;
}

Ref<Node> ButtonLoader::createNode() { return Button::create(); }

PropertyResult ButtonLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                         const Size& reference) {
    auto* button = dynamic_cast<Button*>(node);
    if (!button) return ControlLoader::setProperty(node, key, value, reference);
    if (auto state = stateOf(key, "titleColor")) {
        return set(lv::color(value), [&](const Color3B& c) { button->setTitleColorForState(c, *state); });
    }
    if (auto state = stateOf(key, "title")) {
        button->setTitleForState(value, *state);
        return PropertyResult::Applied;
    }
    if (auto state = stateOf(key, "background")) {
        if (Texture* texture = loadLayoutPicture(value)) {
            button->setBackgroundForState(Sprite::createWithTexture(texture), *state);
        }
        return PropertyResult::Applied;
    }
    if (key == "preferredSize") {
        return set(lv::size(value, reference), [button](const Size& s) { button->setPreferredSize(s); });
    }
    if (key == "zoom") return set(lv::boolean(value), [button](bool on) { button->setZoomOnTouchDown(on); });
    return ControlLoader::setProperty(node, key, value, reference);
}

// --- scroll view ------------------------------------------------------------------------------------------------

Ref<Node> ScrollViewLoader::createNode() { return ScrollView::create(Size()); }

PropertyResult ScrollViewLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                             const Size& reference) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) return LayerLoader::setProperty(node, key, value, reference);
    if (key == "viewSize") return set(lv::size(value, reference), [view](const Size& s) { view->setViewSize(s); });
    if (key == "direction") return set(directionOf(value), [view](ScrollDirection d) { view->setDirection(d); });
    if (key == "bounce") return set(lv::boolean(value), [view](bool on) { view->setBounceable(on); });
    if (key == "clip") return set(lv::boolean(value), [view](bool on) { view->setClippingToBounds(on); });
    return LayerLoader::setProperty(node, key, value, reference);
}

}  // namespace engine
