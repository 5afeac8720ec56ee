#pragma once

#include <initializer_list>

#include "scene/Layer.h"
#include "widget/MenuItem.h"

namespace engine {

// A layer of menu items that takes touches one by one: the item under the finger is selected while the finger
// stays on it, and activated when the finger lifts there. A touch that begins on no item is left for others; one
// that starts to scroll a scroll view around the menu activates nothing.
class Menu : public Layer {
public:
    static Ref<Menu> create(std::initializer_list<MenuItem*> items = {});
    bool init() override;

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Lines the items up, centred on the menu's origin, with the padding between them.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;

    bool enabled_ = true;
    Ref<MenuItem> selected_;
    bool tracking_ = false;
};

}  // namespace engine
