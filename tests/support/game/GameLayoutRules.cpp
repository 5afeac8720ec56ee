#include "ccb/bag/CCBBagHead.h"
#include "ccb/village/CCBVillage.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/journey/LayoutCheck.h"
#include "ui/text/ZNTextView.h"

// The game's own scrolling maps and the places where its layout sits on the screen's edge, told to the layout check
// that every journey's screenshot passes.
namespace {

// The town's map layer: the roles and their name plates move with the camera over a map larger than the screen.
bool isTownMap(const engine::Node& node) {
    const auto* hud = dynamic_cast<const CCBVillage*>(node.getParent());
    return hud && hud->getMapLayer() == &node;
}

[[maybe_unused]] // A toast: a message that lies over the running scene's middle for a moment, over whatever is there.
bool isToast(const engine::Node& node) {
    return dynamic_cast<const ZNTextView*>(&node) && dynamic_cast<const engine::Scene*>(node.getParent());
}

// A character head greyed for its state (fallen, in the team, in training) is shaded over as a whole, level included.
bool isHeadShade(const engine::Node& node) {
    return node.getName() == "black" && dynamic_cast<const CCBBagHead*>(node.getParent());
}

const bool registered = [] {
    journey::LayoutRules& rules = journey::journeyLayoutRules();
    rules.scrolling.emplace_back(isTownMap);
    rules.exceptions.push_back({"a toast lies over the screen for a moment", journey::LayoutRule::TextUncovered, isToast});
    rules.exceptions.push_back({"a greyed character head is shaded over as a whole, its level too",
                                journey::LayoutRule::TextUncovered, isHeadShade});
    return true;
}();

}  // namespace
