#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The classic battle: the list of maps with their status and the plays left (1135), a start (1130) and a restore
// (1137). The old road is open, Ember peak is cleared for single play and costs gems, and a group map follows the
// old road. A start leaves the battle unfinished, so the list then offers to resume it; a restore names that battle
// by its log id. Both answer the same battle: the old road's map file, its three events and the role's leader at
// the entrance.
void addClassicHandlers(CommandRouter& router);

}  // namespace standin
