#include "screenfile/DefaultLoaders.h"

#include <optional>
#include <utility>

#include "core/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "screenfile/LayoutValues.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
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

// Looks a word up in a table of names.
template <class T, size_t N>
std::optional<T> named(const std::string& text, const std::pair<const char*, T> (&table)[N]) {
    for (const auto& [name, value] : table) {
        if (text == name) return value;
    }
    return std::nullopt;
}

constexpr std::pair<const char*, EditBoxInputMode> kInputModes[] = {{"any", EditBoxInputMode::Any},
                                                                    {"email", EditBoxInputMode::EmailAddress},
                                                                    {"numeric", EditBoxInputMode::Numeric},
                                                                    {"phone", EditBoxInputMode::PhoneNumber},
                                                                    {"url", EditBoxInputMode::Url},
                                                                    {"decimal", EditBoxInputMode::Decimal},
                                                                    {"singleLine", EditBoxInputMode::SingleLine}};
constexpr std::pair<const char*, EditBoxInputFlag> kInputFlags[] = {
    {"password", EditBoxInputFlag::Password},
    {"sensitive", EditBoxInputFlag::Sensitive},
    {"capsWord", EditBoxInputFlag::InitialCapsWord},
    {"capsSentence", EditBoxInputFlag::InitialCapsSentence},
    {"capsAll", EditBoxInputFlag::InitialCapsAllCharacters}};
constexpr std::pair<const char*, KeyboardReturnType> kReturnTypes[] = {{"default", KeyboardReturnType::Default},
                                                                       {"done", KeyboardReturnType::Done},
                                                                       {"send", KeyboardReturnType::Send},
                                                                       {"search", KeyboardReturnType::Search},
                                                                       {"go", KeyboardReturnType::Go}};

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

// --- edit box ---------------------------------------------------------------------------------------------------

Ref<Node> EditBoxLoader::createNode() { return EditBox::create(Size()); }

PropertyResult EditBoxLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                          const Size& reference) {
    auto* box = dynamic_cast<EditBox*>(node);
    if (!box) return ControlLoader::setProperty(node, key, value, reference);
    using Text = void (EditBox::*)(const std::string&);
    static const std::pair<const char*, Text> kTexts[] = {
        {"placeholder", &EditBox::setPlaceHolder}, {"text", &EditBox::setText}, {"font", &EditBox::setFontName}};
    if (auto setter = named(key, kTexts)) {
        (box->**setter)(value);
        return PropertyResult::Applied;
    }
    if (key == "fontSize") return set(lv::number(value), [box](float size) { box->setFontSize(size); });
    if (key == "fontColor") return set(lv::color(value), [box](const Color3B& c) { box->setFontColor(c); });
    if (key == "placeholderColor") {
        return set(lv::color(value), [box](const Color3B& c) { box->setPlaceholderFontColor(c); });
    }
    if (key == "maxLength") return set(lv::integer(value), [box](int length) { box->setMaxLength(length); });
    if (key == "inputMode") return set(named(value, kInputModes), [box](EditBoxInputMode m) { box->setInputMode(m); });
    if (key == "inputFlag") return set(named(value, kInputFlags), [box](EditBoxInputFlag f) { box->setInputFlag(f); });
    if (key == "returnType") {
        return set(named(value, kReturnTypes), [box](KeyboardReturnType t) { box->setReturnType(t); });
    }
    if (key == "background") {
        if (Texture* texture = loadLayoutPicture(value)) {
            box->setBackground(
                Scale9Sprite::createWithTexture(texture, Rect(Point(), texture->getContentSize()), Rect()));
        }
        return PropertyResult::Applied;
    }
    return ControlLoader::setProperty(node, key, value, reference);
}

}  // namespace engine
