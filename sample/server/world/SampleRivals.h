#pragma once

#include <array>
#include <vector>

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

// The sample's strongest other players, whom the arena ranks 1 to 5 and the rankings list: one record of each, so that
// her level, her heroes and her team's power read alike wherever she is shown.
namespace standin::world {

// Her heroes stand at her level and grow by the rule every hero of the sample grows by (`heroAt`). Her team, in the
// order the duel places it: the leader her records name, who is her strongest hero, the second and third fighting
// beside him and one in reserve behind the leader; `kNoHero` where nobody stands. Her own hero (job 0, in her gender's
// figure, bearing her name) is one of them.
constexpr int kNoHero = -1;

struct Rival {
    int playerId;
    const char* name;
    int level;
    int gender;
    std::array<int, 4> team;

    int leader() const { return team.front(); }
};

constexpr int kRivalMale = 0, kRivalFemale = 1;

// Ranked 1 to 5, in this order, strongest first by team and by hero alike. The last has no more than a new role: her
// own hero at level one, worth the starting power. The new role wins her duel (a line-up at least as strong wins) and
// stands below her in both rankings (a role goes above a rival only when stronger).
inline constexpr std::array<Rival, 5> kRivals{{
    {80001, "Brisa", 14, kRivalFemale, {5, 0, 4, 7}},
    {80002, "Corvin", 12, kRivalMale, {4, 0, 1, 7}},
    {80003, "Dalla", 10, kRivalFemale, {7, 0, 4, kNoHero}},
    {80004, "Edric", 6, kRivalMale, {2, 0, kNoHero, kNoHero}},
    {80005, "Fiora", 1, kRivalFemale, {0, kNoHero, kNoHero, kNoHero}},
}};

// The rival of the id; null for anybody else.
const Rival* rivalOf(int playerId);

// Her heroes by the rule, in her team's order, each at her level; the fighters marked fighting, the reserve in
// reserve.
std::vector<pb::PlayerCharacterInfo> heroesOf(const Rival& rival);

// Her team's power: the sum of her heroes' combat power.
int teamPowerOf(const Rival& rival);

}  // namespace standin::world
