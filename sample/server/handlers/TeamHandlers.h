#pragma once

#include <optional>

#include "protocol/DataProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The player's team: saving the three fighters and three reserves (1019). A team is taken when every job in it is
// one of the role's characters, none stands twice, at least one fights, and every filled place is open to the role;
// the characters then carry their new team status and position.
void addTeamHandlers(CommandRouter& router);

// The role's team as the team block names it: its three fighters and three reserves by their places, -1 for an empty
// one.
pb::CharacterStatus teamStatusOf(const world::Role& role);

// The unlock command (1048) for a team place (kind 3, index 1 to 12): the place opens to the role.
std::optional<Reply> unlockTeamPlace(RequestContext& context, const pb::ObjData& asked);

}  // namespace standin
