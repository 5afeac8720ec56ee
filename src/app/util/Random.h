#pragma once

#include <cstdint>

#include "core/Object.h"

// The seeded generator whose sequence battles and drops reproduce exactly: the fight seed from the server gives the
// same hits and chances on every replay. state = |(state * 2147483353 + 2147483137) mod 2147483629|, the product
// wrapping in 64 bits (the first step from a clock seed overflows), the remainder taking the sign of the dividend.
class Random : public engine::Object {
public:
    void random(long long seed) { seed_ = seed; }
    // Seeds from the clock in milliseconds.
    void random();
    long long nextLong();
    // nextLong() mod 32767, so 0 to 32766.
    int nextInt();
    // |nextLong()| mod n, 0 to n - 1; 0 for n of 0.
    int nextInt(int n);
    long long seed() const { return seed_; }

private:
    long long seed_ = 0;
};
