#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "screenfile/Binding.h"

namespace engine {

class Node;

// How a property of a screen file went onto a node.
enum class PropertyResult { Applied, Unknown, BadValue };

// Makes the node of one element kind or custom class and sets the element's attributes on it. Loaders of richer
// kinds derive from the loader of the kind they extend and handle their own keys before passing the rest on, so a
// key no loader in the chain knows is reported as unknown.
class NodeLoader : public Object {
public:
    virtual Ref<Node> createNode();
    // reference is the parent's content size, against which "%" lengths are measured.
    virtual PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                                       const Size& reference);
    // Attaches a handler for an event attribute ("onClick"); false when this kind of node has no such event.
    virtual bool bindHandler(Node* node, const std::string& event, ControlHandler handler);
    // Called once the node's children are built and added.
    virtual void childrenBuilt(Node* node) {}
};

// The loader of a custom class: the kind's loader Base, making a T. Every screen's loader is one of these.
template <class T, class Base = NodeLoader>
class ClassLoader : public Base {
public:
    static Ref<ClassLoader> loader() { return make<ClassLoader>(); }
    Ref<Node> createNode() override { return T::create(); }
};

}  // namespace engine
