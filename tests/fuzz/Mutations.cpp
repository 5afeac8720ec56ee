/*
 * Turns a seed input into a damaged copy, with all randomness drawn from one 64-bit state. mutate
 * picks the steps, and the helpers edit the same vector in place, so a later step works on what an
 * earlier one left. Adding, removing or reordering a draw changes the mutants that follow for a
 * given seed.
 */
#include "fuzz/Mutations.h"

#include <algorithm>
#include <array>

namespace readerfuzz {

namespace {

// A mutant never grows past this, so a repeated run cannot make the pass slow.
constexpr size_t kMaxMutantBytes = 1u << 16;
constexpr int kMostSteps = 3;

}  // namespace

// SplitMix64: small, fast and the same everywhere, unlike the standard distributions.
uint64_t Mutator::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Bound 0 is answered first because a modulo by zero is undefined; it also leaves the state where
// it was.
uint64_t Mutator::below(uint64_t bound) { return bound == 0 ? 0 : next() % bound; }

Bytes Mutator::mutate(const Bytes& seed) {
    Bytes bytes = seed;
    const int steps = 1 + static_cast<int>(below(kMostSteps));
    for (int i = 0; i < steps; ++i) {
        // Draws 0 to 6, and 6 lands in the default case. After a cut to nothing, most helpers
        // leave the input as it is, but insertRun can fill it again.
        switch (below(7)) {
            case 0:
                flipBit(bytes);
                break;
            case 1:
                setByte(bytes);
                break;
            case 2:
                cut(bytes);
                break;
            case 3:
                repeatRun(bytes);
                break;
            case 4:
                deleteRun(bytes);
                break;
            case 5:
                insertRun(bytes);
                break;
            default:
                extremeField(bytes);
                break;
        }
    }
    if (bytes.size() > kMaxMutantBytes) bytes.resize(kMaxMutantBytes);
    return bytes;
}

void Mutator::flipBit(Bytes& bytes) {
    if (bytes.empty()) return;
    // The right side of an assignment is evaluated first, so the bit is drawn before the index.
    bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
}

void Mutator::setByte(Bytes& bytes) {
    if (bytes.empty()) return;
    bytes[below(bytes.size())] = static_cast<uint8_t>(next());
}

// The + 1 lets the full length be drawn too, which leaves the input whole; 0 empties it.
void Mutator::cut(Bytes& bytes) { bytes.resize(below(bytes.size() + 1)); }

void Mutator::repeatRun(Bytes& bytes) {
    if (bytes.empty()) return;
    const size_t start = below(bytes.size());
    const size_t length = 1 + below(std::min<size_t>(bytes.size() - start, 64));
    const size_t times = 1 + below(8);
    // Copied out first, because a vector must not insert a range of itself. With "abc", start 1,
    // length 1 and times 2, the result is "abbbc". A step adds at most 64 * 8 = 512 bytes.
    const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
    for (size_t i = 0; i < times; ++i)
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(start), run.begin(), run.end());
}

void Mutator::deleteRun(Bytes& bytes) {
    if (bytes.empty()) return;
    const size_t start = below(bytes.size());
    const size_t length = 1 + below(std::min<size_t>(bytes.size() - start, 32));
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
}

void Mutator::insertRun(Bytes& bytes) {
    // A position equal to the size appends, so this also works on empty input.
    const size_t at = below(bytes.size() + 1);
    const size_t length = 1 + below(16);
    Bytes run(length);
    for (auto& byte : run) byte = static_cast<uint8_t>(next());
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
}

void Mutator::extremeField(Bytes& bytes) {
    static constexpr std::array<size_t, 4> kWidths{1, 2, 4, 8};
    const size_t width = kWidths[below(kWidths.size())];
    if (bytes.size() < width) return;
    // Keeps the whole field inside the input: with 10 bytes and width 4 the start is 0 to 6, and
    // the last field covers bytes 6 to 9.
    const size_t at = below(bytes.size() - width + 1);
    const uint64_t kind = below(4);
    for (size_t i = 0; i < width; ++i) {
        uint8_t value = 0;
        if (kind == 0) value = 0xFF;                  // all ones: -1, or the largest unsigned
        // The first byte is the high one, so the extremes hold for big-endian fields. Read as
        // little-endian, 80 00 00 00 is 128.
        if (kind == 1) value = i == 0 ? 0x80 : 0x00;  // the sign bit alone: the most negative
        if (kind == 2) value = i == 0 ? 0x7F : 0xFF;  // the largest positive
        bytes[at + i] = value;                        // kind 3: zero
    }
}

}  // namespace readerfuzz
