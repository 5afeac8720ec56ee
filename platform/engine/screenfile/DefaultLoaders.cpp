/*
 * Creates the standard node types for a screen file and turns its text attributes into calls on
 * them. Each setProperty tries the keys of its own type and passes the rest to the loader it
 * builds on, so a key travels from the special to the general until one knows it. Values are
 * parsed into optionals, and the result tells a bad value from an unknown key. Handlers take a
 * similar path through bindHandler. LabelAtlas is the exception: its attributes are collected
 * first and applied together in childrenBuilt.
 */
#include "screenfile/DefaultLoaders.h"

#include <optional>
#include <utility>

#include "core/Log.h"
#include "core/Missing.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "screenfile/LayoutValues.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/Menu.h"
#include "widget/ScrollView.h"
#include "widget/Slider.h"
#include "widget/TableView.h"

namespace engine {

namespace lv = layoutvalues;

namespace {

// Joins parsing and applying: an empty optional means that the text could not be read, and the
// node is then left untouched. The function runs before set returns, so callers may capture locals
// by reference.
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
    // The rest of the key must match a suffix exactly. With base "title", "titleHighlighted"
    // leaves "Highlighted" and gives that state, while "titleFont" leaves "Font" and gives
    // nothing, so it stays free for a later test.
    if (!key.starts_with(base)) return std::nullopt;
    const std::string suffix = key.substr(base.size());
    for (const auto& [name, state] : suffixes) {
        if (suffix == name) return state;
    }
    return std::nullopt;
}

// Translates a handler attribute into a control's event bit; "onClick" means a touch released
// inside the control. For another name the result is empty, and ControlLoader passes the event on
// to its base.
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

// The words are matched exactly, capitals included; any other text becomes a bad value through
// set.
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
    // An empty result for a word that is not in the table lets set report a bad value instead of
    // falling back to some default.
    for (const auto& [name, value] : table) {
        if (text == name) return value;
    }
    return std::nullopt;
}

constexpr std::pair<const char*, TableFillOrder> kFillOrders[] = {{"topDown", TableFillOrder::TopDown},
                                                                  {"bottomUp", TableFillOrder::BottomUp}};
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

constexpr std::pair<const char*, TextHAlignment> kHAlignments[] = {
    {"left", TextHAlignment::Left}, {"center", TextHAlignment::Center}, {"right", TextHAlignment::Right}};
constexpr std::pair<const char*, TextVAlignment> kVAlignments[] = {
    {"top", TextVAlignment::Top}, {"center", TextVAlignment::Center}, {"bottom", TextVAlignment::Bottom}};

// "l,t,r,b"
std::optional<Rect> insetsOf(const std::string& text) {
    // Finds the second comma, so "1,2,3,4" is cut into "1,2" and "3,4". With no comma at all, npos
    // + 1 wraps to 0, the second search fails as well and the text is refused.
    const size_t middle = text.find(',', text.find(',') + 1);
    if (middle == std::string::npos) return std::nullopt;
    const auto first = lv::pair(text.substr(0, middle)), second = lv::pair(text.substr(middle + 1));
    // Each half needs a comma of its own: "1,2,3" is cut into "1,2" and "3" and is refused here,
    // whatever lv::pair makes of a single number.
    if (!first || !second || text.substr(0, middle).find(',') == std::string::npos ||
        text.substr(middle + 1).find(',') == std::string::npos) {
        return std::nullopt;
    }
    // The Rect only carries four numbers: its size holds the right and bottom insets, not a width
    // and height. Scale9SpriteLoader unpacks it in the same order.
    return Rect(first->x, first->y, second->x, second->y);
}

// "#rrggbb,width"
std::optional<std::pair<Color3B, float>> strokeOf(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto colour = lv::color(text.substr(0, comma));
    const auto width = lv::number(text.substr(comma + 1));
    // Width 0 is accepted, a negative one is not: "#ff0000,2" gives red with width 2, "#ff0000,-1"
    // a bad value.
    if (!colour || !width || *width < 0) return std::nullopt;
    return std::pair{*colour, *width};
}

// "0" or "48": one character stands for itself, more are its code.
std::optional<int> characterOf(const std::string& text) {
    // A single digit is a character, not a code: "7" gives 55, the code of that digit. The cast
    // keeps bytes above 127 from turning negative, so both ways of writing stay within 0 to 255.
    if (text.size() == 1) return static_cast<unsigned char>(text[0]);
    const auto code = lv::integer(text);
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return code;
}

}  // namespace

// The name goes in as an argument, not as the format, so a percent sign in it is printed as it
// stands.
void reportMissingPicture(const std::string& name) { logMissing("%s", name.c_str()); }

