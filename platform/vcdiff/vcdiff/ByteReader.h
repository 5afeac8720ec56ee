/*
 * Reads bytes, varints and sub-spans from a span it does not own, moving one shared cursor
 * forward. A read that would pass the end returns false, and the cursor stays within the span.
 */
#pragma once

#include <cstdint>
#include <span>

namespace vcdiff {

// A bounded cursor over one section of a window.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool readByte(uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = bytes_[at_++];
        return true;
    }
    // A big-endian base-128 integer of at most 63 bits.
    bool readVarint(uint64_t& value) {
        value = 0;
        for (int i = 0; i < 10; ++i) {
            uint8_t byte = 0;
            if (!readByte(byte)) return false;
            // Tested before the shift so that no high bits are lost. The bytes 0x81 0x00 give (1
            // << 7) | 0 = 128.
            if (value > (UINT64_MAX >> 8)) return false;
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }
    bool take(size_t n, std::span<const uint8_t>& out) {
        // Subtracting avoids the overflow that at_ + n could have.
        if (n > bytes_.size() - at_) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }
    size_t remaining() const { return bytes_.size() - at_; }
    size_t position() const { return at_; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace vcdiff
