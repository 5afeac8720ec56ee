#pragma once

#include <array>

#include "player/UserData.h"

// The team as the team popup edits it: seven entries, each a job or -1. Entry 0 holds the character lifted from the
// card list while it is dragged (never saved, never sent); entries 1 to 3 are the fight slots and 4 to 6 the
// reserves, reserve n + 3 standing behind fighter n. Entries 1 to 6 are the player's six team slots (0 to 5) in
// UserData, so that the popup and everything that reads the team see one team; this is the only place that maps
// one numbering onto the other.
class TeamEntries {
public:
    static constexpr int kEntries = 7;
    static constexpr int kLifted = 0;
    static constexpr int kFirstFight = 1;
    static constexpr int kLastFight = 3;
    static constexpr int kFirstReserve = 4;
    static constexpr int kLastReserve = 6;
    static constexpr int kEmpty = -1;

    int get(int entry) const {
        if (entry == kLifted) return lifted_;
        return UserData::instance()->getTeamSlot(entry - 1);
    }
    void set(int entry, int job) {
        if (entry == kLifted) lifted_ = job;
        if (entry >= kFirstFight && entry <= kLastReserve) UserData::instance()->setTeamSlot(entry - 1, job);
    }
    void clear() {
        for (int entry = 0; entry < kEntries; ++entry) set(entry, kEmpty);
    }
    // All seven, as the team request takes them.
    std::array<int, kEntries> all() const {
        std::array<int, kEntries> entries{};
        for (int entry = 0; entry < kEntries; ++entry) entries[static_cast<size_t>(entry)] = get(entry);
        return entries;
    }
    bool holds(int job) const {
        for (int entry = kFirstFight; entry <= kLastReserve; ++entry)
            if (get(entry) == job) return true;
        return false;
    }
    static bool isSlot(int entry) { return entry >= kFirstFight && entry <= kLastReserve; }

private:
    int lifted_ = kEmpty;
};
