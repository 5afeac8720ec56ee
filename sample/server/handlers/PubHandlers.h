#pragma once

#include <optional>
#include <vector>

#include "protocol/DataProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The pub: its list of heroes for hire (1543) and the choice of the team leader (1577). The sample pub offers seven
// heroes, each with the fragments the role holds of it (a new guest holds none of the hero his tutorial's draw
// brings); those the role already has are left out. A hero whose fragments
// are complete can be hired and joins the role as a level-one character out of the team, its record pushed before the
// reply; any other hire is refused. The leader must be one of the role's heroes.
void addPubHandlers(CommandRouter& router);

// A new hero joins the role as a level-one character out of the team, with the combat power the pub lists for him
// (a hero the pub does not offer, with that of the role's own hero at registration), whether hired or drawn.
void joinRole(world::Role& role, int job);

// The jobs of the heroes the pub offers, in its order.
std::vector<int> pubHeroJobs();
// The unlock command (1048) for a hero of the pub (kind 2, index = job + 1).
std::optional<Reply> hireHero(RequestContext& context, const pb::ObjData& asked);

}  // namespace standin
