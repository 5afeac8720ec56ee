#include "widget/Menu.h"

#include "core/Log.h"
#include "input/Touch.h"
#include "widget/Control.h"
#include "widget/ScrollView.h"

namespace engine {

Ref<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    auto menu = make<Menu>();
    if (!menu->init()) return nullptr;
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(dynamic_cast<MenuItem*>(child) != nullptr, "a menu holds menu items only");
    Layer::addChild(child, zOrder, tag);
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (const auto& child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (const auto& child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (const auto& child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (const auto& child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    if (!isInSightOfScrollViews(this, touch->getLocation())) return nullptr;
    const Point local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // The item drawn on top wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().contains(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isShownWithAncestors(this)) return false;
    selected_ = itemForTouch(touch);
    if (!selected_) return false;
    tracking_ = true;
    selected_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    if (isInDraggedScrollView(this)) {
        onTouchCancelled(touch);
        return;
    }
    MenuItem* now = itemForTouch(touch);
    if (now == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    Ref<MenuItem> item = std::move(selected_);
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::onExit() {
    onTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
