#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "vcdiff/AddressCache.h"
#include "vcdiff/CodeTable.h"
#include "vcdiff/Decoder.h"

namespace vcdiff {

// The three sections of one window and what they build on.
struct WindowSections {
    std::span<const uint8_t> data;
    std::span<const uint8_t> instructions;
    std::span<const uint8_t> addresses;
    std::span<const uint8_t> segment;  // the source or target segment, empty when the window has none
};

// Runs one window's instructions into a target window of the announced length.
class WindowDecoder {
public:
    Status run(const WindowSections& sections, std::span<uint8_t> target);

private:
    Status execute(const Instruction& instruction, class ByteReader& instructions, class ByteReader& data,
                   class ByteReader& addresses, const WindowSections& sections, std::span<uint8_t> target);
    void copy(uint64_t address, uint64_t size, std::span<const uint8_t> segment, std::span<uint8_t> target);

    AddressCache cache_;
    size_t written_ = 0;
};

}  // namespace vcdiff
