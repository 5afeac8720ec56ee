#include "ui/screen/TouchPriorityMgr.h"

#include <typeinfo>
#include <unordered_map>

#include "widget/ScrollView.h"

namespace {

enum class TouchKind { Other, Layer, ScrollView };

// What the walk does with a node depends only on its class, and a cast per node was most of the walk's cost over a
// long list: each class is cast once and remembered. Main thread only, like the walk; never destroyed, so that a
// walk during the exit still finds it.
TouchKind touchKindOf(engine::Node& node) {
    static auto* const kinds = new std::unordered_map<const std::type_info*, TouchKind>;
    const std::type_info* type = &typeid(node);
    if (const auto known = kinds->find(type); known != kinds->end()) return known->second;
    TouchKind kind = TouchKind::Other;
    if (dynamic_cast<engine::ScrollView*>(&node)) {
        kind = TouchKind::ScrollView;
    } else if (dynamic_cast<engine::Layer*>(&node)) {
        kind = TouchKind::Layer;
    }
    kinds->emplace(type, kind);
    return kind;
}

}  // namespace

TouchPriorityMgr& TouchPriorityMgr::instance() {
    static TouchPriorityMgr manager;
    return manager;
}

void TouchPriorityMgr::setChildrenTouchPriority(engine::Node* node, int priority) {
    if (!node) return;
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        switch (touchKindOf(*child)) {
            case TouchKind::ScrollView:
                static_cast<engine::ScrollView*>(child.get())->setTouchPriority(priority - 1);
                break;
            case TouchKind::Layer: {
                auto* layer = static_cast<engine::Layer*>(child.get());
                layer->setTouchPriority(priority);
                layer->setTouchMode(engine::TouchMode::OneByOne);
                break;
            }
            case TouchKind::Other:
                break;
        }
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) setChildrenTouchPriority(child, priority);
}
