#pragma once

#include <optional>
#include <vector>

#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The arena: its status (1111) and a challenge (1112), whose reply carries the fight the server decided. The
// sample's ranking holds five players above a new role; a won challenge of a higher-ranked player takes his rank.
// Every challenge plays one scripted fight against the challenged player's own team, her own hero in it: a strike
// and its answer, a heal, and then, when the challenger's line-up is at least as strong as her team, her team's fall
// with her reserve coming in; else the fall of the challenger's hero, which pays nothing and leaves the ranks. The
// ranking reward comes at a time the role keeps, a day apart, and is paid when the arena is next opened or challenged
// after it; the countdown runs on whether the role is in the arena or not.
void addArenaHandlers(CommandRouter& router);

// A new day gives the role the day's challenges back; its status carries the count left, for the town's reminder.
void countArenaDay(world::Role& role, int today);

// The server's date as a day number since the epoch.
int dayOf(const world::GameState& state);

// A challenge bought for gems (paid refresh kind 8): its price for the gem question (1056), and the purchase (1055),
// which adds one challenge and pushes the lowered gems before the reply. A challenge fought for gems once the day's
// are spent pays the same price.
inline constexpr int kArenaChallengeRefresh = 8;
pb::ObjData arenaChallengePrice();
std::optional<Reply> buyArenaChallenge(RequestContext& context);

// The records of the sample's arena players among the ids; the town's player records (1060) add them.
pb::PbPlayerInfosList arenaPlayerInfos(const std::vector<int>& ids);

}  // namespace standin
