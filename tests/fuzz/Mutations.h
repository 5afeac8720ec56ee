#pragma once

#include <cstdint>
#include <vector>

namespace readerfuzz {

using Bytes = std::vector<uint8_t>;

// Deterministic damage to good inputs, for the seeded pass: the same seed gives the same inputs on every machine.
// Each mutant applies one to three of: a bit flip, a random byte, a cut at a random length, a repeated run, a
// deleted run, an inserted run, and a 1-, 2-, 4- or 8-byte field set to an extreme (all ones, the sign bit, the
// largest positive value, zero), which is how a length or count field turns absurd.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : state_(seed) {}

    Bytes mutate(const Bytes& seed);
    // A number in [0, bound); bound 0 gives 0.
    uint64_t below(uint64_t bound);

private:
    uint64_t next();
    void flipBit(Bytes& bytes);
    void setByte(Bytes& bytes);
    void cut(Bytes& bytes);
    void repeatRun(Bytes& bytes);
    void deleteRun(Bytes& bytes);
    void insertRun(Bytes& bytes);
    void extremeField(Bytes& bytes);

    uint64_t state_;
};

}  // namespace readerfuzz
