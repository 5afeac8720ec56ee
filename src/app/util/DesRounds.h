#pragma once

#include <array>
#include <cstdint>

// The rounds of the DES family on blocks of one bit per element, with the published tables. Three choices of bit
// handling decide whether the output is the published cipher's or the native one's, which deliberately differs.
struct DesVariant {
    bool lowBitFirst;      // bit i of a block is bit (i mod 8) of byte (i div 8), counted from the low bit
    bool sBoxLowBitFirst;  // each S-box's 4-bit output is written low bit first
    bool swapAfterLastRound;
};

class DesRounds {
public:
    using Block = std::array<uint8_t, 8>;

    explicit DesRounds(const DesVariant& variant) : variant_(variant) {}
    void setKey(const Block& key);
    Block run(const Block& in, bool decrypt) const;

private:
    using Bits64 = std::array<bool, 64>;
    using Bits48 = std::array<bool, 48>;
    using Bits32 = std::array<bool, 32>;

    Bits64 toBits(const Block& bytes) const;
    Block toBytes(const Bits64& bits) const;
    Bits32 f(const Bits32& half, const Bits48& roundKey) const;

    DesVariant variant_;
    std::array<Bits48, 16> roundKeys_{};
};
