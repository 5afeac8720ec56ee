#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace standin::world {

// What a campaign run keeps of one character between its fights.
struct CampaignHealth {
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    int mp = 0;
    bool dead = false;
};

// A role's campaign run: the section to fight next and the furthest reached, the campaign team (three fighters and
// three reserves, -1 for an empty place), each character's health, and the quick fights. Empty until the role first
// opens the campaign.
struct CampaignRun {
    bool started = false;
    int nowPoint = 1;
    int maxPoint = 1;
    std::vector<int> fights;
    std::vector<int> reserves;
    std::map<int, CampaignHealth> health;  // by character id
    int freeFastTimes = 0;
};

}  // namespace standin::world