// Null means that there is no picture to show, and callers then leave the node as it was. An empty
// name is reported here and never reaches the texture cache.
Texture* loadLayoutPicture(const std::string& file) {
    if (file.empty()) {
        reportMissingPicture(file);
        return nullptr;
    }
    return TextureCache::instance().addImage(file);
}

// --- layer ------------------------------------------------------------------------------------------------------

Ref<Node> LayerLoader::createNode() { return Layer::create(); }

PropertyResult LayerLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                        const Size& reference) {
    auto* layer = dynamic_cast<Layer*>(node);
    // A node of another type skips this loader's keys and goes to the base loader. The other
    // loaders in this file begin in much the same way, so a key is applied only to a node that has
    // the matching setter.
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
        // A missing picture still counts as applied: the key was understood, and the loss is no
        // error in the attribute. On a sprite without a texture setTexture also takes the whole
        // picture as its rectangle, which gives the node its size.
        if (Texture* texture = loadLayoutPicture(value)) sprite->setTexture(texture);
        return PropertyResult::Applied;
    }
    if (key == "frame") {
        if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(value)) {
            sprite->setDisplayFrame(frame);
        } else {
            // The cache logs an unknown name itself; this adds it to the missing pictures, as
            // loadLayoutPicture does for an empty file name.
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
    // The handler is moved only on the path that returns here, so it is still whole when
    // addHandler takes it below. An event that eventOf does not know, or a node that is no
    // control, is left to the base loader.
    if (!control || !events) return LayerLoader::bindHandler(node, event, std::move(handler));
    control->addHandler(*events, std::move(handler));
    return true;
}

Ref<Node> ButtonLoader::createNode() { return Button::create(); }

PropertyResult ButtonLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                         const Size& reference) {
    auto* button = dynamic_cast<Button*>(node);
    if (!button) return ControlLoader::setProperty(node, key, value, reference);
    // The order of these three tests does not matter, since suffixes must match exactly:
    // "titleColorDisabled" leaves "ColorDisabled" after "title", which is no state, and so cannot
    // be taken for a title text.
    if (auto state = stateOf(key, "titleColor")) {
        return set(lv::color(value), [&](const Color3B& c) { button->setTitleColorForState(c, *state); });
    }
    if (auto state = stateOf(key, "title")) {
        // Any text is a valid title, the empty one included, so this key has no bad value.
        button->setTitleForState(value, *state);
        return PropertyResult::Applied;
    }
    if (auto state = stateOf(key, "background")) {
        if (Texture* texture = loadLayoutPicture(value)) {
            // Each background key makes a sprite of its own, even where two states name the same
            // file. If the picture is missing, the state keeps the background it had.
            button->setBackgroundForState(Sprite::createWithTexture(texture), *state);
        }
        return PropertyResult::Applied;
    }
    if (key == "preferredSize") {
        return set(lv::size(value, reference), [button](const Size& s) { button->setPreferredSize(s); });
    }
    if (key == "zoom") return set(lv::boolean(value), [button](bool on) { button->setZoomOnTouchDown(on); });
    // The font of the button's own title label (states without a label of their own share it).
    if (key == "titleFont" || key == "titleFontSize") {
        auto* label = dynamic_cast<Label*>(button->getTitleLabelForState(ControlState::Normal));
        // A title that is missing or is not a Label has no font to set, so the key is reported as
        // unknown for this button.
        if (!label) return PropertyResult::Unknown;
        if (key == "titleFont") {
            label->setFontName(value);
            return PropertyResult::Applied;
        }
        return set(lv::number(value), [label](float size) { label->setFontSize(size); });
    }
    return ControlLoader::setProperty(node, key, value, reference);
}

// --- scroll view ------------------------------------------------------------------------------------------------

Ref<Node> ScrollViewLoader::createNode() { return ScrollView::create(Size()); }

PropertyResult ScrollViewLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                             const Size& reference) {
    auto* view = dynamic_cast<ScrollView*>(node);
    // Scroll views go on to the layer loader, not the control loader, so "enabled" and "selected"
    // are not among the keys they reach.
    if (!view) return LayerLoader::setProperty(node, key, value, reference);
    if (key == "viewSize") return set(lv::size(value, reference), [view](const Size& s) { view->setViewSize(s); });
    if (key == "direction") return set(directionOf(value), [view](ScrollDirection d) { view->setDirection(d); });
    if (key == "bounce") return set(lv::boolean(value), [view](bool on) { view->setBounceable(on); });
    if (key == "clip") return set(lv::boolean(value), [view](bool on) { view->setClippingToBounds(on); });
    return LayerLoader::setProperty(node, key, value, reference);
}

