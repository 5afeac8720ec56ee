#include "app/util/Random.h"

#include "app/util/TimeUtil.h"

namespace {

constexpr uint64_t kMultiplier = 2147483353;
constexpr uint64_t kIncrement = 2147483137;
constexpr int64_t kModulus = 2147483629;
constexpr int64_t kIntRange = 32767;

}  // namespace

void Random::random() { seed_ = static_cast<long long>(TimeUtil::currentTimeMillis()); }

long long Random::nextLong() {
    const auto x = static_cast<int64_t>(static_cast<uint64_t>(seed_) * kMultiplier + kIncrement);
    const int64_t r = x % kModulus;
    seed_ = r < 0 ? -r : r;
    return seed_;
}

int Random::nextInt() { return static_cast<int>(nextLong() % kIntRange); }

int Random::nextInt(int n) {
    const long long value = nextLong();
    if (n == 0) return 0;
    const long long r = value % n;
    return static_cast<int>(r < 0 ? -r : r);
}
