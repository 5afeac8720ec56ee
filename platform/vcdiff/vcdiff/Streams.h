#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcdiff {

// Random access to bytes already there: the source file, or the target written so far.
class SegmentSource {
public:
    virtual ~SegmentSource() = default;
    virtual uint64_t size() const = 0;
    // Exactly size bytes at position into out, which has room for them; false on a read error.
    virtual bool read(uint64_t position, uint64_t size, uint8_t* out) = 0;
};

// The decoded target: appended window by window and readable back for target segments.
class TargetStore : public SegmentSource {
public:
    virtual bool append(std::span<const uint8_t> bytes) = 0;
};

// The delta, read front to back.
class DeltaStream {
public:
    virtual ~DeltaStream() = default;
    virtual uint64_t remaining() const = 0;
    // Exactly n bytes into out, which has room for them; false when fewer remain or on a read error.
    virtual bool read(size_t n, uint8_t* out) = 0;
    bool readByte(uint8_t& value);
    bool readVarint(uint64_t& value);
};

}  // namespace vcdiff