// --- slider -----------------------------------------------------------------------------------------------------

Ref<Node> SliderLoader::createNode() { return Slider::create(); }

PropertyResult SliderLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                         const Size& reference) {
    auto* slider = dynamic_cast<Slider*>(node);
    if (!slider) return ControlLoader::setProperty(node, key, value, reference);
    if (key == "track" || key == "progress" || key == "thumb") {
        Texture* texture = loadLayoutPicture(value);
        // Without the picture this part of the slider stays as it is; the other parts are set by
        // their own keys.
        if (!texture) return PropertyResult::Applied;
        Ref<Sprite> sprite = Sprite::createWithTexture(texture);
        if (key == "track") slider->setBackground(sprite);
        if (key == "progress") slider->setProgress(sprite);
        if (key == "thumb") slider->setThumb(sprite);
        return PropertyResult::Applied;
    }
    // The limits and the value reach the slider one by one, in the order in which the attributes
    // are given; nothing is held back until all three are known.
    if (key == "min") return set(lv::number(value), [slider](float v) { slider->setMinimumValue(v); });
    if (key == "max") return set(lv::number(value), [slider](float v) { slider->setMaximumValue(v); });
    if (key == "value") return set(lv::number(value), [slider](float v) { slider->setValue(v); });
    return ControlLoader::setProperty(node, key, value, reference);
}

// --- menu -------------------------------------------------------------------------------------------------------

Ref<Node> MenuLoader::createNode() { return Menu::create(); }

// The item starts with an empty text, so that setProperty has a label to change when "text",
// "font" and "fontSize" arrive.
Ref<Node> MenuItemLoader::createNode() { return MenuItemLabel::create(std::string()); }

PropertyResult MenuItemLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                           const Size& reference) {
    auto* item = dynamic_cast<MenuItemLabel*>(node);
    // Stays null when the node is no such item as well as when its label is of another kind, so
    // the single test below covers both.
    auto* label = item ? dynamic_cast<Label*>(item->getLabel()) : nullptr;
    if (!label) return NodeLoader::setProperty(node, key, value, reference);
    // Copies the label's size to the item. Text, font and font size all change how large the label
    // is, so each of them must be followed by this copy for the item to stay as large as what it
    // shows.
    const auto relabel = [item, label] { item->setContentSize(label->getContentSize()); };
    if (key == "text") {
        label->setString(value);
        relabel();
        return PropertyResult::Applied;
    }
    if (key == "font") {
        label->setFontName(value);
        relabel();
        return PropertyResult::Applied;
    }
    if (key == "fontSize") {
        // The size is copied only after a readable number; a bad value leaves both label and item
        // alone.
        return set(lv::number(value), [&](float size) {
            label->setFontSize(size);
            relabel();
        });
    }
    if (key == "enabled") return set(lv::boolean(value), [item](bool on) { item->setEnabled(on); });
    return NodeLoader::setProperty(node, key, value, reference);
}

bool MenuItemLoader::bindHandler(Node* node, const std::string& event, ControlHandler handler) {
    auto* item = dynamic_cast<MenuItem*>(node);
    // A menu item knows one event only; the others that controls have, such as "onDown", go to the
    // base loader.
    if (!item || event != "onClick") return NodeLoader::bindHandler(node, event, std::move(handler));
    // The item's callback passes just the sender, so the event bit is filled in here. It is the
    // one eventOf gives for "onClick", which lets one handler serve buttons and menu items alike.
    item->setCallback([handler](Object* sender) { handler(sender, ControlEvent::TouchUpInside); });
    return true;
}

// --- table view -------------------------------------------------------------------------------------------------

Ref<Node> TableViewLoader::createNode() { return TableView::create(nullptr, Size()); }

PropertyResult TableViewLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                            const Size& reference) {
    auto* table = dynamic_cast<TableView*>(node);
    // Only the fill order is treated here. Everything else, and any node that is no table, goes to
    // the scroll view loader, which makes its own check of the type.
    if (table && key == "fillOrder") {
        return set(named(value, kFillOrders), [table](TableFillOrder o) { table->setVerticalFillOrder(o); });
    }
    return ScrollViewLoader::setProperty(node, key, value, reference);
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
    // The three setters share one signature, so the table holds pointers to them: named finds the
    // pointer for the key, and the call below applies it to the box. Any text is accepted, so
    // there is no bad value here.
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
    // One word is looked up per attribute, so flags cannot be combined in a single value:
    // "password,sensitive" matches no entry and is a bad value.
    if (key == "inputFlag") return set(named(value, kInputFlags), [box](EditBoxInputFlag f) { box->setInputFlag(f); });
    if (key == "returnType") {
        return set(named(value, kReturnTypes), [box](KeyboardReturnType t) { box->setReturnType(t); });
    }
    if (key == "background") {
        // The whole picture becomes the background, with an empty rectangle in the place of the
        // cap insets. If it cannot be loaded, the box keeps the background it has.
        if (Texture* texture = loadLayoutPicture(value)) {
            box->setBackground(
                Scale9Sprite::createWithTexture(texture, Rect(Point(), texture->getContentSize()), Rect()));
        }
        return PropertyResult::Applied;
    }
    return ControlLoader::setProperty(node, key, value, reference);
}

