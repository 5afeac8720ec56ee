#pragma once

#include <cstdint>

// The unit's local random sources, for what is not one of the fight's counted draws: the damage factor, the hurt
// shake, the team-skill effect roll (a uniform 32-bit source) and the knock-up height (a 48-bit linear congruential
// generator). Both seed themselves from the clock on first use; tests seed them to make runs repeat.
class UnitRandom {
public:
    // A uniform 32-bit value.
    static uint32_t next32();
    // next32() / 2^32 in single precision, in [0, 1].
    static float unit();
    static void seed32(uint32_t seed);
    // The factor of one hit's damage, 0.9 + 0.2 × unit(), in single precision.
    static float damageFactor() { return 0.9f + 0.2f * unit(); }
    // The team skill's chance roll at a rate in per cent, from the uniform source: certain at 100 and more, never at
    // 0 or less, otherwise one draw modulo 10000 that must not exceed the rate's share of 10000.
    static bool teamEffectRoll(float rate);

    // The next non-negative 31-bit value of the 48-bit generator.
    static int32_t next48();
    // a + next48() mod (b - a), so a value in [a, b); a when b <= a.
    static int between(int a, int b);
    static void seed48(int64_t seed);
};
