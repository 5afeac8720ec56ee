#pragma once

#include <optional>
#include <set>

namespace standin::world {

// A role's daily check-in: the days it signed, as day numbers since the epoch, and the day it last took the reward
// for five days in a row. A role made from the sample signs the four days before its first look at the calendar, so
// that a sign today completes the row; a registered role has signed nothing.
struct CheckinRecord {
    bool started = false;
    std::set<int> signedDays;
    std::optional<int> rowRewardTakenOn;
};

}  // namespace standin::world