// --- colour layers ----------------------------------------------------------------------------------------------

Ref<Node> LayerColorLoader::createNode() { return LayerColor::create(); }

PropertyResult LayerColorLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                             const Size& reference) {
    auto* layer = dynamic_cast<LayerColor*>(node);
    if (!layer || key != "fill") return LayerLoader::setProperty(node, key, value, reference);
    // The layer keeps colour and opacity apart, so the fourth component is split off and set as
    // the opacity. One "fill" attribute therefore replaces both, including an opacity set before
    // it.
    return set(lv::color4(value), [layer](const Color4B& c) {
        layer->setColor({c.r, c.g, c.b});
        layer->setOpacity(c.a);
    });
}

// Until the file names its colours, the gradient goes from opaque black to fully transparent
// black.
Ref<Node> LayerGradientLoader::createNode() { return LayerGradient::create({0, 0, 0, 255}, {0, 0, 0, 0}); }

PropertyResult LayerGradientLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                                const Size& reference) {
    auto* layer = dynamic_cast<LayerGradient*>(node);
    if (!layer) return LayerColorLoader::setProperty(node, key, value, reference);
    if (key == "startColor") {
        // Split as for "fill", but for each end separately, so a gradient can fade in opacity as
        // well as in colour.
        return set(lv::color4(value), [layer](const Color4B& c) {
            layer->setStartColor({c.r, c.g, c.b});
            layer->setStartOpacity(c.a);
        });
    }
    if (key == "endColor") {
        return set(lv::color4(value), [layer](const Color4B& c) {
            layer->setEndColor({c.r, c.g, c.b});
            layer->setEndOpacity(c.a);
        });
    }
    if (key == "vector") return set(lv::pair(value), [layer](const Point& v) { layer->setVector(v); });
    if (key == "compressed") {
        return set(lv::boolean(value), [layer](bool on) { layer->setCompressedInterpolation(on); });
    }
    // Goes through the colour layer's loader, so that "fill" is offered there before the general
    // layer keys.
    return LayerColorLoader::setProperty(node, key, value, reference);
}

// --- nine-slice sprite ------------------------------------------------------------------------------------------

Ref<Node> Scale9SpriteLoader::createNode() { return Scale9Sprite::create(); }

PropertyResult Scale9SpriteLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                               const Size& reference) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (!sprite) return NodeLoader::setProperty(node, key, value, reference);
    // A new picture resets the size to its own; a size given earlier stays.
    const Size sized = sprite->getContentSize();
    if (key == "file") {
        if (Texture* texture = loadLayoutPicture(value)) {
            // The current insets are passed along, so that "insets" may come before "file" without
            // being lost.
            sprite->initWithTexture(texture, Rect(Point(), texture->getContentSize()), sprite->getCapInsets());
            // One positive side is enough to count as sized. A node given 200 x 50 keeps that when
            // a 32 x 32 picture arrives; a node still at 0 x 0 takes the picture's own size.
            if (sized.width > 0 || sized.height > 0) sprite->setPreferredSize(sized);
        }
        return PropertyResult::Applied;
    }
    if (key == "frame") {
        if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(value)) {
            sprite->setSpriteFrame(frame);
            if (sized.width > 0 || sized.height > 0) sprite->setPreferredSize(sized);
        } else {
            reportMissingPicture(value);
        }
        return PropertyResult::Applied;
    }
    if (key == "insets") {
        return set(insetsOf(value), [sprite](const Rect& r) {
            // Undoes the packing of insetsOf: "4,6,8,10" sets left 4, top 6, right 8 and bottom
            // 10.
            sprite->setInsetLeft(r.origin.x);
            sprite->setInsetTop(r.origin.y);
            sprite->setInsetRight(r.size.width);
            sprite->setInsetBottom(r.size.height);
        });
    }
    return NodeLoader::setProperty(node, key, value, reference);
}

// --- labels -----------------------------------------------------------------------------------------------------

