#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin::world {

// The boss modes of one role. The world boss is the server's, but the stand-in plays its other fighters itself, so
// the whole event can live with the role: the boss's HP, what the others strike between two polls, the role's own
// damage and cool-down, and when the boss's town closes. The single boss is the role's own: its HP between fights
// and the characters it felled.
struct BossProgress {
    std::int64_t worldBossHp = 0;
    bool worldBossJoined = false;
    std::int64_t worldSeq = 0;
    std::int64_t ownDamage = 0;
    // The cool-down after a fight: the seconds left at the server's second coolDownCounted. It runs on the server's
    // clock, also while the role is away; each boss info is a poll five seconds of the client's time after the last,
    // and takes at least those five seconds off it.
    int coolDown = 0;
    std::int64_t coolDownCounted = 0;
    // The server's second at which the event's town closes; the first join after it opens the next event.
    std::int64_t worldCloses = 0;
    int burn = 100;
    std::string worldFightKey;

    std::int64_t singleBossHp = 0;
    bool singleBossEntered = false;
    std::vector<int> singleBossDead;
    int singleBurn = 100;
    std::string singleFightKey;
    int bossFights = 0;
};

}  // namespace standin::world
