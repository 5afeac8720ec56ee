#pragma once

#include <vector>

#include "core/Ref.h"
#include "widget/Control.h"

namespace engine {
class Node;
}

class CCBBagHead;
class ScrollArrowLayer;

// The heads of the player's unlocked heroes, as the hero pickers of the equipment, skill, pet and leader screens show
// them: the hero that joined last comes first, and a job without a hero record is logged and left out.
namespace headstrip {

// The jobs of the unlocked heroes, in the order their heads are shown.
std::vector<int> unlockedJobs();

// The head of a hero, tagged with its job and portrayed with its gender; a press goes to onPress.
engine::Ref<CCBBagHead> makeHead(int job, const engine::Control::Handler& onPress);

// A column of heads, `step` apart and upwards from the first, in a list of the holder's size that is added to the
// holder and scrolled to put the tapped head (the selected job's) in the middle.
struct Column {
    std::vector<engine::Ref<CCBBagHead>> heads;
    CCBBagHead* selected = nullptr;  // one of heads, or null
    engine::Ref<ScrollArrowLayer> list;
};
Column addColumn(engine::Node* holder, int selectedJob, float step, const engine::Control::Handler& onPress);

}  // namespace headstrip
