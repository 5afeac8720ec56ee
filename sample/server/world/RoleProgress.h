#pragma once

#include <cstdint>

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "world/GameState.h"

namespace standin::world {

// How gains and costs move a role's numbers, so that every screen that shows one of them reads the same.
//
// The sample's heroes share their team's experience: every grant raises the team's experience and each fighting
// hero's by as much, on one curve (a level's need doubles at each level), so the town's team bar and a hero's bar in
// a fight's result agree. Each level a hero reaches makes him stronger, and his combat power with it, so that the
// team's power rises with its level.

// Takes the energy from the basic energy first, then from the extra; false, and nothing taken, when the two
// together fall short.
bool spendEnergy(pb::PlayerStatus& status, int amount);

// Gives energy into the basic energy, which the town's bar shows beside the maximum; energy given as extra would be
// counted by the energy purchase and the fights but not by the bar.
void gainEnergy(pb::PlayerStatus& status, int amount);

// Adds the experience to the team and to each fighting character, with the levels it reaches.
void gainExp(Role& role, std::int64_t amount);

// Raises the character by that many levels on the same curve, keeping the experience it holds towards the next
// one, and the role's highest character level with it; each level makes him stronger as a level won by experience
// does. Like experience, it never levels a need of 0 or less, and it
// stops at the level whose doubled need would no longer fit the record's 64 bits.
void raiseLevels(Role& role, pb::PlayerCharacterInfo& character, int levels);

// The characters' record as the server sends it: every character and the open team places.
pb::PlayerCharacterStatus characterStatusOf(const Role& role);

}  // namespace standin::world
