#include "ccb/village/CCBVillage.h"
#include "scene/Node.h"
#include "support/journey/LayoutCheck.h"

// The game's own scrolling maps and the places where its layout sits on the screen's edge, told to the layout check
// that every journey's screenshot passes.
namespace {

// The town's map layer: the roles and their name plates move with the camera over a map larger than the screen.
bool isTownMap(const engine::Node& node) {
    const auto* hud = dynamic_cast<const CCBVillage*>(node.getParent());
    return hud && hud->getMapLayer() == &node;
}

[[maybe_unused]] const bool registered = [] {
    journey::LayoutRules& rules = journey::journeyLayoutRules();
    rules.scrolling.emplace_back(isTownMap);
    return true;
}();

}  // namespace
