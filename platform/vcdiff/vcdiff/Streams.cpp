/*
 * Builds byte and varint reads on the virtual read, so memory and file deltas share one number
 * format.
 */
#include "vcdiff/Streams.h"

namespace vcdiff {

namespace {
constexpr int kMaxVarintBytes = 10;
}

bool DeltaStream::readByte(uint8_t& value) { return read(1, &value); }

bool DeltaStream::readVarint(uint64_t& value) {
    value = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        uint8_t byte = 0;
        // Refuses before the shift could push the value past 63 bits.
        if (!readByte(byte) || value > (UINT64_MAX >> 8)) return false;
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

}  // namespace vcdiff
