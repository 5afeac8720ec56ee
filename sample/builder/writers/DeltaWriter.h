#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A tiny VCDIFF writer for tests: windows of explicit instructions, each written with the default code table's
// single-instruction codes (sizes always given in the instruction section) and self-addressed copies, unless the
// test supplies raw sections itself.
namespace deltawriter {

using Bytes = std::vector<uint8_t>;

inline void putVarint(Bytes& out, uint64_t value) {
    uint8_t groups[10];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
    }
}

inline uint32_t adler(const Bytes& bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

enum class ChecksumForm { None, BigEndian, Varint };

struct Window {
    uint8_t segmentKind = 0;  // 0 none, 1 source, 2 target
    uint64_t segmentSize = 0;
    uint64_t segmentPosition = 0;
    uint64_t targetSize = 0;
    Bytes data;
    Bytes instructions;
    Bytes addresses;
    ChecksumForm checksum = ChecksumForm::None;
    uint32_t checksumValue = 0;

    // Single-instruction codes of the default table: 1 = ADD with size, 2 = RUN with size, 19 = COPY mode 0 with size.
    Window& add(const std::string& bytes) {
        instructions.push_back(1);
        putVarint(instructions, bytes.size());
        data.insert(data.end(), bytes.begin(), bytes.end());
        targetSize += bytes.size();
        return *this;
    }
    Window& run(uint8_t byte, uint64_t size) {
        instructions.push_back(0);
        putVarint(instructions, size);
        data.push_back(byte);
        targetSize += size;
        return *this;
    }
    Window& copy(uint64_t address, uint64_t size) {
        instructions.push_back(19);
        putVarint(instructions, size);
        putVarint(addresses, address);
        targetSize += size;
        return *this;
    }
};

inline Bytes header(uint8_t indicator = 0, const Bytes& applicationHeader = {}) {
    Bytes out{0xD6, 0xC3, 0xC4, 0x00, indicator};
    if (indicator & 0x04) {
        putVarint(out, applicationHeader.size());
        out.insert(out.end(), applicationHeader.begin(), applicationHeader.end());
    }
    return out;
}

inline void appendWindow(Bytes& out, const Window& window) {
    uint8_t indicator = window.segmentKind;
    if (window.checksum != ChecksumForm::None) indicator |= 0x04;
    out.push_back(indicator);
    if (window.segmentKind != 0) {
        putVarint(out, window.segmentSize);
        putVarint(out, window.segmentPosition);
    }
    Bytes body;
    putVarint(body, window.targetSize);
    body.push_back(0);
    putVarint(body, window.data.size());
    putVarint(body, window.instructions.size());
    putVarint(body, window.addresses.size());
    if (window.checksum == ChecksumForm::BigEndian)
        for (int shift = 24; shift >= 0; shift -= 8)
            body.push_back(static_cast<uint8_t>(window.checksumValue >> shift));
    if (window.checksum == ChecksumForm::Varint) putVarint(body, window.checksumValue);
    body.insert(body.end(), window.data.begin(), window.data.end());
    body.insert(body.end(), window.instructions.begin(), window.instructions.end());
    body.insert(body.end(), window.addresses.begin(), window.addresses.end());
    putVarint(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
}

inline Bytes delta(const std::vector<Window>& windows, uint8_t headerIndicator = 0,
                   const Bytes& applicationHeader = {}) {
    Bytes out = header(headerIndicator, applicationHeader);
    for (const auto& window : windows) appendWindow(out, window);
    return out;
}

// One window of target bytes against a source segment that starts at the same place: copies where bytes agree,
// adds where they differ, with a big-endian checksum. Enough to exercise large files; not a real encoder.
inline Window alignedWindow(const uint8_t* segment, size_t segmentSize, uint64_t segmentPosition, const uint8_t* target,
                            size_t targetSize) {
    Window window;
    if (segmentSize > 0) {
        window.segmentKind = 1;
        window.segmentPosition = segmentPosition;
        window.segmentSize = segmentSize;
    }
    const auto agree = [&](size_t at, size_t n) {
        return at + n <= segmentSize && at + n <= targetSize && std::equal(segment + at, segment + at + n, target + at);
    };
    size_t i = 0;
    while (i < targetSize) {
        size_t j = i;
        while (j < targetSize && j < segmentSize && segment[j] == target[j]) ++j;
        if (j - i >= 4) {
            window.copy(i, j - i);
            i = j;
            continue;
        }
        size_t k = i + 1;
        while (k < targetSize && !agree(k, 4)) ++k;
        window.add(std::string(target + i, target + k));
        i = k;
    }
    window.checksum = ChecksumForm::BigEndian;
    window.checksumValue = adler(Bytes(target, target + targetSize));
    return window;
}

// A delta of source into target in windows of windowSize target bytes.
inline Bytes encodeAligned(const Bytes& source, const Bytes& target, size_t windowSize) {
    Bytes out = header();
    for (size_t start = 0; start < target.size(); start += windowSize) {
        const size_t end = std::min(target.size(), start + windowSize);
        const size_t segmentEnd = std::min(source.size(), end);
        const size_t segmentSize = start < segmentEnd ? segmentEnd - start : 0;
        const uint8_t* segment = segmentSize > 0 ? source.data() + start : nullptr;
        appendWindow(out, alignedWindow(segment, segmentSize, start, target.data() + start, end - start));
    }
    return out;
}

}  // namespace deltawriter
