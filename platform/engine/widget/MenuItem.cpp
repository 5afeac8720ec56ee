#include "widget/MenuItem.h"

#include "text/Label.h"

namespace engine {

namespace {
constexpr float kInitialTextSize = 24;
float defaultTextSize = kInitialTextSize;
std::string& defaultTextFont() {
    static std::string name = "Arial";
    return name;
}
}  // namespace

Ref<MenuItem> MenuItem::create(Callback callback) {
    auto item = make<MenuItem>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ref<MenuItem> keep(this);  // the callback may remove the item
    const Callback callback = callback_;
    callback(this);
}

Ref<MenuItemLabel> MenuItemLabel::create(Node* label, Callback callback) {
    auto item = make<MenuItemLabel>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    item->setLabel(label);
    return item;
}

Ref<MenuItemLabel> MenuItemLabel::create(const std::string& text, Callback callback) {
    auto label = Label::create(text, defaultTextFont(), defaultTextSize);
    return label ? create(label.get(), std::move(callback)) : nullptr;
}

void MenuItemLabel::setDefaultFontSize(float size) {
    if (size > 0) defaultTextSize = size;
}

float MenuItemLabel::getDefaultFontSize() { return defaultTextSize; }

void MenuItemLabel::setDefaultFontName(const std::string& name) { defaultTextFont() = name; }

const std::string& MenuItemLabel::getDefaultFontName() { return defaultTextFont(); }

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(0, 0));
    addChild(label);
    enabledColor_ = label->getColor();
    setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    if (!isSelected()) baseScale_ = getScale();
    MenuItem::selected();
    setScale(baseScale_ * kSelectedScale);
}

void MenuItemLabel::unselected() {
    if (!isEnabled() || !isSelected()) return;
    MenuItem::unselected();
    setScale(baseScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    if (label_) label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

Ref<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto item = make<MenuItemSprite>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

void MenuItemSprite::replace(Ref<Node>& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image);
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image); }

void MenuItemSprite::showImages() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

}  // namespace engine
