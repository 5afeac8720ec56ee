#pragma once

#include <array>

// The sample's strongest other players, whom the arena ranks 1 to 5 and the rankings list: one record of each, so that
// her level, her team's power and her best hero read alike wherever she is shown.
namespace standin::world {

// Her team is led by the hero her records name (`job`), beside her own hero (job 0, in her gender's figure, bearing
// her name) and a third; one more hero waits in reserve behind the leader. The team's power is that of the four; her
// leader is her strongest hero, whose own power the heroes' ranking lists.
struct Rival {
    int playerId;
    const char* name;
    int job;
    int level;
    int gender;
    int third;
    int reserve;
    int teamPower;
    int heroPower;
};

constexpr int kRivalMale = 0, kRivalFemale = 1;

// Ranked 1 to 5, in this order, strongest first by team and by hero alike. The last fields what a new role's own hero
// has, 100: the new role wins her duel (a line-up at least as strong wins) and stands below her in both rankings (a
// role goes above a rival only when stronger).
constexpr std::array<Rival, 5> kRivals{{
    {80001, "Brisa", 5, 14, kRivalFemale, 4, 7, 1180, 520},
    {80002, "Corvin", 4, 12, kRivalMale, 1, 7, 820, 360},
    {80003, "Dalla", 7, 11, kRivalFemale, 4, 1, 480, 260},
    {80004, "Edric", 2, 9, kRivalMale, 4, 5, 240, 110},
    {80005, "Fiora", 3, 8, kRivalFemale, 4, 1, 100, 100},
}};

}  // namespace standin::world
