/*
 * Gives the base behaviour that other loaders fall back on: a plain node, the attributes common to
 * nodes, and no events. Each attribute's text is parsed first and reaches the node's setter only
 * if the parse succeeds, so a bad value leaves the node as it was.
 */
#include "screenfile/NodeLoader.h"

#include "scene/Node.h"
#include "screenfile/LayoutValues.h"

namespace engine {

namespace lv = layoutvalues;

namespace {

// The setter is taken as it is, without wrapping it in a function object: every attribute of every node passes here.
template <class T, class F>
PropertyResult apply(const std::optional<T>& value, F set) {
    if (!value) return PropertyResult::BadValue;
    set(*value);
    return PropertyResult::Applied;
}

}  // namespace

Ref<Node> NodeLoader::createNode() { return Node::create(); }

PropertyResult NodeLoader::setProperty(Node* node, const std::string& key, const std::string& value,
                                       const Size& reference) {
    // A lone number serves both axes and takes its "%" from the width: with a 200 by 100 parent,
    // "50%" gives 100,100 but "50%,50%" gives 100,50.
    if (key == "pos") return apply<Point>(lv::pair(value, reference), [node](const Point& p) { node->setPosition(p); });
    if (key == "size") {
        // Unlike a position, a size with a negative part is a bad value.
        return apply<Size>(lv::size(value, reference), [node](const Size& s) { node->setContentSize(s); });
    }
    if (key == "anchor") {
        return apply<Point>(lv::pair(value), [node](const Point& p) { node->setAnchorPoint(p); });
    }
    // One number scales both axes alike; "-1,1" is accepted, since signs are not checked here.
    if (key == "scale") {
        return apply<Point>(lv::pair(value), [node](const Point& p) {
            node->setScaleX(p.x);
            node->setScaleY(p.y);
        });
    }
    if (key == "rotation") return apply<float>(lv::number(value), [node](float r) { node->setRotation(r); });
    if (key == "visible") return apply<bool>(lv::boolean(value), [node](bool v) { node->setVisible(v); });
    // Whole numbers from 0 to 255 only; "256" is a bad value, not clamped.
    if (key == "opacity") return apply<uint8_t>(lv::byte(value), [node](uint8_t o) { node->setOpacity(o); });
    if (key == "color") return apply<Color3B>(lv::color(value), [node](const Color3B& c) { node->setColor(c); });
    if (key == "tag") return apply<int>(lv::integer(value), [node](int t) { node->setTag(t); });
    if (key == "z") return apply<int>(lv::integer(value), [node](int z) { node->setZOrder(z); });
    if (key == "ignoreAnchor") {
        return apply<bool>(lv::boolean(value), [node](bool v) { node->ignoreAnchorPointForPosition(v); });
    }
    if (key == "cascadeOpacity") {
        return apply<bool>(lv::boolean(value), [node](bool v) { node->setCascadeOpacityEnabled(v); });
    }
    if (key == "cascadeColor") {
        return apply<bool>(lv::boolean(value), [node](bool v) { node->setCascadeColorEnabled(v); });
    }
    // Derived loaders pass on keys they don't handle, so reaching this point means no loader in
    // the chain took the key.
    return PropertyResult::Unknown;
}

bool NodeLoader::bindHandler(Node*, const std::string&, ControlHandler) { return false; }

}  // namespace engine
