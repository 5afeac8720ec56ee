#include "app/util/DesRounds.h"

#include <algorithm>

namespace {

constexpr int kRounds = 16;

constexpr uint8_t kInitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                             62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                             57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                             61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kFinalPermutation[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                           38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                           36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                           34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr uint8_t kPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                      2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint8_t kKeyPermutation1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                          35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                          46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kKeyPermutation2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kShifts[kRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                        {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                        {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                        {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                       {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                        {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                        {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                        {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                       {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                        {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                        {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                        {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                       {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                        {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                        {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                        {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                       {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                        {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                        {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                        {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                       {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                        {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                        {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                        {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                       {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                        {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                        {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                        {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                       {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                        {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                        {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                        {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// out[i] = in[table[i] - 1]; the tables are 1-based.
template <size_t N, size_t M>
std::array<bool, N> transform(const std::array<bool, M>& in, const uint8_t (&table)[N]) {
    std::array<bool, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = in[table[i] - 1u];
    return out;
}

template <size_t N>
void rotateLeft(bool* bits, int shift) {
    std::array<bool, N> copy{};
    for (size_t i = 0; i < N; ++i) copy[i] = bits[(i + static_cast<size_t>(shift)) % N];
    for (size_t i = 0; i < N; ++i) bits[i] = copy[i];
}

}  // namespace

DesRounds::Bits64 DesRounds::toBits(const Block& bytes) const {
    Bits64 bits{};
    for (int i = 0; i < 64; ++i) {
        const int bit = variant_.lowBitFirst ? i % 8 : 7 - i % 8;
        bits[static_cast<size_t>(i)] = ((bytes[static_cast<size_t>(i / 8)] >> bit) & 1) != 0;
    }
    return bits;
}

DesRounds::Block DesRounds::toBytes(const Bits64& bits) const {
    Block bytes{};
    for (int i = 0; i < 64; ++i) {
        const int bit = variant_.lowBitFirst ? i % 8 : 7 - i % 8;
        if (bits[static_cast<size_t>(i)]) bytes[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << bit);
    }
    return bytes;
}

void DesRounds::setKey(const Block& key) {
    auto selected = transform(toBits(key), kKeyPermutation1);
    for (int round = 0; round < kRounds; ++round) {
        rotateLeft<28>(selected.data(), kShifts[round]);
        rotateLeft<28>(selected.data() + 28, kShifts[round]);
        roundKeys_[static_cast<size_t>(round)] = transform(selected, kKeyPermutation2);
    }
}

DesRounds::Bits32 DesRounds::f(const Bits32& half, const Bits48& roundKey) const {
    Bits48 expanded = transform(half, kExpansion);
    for (size_t i = 0; i < 48; ++i) expanded[i] = expanded[i] != roundKey[i];
    Bits32 substituted{};
    for (size_t box = 0; box < 8; ++box) {
        const bool* b = expanded.data() + 6 * box;
        const int row = 2 * b[0] + b[5];
        const int column = 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4];
        const uint8_t value = kSBoxes[box][row][column];
        for (size_t k = 0; k < 4; ++k) {
            const size_t bit = variant_.sBoxLowBitFirst ? k : 3 - k;
            substituted[4 * box + k] = ((value >> bit) & 1) != 0;
        }
    }
    return transform(substituted, kPermutation);
}

DesRounds::Block DesRounds::run(const Block& in, bool decrypt) const {
    const Bits64 permuted = transform(toBits(in), kInitialPermutation);
    Bits32 left{};
    Bits32 right{};
    std::copy(permuted.begin(), permuted.begin() + 32, left.begin());
    std::copy(permuted.begin() + 32, permuted.end(), right.begin());
    // Without the exchange after the last round, deciphering runs the rounds on the exchanged halves (f on L).
    const bool unswapped = !variant_.swapAfterLastRound;
    if (unswapped && decrypt) std::swap(left, right);
    for (int i = 0; i < kRounds; ++i) {
        const auto& key = roundKeys_[static_cast<size_t>(decrypt ? kRounds - 1 - i : i)];
        const Bits32 mixed = f(right, key);
        Bits32 next{};
        for (size_t k = 0; k < 32; ++k) next[k] = mixed[k] != left[k];
        left = right;
        right = next;
    }
    if (unswapped && !decrypt) std::swap(left, right);
    Bits64 joined{};
    std::copy(right.begin(), right.end(), joined.begin());
    std::copy(left.begin(), left.end(), joined.begin() + 32);
    return toBytes(transform(joined, kFinalPermutation));
}
