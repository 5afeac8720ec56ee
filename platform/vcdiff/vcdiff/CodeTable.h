#pragma once

#include <array>
#include <cstdint>

namespace vcdiff {

enum class InstructionType : uint8_t { Noop = 0, Add = 1, Run = 2, Copy = 3 };

struct Instruction {
    InstructionType type = InstructionType::Noop;
    uint8_t size = 0;  // 0: the size follows in the instruction section
    uint8_t mode = 0;  // address mode of a copy
};

// One code is up to two instructions.
struct Code {
    Instruction first;
    Instruction second;
};

// The default code table of the format, built from its generating rules.
const std::array<Code, 256>& defaultCodeTable();

}  // namespace vcdiff
