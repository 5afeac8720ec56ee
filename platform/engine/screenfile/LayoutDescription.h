#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The plain content of one screen file once styles and includes are resolved: what to build, not how. Node
// building reads it; nothing in it refers to nodes or loaders.

using LayoutAttributes = std::vector<std::pair<std::string, std::string>>;

// A handler named by an attribute such as onClick="onClickDebug".
struct LayoutHandler {
    std::string event;  // the attribute name, e.g. "onClick"
    std::string name;   // the handler the document root is asked for
};

struct LayoutNode {
    std::string kind;       // the element name: "Node", "Sprite", "Row", "File", ...
    std::string className;  // the custom class whose loader makes the node; empty for the kind's own loader
    std::string name;       // member name bound to the document root, and the node's name; may be empty
    int line = 0;
    // Type style, named styles in order, then the element's own attributes; a later entry of a key wins.
    LayoutAttributes attributes;
    std::vector<LayoutHandler> handlers;
    std::vector<LayoutNode> children;

    const std::string* attribute(const std::string& key) const;
};

enum class LayoutEase { Linear, In, Out, InOut, Instant };

struct LayoutKey {
    float time = 0;
    std::string value;
    // How the value travels from this key to the next.
    LayoutEase ease = LayoutEase::Linear;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Frame };

struct LayoutTrack {
    std::string node;  // the name of a node of the same file
    TrackProperty property = TrackProperty::Position;
    std::vector<LayoutKey> keys;  // ascending times
    int line = 0;
};

struct LayoutTimeline {
    std::string name;
    float length = 0;
    bool autoplay = false;
    std::vector<LayoutTrack> tracks;
};

struct LayoutDescription {
    std::string file;
    LayoutNode root;
    std::vector<LayoutTimeline> timelines;
};

}  // namespace engine
