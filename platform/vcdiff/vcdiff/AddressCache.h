#pragma once

#include <array>
#include <cstdint>

namespace vcdiff {

class ByteReader;

// The near and same caches of copy addresses, reset at the start of every window.
class AddressCache {
public:
    static constexpr int kNear = 4;
    static constexpr int kSame = 3;
    static constexpr uint8_t kSelfMode = 0;
    static constexpr uint8_t kHereMode = 1;

    void reset();
    // Decodes one address read from the address section; false when the section is short or the address lies at or
    // beyond here.
    bool decode(uint64_t here, uint8_t mode, ByteReader& addresses, uint64_t& address);

private:
    void update(uint64_t address);

    std::array<uint64_t, kNear> near_{};
    std::array<uint64_t, kSame * 256> same_{};
    int nextSlot_ = 0;
};

}  // namespace vcdiff
