/*
 * Looks a rival up in the fixed table `kRivals` and builds her heroes from her team's jobs, from
 * which her power is summed.
 */
#include "world/SampleRivals.h"

#include "world/SamplePlayer.h"

namespace standin::world {

const Rival* rivalOf(int playerId) {
    for (const Rival& rival : kRivals)
        if (rival.playerId == playerId) return &rival;
    return nullptr;
}

std::vector<pb::PlayerCharacterInfo> heroesOf(const Rival& rival) {
    constexpr int kFighting = 1, kReserve = 2, kReservePlace = 3;
    std::vector<pb::PlayerCharacterInfo> heroes;
    for (int place = 0; place < static_cast<int>(rival.team.size()); ++place) {
        const int job = rival.team[static_cast<std::size_t>(place)];
        if (job == kNoHero) continue;
        pb::PlayerCharacterInfo hero = heroAt(job, rival.level);
        // The reserve shares idx 0 with the leader and differs by status: Brisa's {5, 0, 4, 7}
        // gives fighters at 0, 1 and 2, and job 7 in reserve at 0.
        hero.set_status(place == kReservePlace ? kReserve : kFighting);
        hero.set_idx(place == kReservePlace ? 0 : place);
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

int teamPowerOf(const Rival& rival) {
    int power = 0;
    for (const pb::PlayerCharacterInfo& hero : heroesOf(rival)) power += hero.charactervalue();
    return power;
}

}  // namespace standin::world
