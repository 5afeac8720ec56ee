#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace journey {

// What a screen must hold for a player to read it:
// - TextFits: no label's text is wider (or, with a fixed height, taller) than its box. A label with dimensions is its
//   own box; a label without sits in its parent's content box when its middle lies inside that box.
//   Where the lines are taller than a fixed height, it counts only when letters reach the cut edge.
// - TextUncovered: no label's letters lie under a node drawn after it (a picture's opaque pixels, a colour layer,
//   a panel, another label's letters). Its ancestors and descendants are not covers.
// - OnScreen: no drawn pixel of a screen lies outside the design area, unless a node that scrolls or clips holds it.
// What something drawn later hides behind a curtain over the whole design area (a popup's dimming) belongs to the
// screen behind and is not checked, but for a piece cut by the screen's edge, which shows through a see-through
// curtain; nor is a node wholly outside the design area (a drawer parked off the edge).
enum class LayoutRule { TextFits, TextUncovered, OnScreen };

// A place where the game's own layout breaks a rule on purpose, named by what it is. It matches the node that breaks
// the rule or any of its ancestors, and for TextUncovered also the cover or any of the cover's ancestors; one that
// excuses only covering (something shown over the screen for a moment) still has its own letters checked.
struct LayoutException {
    std::string what;
    LayoutRule rule;
    std::function<bool(const engine::Node&)> matches;
    bool coverOnly = false;
};

struct LayoutRules {
    engine::Rect designArea{0, 0, 1066, 640};
    // Nodes whose content the screen scrolls (maps, worlds): what they hold may lie past the design area. Scroll
    // views and clipping nodes always count, and their view clips what the other rules look at.
    std::vector<std::function<bool(const engine::Node&)>> scrolling;
    std::vector<LayoutException> exceptions;
};

// The rules every screenshot of a journey is checked against; the game's tests add its maps and exceptions.
LayoutRules& journeyLayoutRules();

// One line for every break of a rule in the tree under root, in design space (origin at the lower left), each
// starting with "[Layout]" and the screen's name, then the nodes by their path of names (a class where a node has no
// name) and their rectangles as [x,y wxh]. Labels should have been drawn once, so that their letters are known.
std::vector<std::string> checkLayout(engine::Node& root, const LayoutRules& rules, const std::string& screen);

}  // namespace journey