Ref<Node> LabelLoader::createNode() { return Label::create("", "", kDefaultFontSize); }

PropertyResult LabelLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                        const Size& reference) {
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return SpriteLoader::setProperty(node, key, value, reference);
    if (key == "text") {
        label->setString(value);
        return PropertyResult::Applied;
    }
    if (key == "font") {
        label->setFontName(value);
        return PropertyResult::Applied;
    }
    if (key == "fontSize") {
        return set(lv::number(value), [label](float size) { label->setFontSize(size); });
    }
    if (key == "dimensions") {
        // Dimensions are the box in which the text is laid out, a different attribute from "size",
        // which is refused below.
        return set(lv::size(value, reference), [label](const Size& s) { label->setDimensions(s); });
    }
    if (key == "hAlign") {
        return set(named(value, kHAlignments), [label](TextHAlignment a) { label->setHorizontalAlignment(a); });
    }
    if (key == "vAlign") {
        return set(named(value, kVAlignments), [label](TextVAlignment a) { label->setVerticalAlignment(a); });
    }
    if (key == "stroke") {
        return set(strokeOf(value),
                   [label](const std::pair<Color3B, float>& s) { label->enableStroke(s.first, s.second); });
    }
    // A label's content size is its text's; file and frame are a sprite's, not a label's.
    if (key == "size" || key == "file" || key == "frame") return PropertyResult::Unknown;
    // What remains, such as "flipX" or "gray", goes to the sprite loader, whose own cast decides
    // whether the label can take it. "file" and "frame" have to be stopped before this point, or
    // that loader would see them.
    return SpriteLoader::setProperty(node, key, value, reference);
}

Ref<Node> LabelAtlasLoader::createNode() {
    auto label = make<LabelAtlas>();
    if (!label->init()) return nullptr;
    // The entry marks the label as still being built and gathers its attributes until
    // childrenBuilt. The key is the bare address and holds no reference, so an entry must not
    // outlive the building of its node.
    pending_[label.get()] = Pending{};
    return label;
}

PropertyResult LabelAtlasLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                             const Size& reference) {
    auto it = pending_.find(node);
    // Without an entry the label has already been built, or was not made by this loader. The text
    // can then be set directly, while the attributes needed for building go to the base loader.
    if (it == pending_.end() || !dynamic_cast<LabelAtlas*>(node)) {
        if (key == "text") {
            if (auto* label = dynamic_cast<LabelAtlas*>(node)) label->setString(value);
            return PropertyResult::Applied;
        }
        return NodeLoader::setProperty(node, key, value, reference);
    }
    // A reference into the map, so the assignments below change the stored entry itself. It stays
    // valid because nothing is erased here.
    Pending& p = it->second;
    if (key == "text") {
        p.text = value;
        return PropertyResult::Applied;
    }
    if (key == "charMap") {
        p.charMap = value;
        return PropertyResult::Applied;
    }
    if (key == "itemSize") {
        const auto size = lv::size(value);
        // Sides below 1 are refused because childrenBuilt cuts them to whole numbers: 0.5 would
        // become a width of 0.
        if (!size || size->width < 1 || size->height < 1) return PropertyResult::BadValue;
        p.itemSize = Point(size->width, size->height);
        return PropertyResult::Applied;
    }
    if (key == "startChar") return set(characterOf(value), [&p](int c) { p.startChar = c; });
    return NodeLoader::setProperty(node, key, value, reference);
}

void LabelAtlasLoader::childrenBuilt(Node* node) {
    auto it = pending_.find(node);
    if (it == pending_.end()) return;
    // Copied, because the erase that follows would leave a reference dangling. Erasing before the
    // checks removes the entry on every way out, also when the attributes turn out to be
    // incomplete.
    const Pending p = it->second;
    pending_.erase(it);
    auto* label = dynamic_cast<LabelAtlas*>(node);
    if (!label) return;
    // Testing the width is enough, since setProperty stores an item size only when both sides are
    // at least 1. A label that fails here stays in the tree as createNode left it, without the
    // text it was given.
    if (p.charMap.empty() || p.itemSize.x < 1) {
        logError("screen file: a LabelAtlas needs charMap and itemSize");
        return;
    }
    if (Texture* texture = loadLayoutPicture(p.charMap)) {
        // Text, picture, tile size and first character are needed together, which is why they were
        // collected and may come in any order. The casts drop fractions, so an item width of 12.5
        // is used as 12.
        label->initWithString(p.text, texture, static_cast<int>(p.itemSize.x), static_cast<int>(p.itemSize.y),
                              p.startChar);
    }
}

}  // namespace engine
