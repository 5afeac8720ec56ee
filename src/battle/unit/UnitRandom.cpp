/*
 * Supplies random numbers from two independent generators held in one shared object: a Mersenne
 * Twister for the uniform draws and the chance roll, and a 48-bit generator for whole numbers in a
 * range. All callers advance the same state, so the order of calls decides who gets which value.
 * Seeding one generator leaves the other untouched.
 */
#include "battle/unit/UnitRandom.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

int64_t nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Sources {
    std::mt19937 uniform{static_cast<uint32_t>(nowMilliseconds())};
    // The 48-bit state, multiplier and addend of the classic 48-bit generator.
    uint64_t state48 = 0;
    bool seeded48 = false;
};

Sources& sources() {
    static Sources s;
    return s;
}

constexpr uint64_t kMultiplier48 = 0x5DEECE66DULL;
constexpr uint64_t kAddend48 = 0xB;
constexpr uint64_t kMask48 = (1ULL << 48) - 1;

}  // namespace

uint32_t UnitRandom::next32() { return sources().uniform(); }

float UnitRandom::unit() { return static_cast<float>(next32()) / 4294967296.0f; }

bool UnitRandom::teamEffectRoll(float rate) {
    constexpr int kRange = 10000;
    const float p = rate / 100.0f;
    if (p * kRange >= kRange) return true;
    if (p <= 0) return false;
    const auto raw = static_cast<int32_t>(next32());
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not
    // fit in 32 bits.
    const int64_t roll = std::abs(static_cast<int64_t>(raw)) % kRange;
    // At rate 25 the limit is 2500, and a roll of exactly 2500 still succeeds.
    return roll <= static_cast<int>(p * kRange);
}

void UnitRandom::seed32(uint32_t seed) { sources().uniform.seed(seed); }

void UnitRandom::seed48(int64_t seed) {
    // As the classic seeding: the seed's low 32 bits above the fixed low half 0x330E.
    sources().state48 = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16 | 0x330EULL) & kMask48;
    sources().seeded48 = true;
}

int32_t UnitRandom::next48() {
    Sources& s = sources();
    // The flag keeps a seed set earlier from being overwritten by the clock.
    if (!s.seeded48) seed48(nowMilliseconds());
    s.state48 = (s.state48 * kMultiplier48 + kAddend48) & kMask48;
    // Dropping 17 of the 48 bits leaves the upper 31, so the result cannot be negative.
    return static_cast<int32_t>(s.state48 >> 17);
}

int UnitRandom::between(int a, int b) {
    if (b <= a) return a;
    return a + next48() % (b - a);
}
