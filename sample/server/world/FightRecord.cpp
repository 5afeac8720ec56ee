/*
 * Replays the client's random sequence from a fight's seed to check an upload, and picks which
 * reward card turns up next. Nothing here changes the record: until a returned place is added to
 * `opened`, nextBoxPlace gives it again.
 */
#include "world/FightRecord.h"

#include <algorithm>

namespace standin::world {

namespace {

// The client's fight generator: state = |(state * 2147483353 + 2147483137) mod 2147483629|, the product wrapping in
// 64 bits and the remainder taking the sign of the dividend.
constexpr std::uint64_t kMultiplier = 2147483353;
constexpr std::uint64_t kIncrement = 2147483137;
constexpr std::int64_t kModulus = 2147483629;
constexpr std::int64_t kFinalDrawRange = 32767;

std::int64_t step(std::int64_t state) {
    const auto x = static_cast<std::int64_t>(static_cast<std::uint64_t>(state) * kMultiplier + kIncrement);
    const std::int64_t r = x % kModulus;
    // A negative seed stays negative through the unsigned product, so the remainder's sign is
    // dropped here: state -1 gives -216, returned as 216.
    return r < 0 ? -r : r;
}

}  // namespace

int finalFightDraw(int seed, int count) {
    if (count < 1) return -1;
    std::int64_t state = seed;
    for (int i = 0; i < count; ++i) state = step(state);
    return static_cast<int>(state % kFinalDrawRange);
}

bool uploadMatches(const FightRecord& fight, const pb::FightResult& result) {
    if (result.logid() != fight.logId) return false;
    if (!result.has_fightrandomcount() || !result.has_fightrandomvalue()) return false;
    return result.fightrandomvalue() == finalFightDraw(fight.seed, result.fightrandomcount());
}

int nextBoxPlace(const FightRecord& fight) {
    const int total = static_cast<int>(fight.boxes.size());
    if (total == 0 || static_cast<int>(fight.opened.size()) >= total) return -1;
    // Seed -7 with five cards starts at place 2 and goes on to 3, 4, 0 and 1.
    const int start = (fight.seed < 0 ? -fight.seed : fight.seed) % total;
    for (int i = 0; i < total; ++i) {
        const int place = (start + i) % total;
        if (std::find(fight.opened.begin(), fight.opened.end(), place) == fight.opened.end()) return place;
    }
    return -1;
}

}  // namespace standin::world
