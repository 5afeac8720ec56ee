#include "ui/screen/TouchPriorityMgr.h"

#include "widget/ScrollView.h"

TouchPriorityMgr& TouchPriorityMgr::instance() {
    static TouchPriorityMgr manager;
    return manager;
}

void TouchPriorityMgr::setChildrenTouchPriority(engine::Node* node, int priority) {
    if (!node) return;
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(child.get())) {
            scroll->setTouchPriority(priority - 1);
        } else if (auto* layer = dynamic_cast<engine::Layer*>(child.get())) {
            layer->setTouchPriority(priority);
            layer->setTouchMode(engine::TouchMode::OneByOne);
        }
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) setChildrenTouchPriority(child, priority);
}
