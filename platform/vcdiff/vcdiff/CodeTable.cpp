/*
 * Generates the 256 entries that translate an instruction byte into one or two instructions. The
 * loops must keep their order, because an entry's position is the byte value that selects it.
 */
#include "vcdiff/CodeTable.h"

#include <cstddef>

namespace vcdiff {

namespace {

constexpr uint8_t kModes = 9;
constexpr uint8_t kNearAndHereModes = 6;

std::array<Code, 256> buildDefaultTable() {
    std::array<Code, 256> table{};
    std::size_t i = 0;
    table[i++] = {{InstructionType::Run, 0, 0}, {}};
    for (uint8_t size = 0; size <= 17; ++size) table[i++] = {{InstructionType::Add, size, 0}, {}};
    // Each mode takes 16 entries, so copies fill 19 to 162.
    for (uint8_t mode = 0; mode < kModes; ++mode) {
        table[i++] = {{InstructionType::Copy, 0, mode}, {}};
        for (uint8_t size = 4; size <= 18; ++size) table[i++] = {{InstructionType::Copy, size, mode}, {}};
    }
    // 6 * 4 * 3 = 72 entries, up to 234; the next loops add 12 and 9, ending exactly at 255.
    for (uint8_t mode = 0; mode < kNearAndHereModes; ++mode)
        for (uint8_t add = 1; add <= 4; ++add)
            for (uint8_t copy = 4; copy <= 6; ++copy)
                table[i++] = {{InstructionType::Add, add, 0}, {InstructionType::Copy, copy, mode}};
    for (uint8_t mode = kNearAndHereModes; mode < kModes; ++mode)
        for (uint8_t add = 1; add <= 4; ++add)
            table[i++] = {{InstructionType::Add, add, 0}, {InstructionType::Copy, 4, mode}};
    for (uint8_t mode = 0; mode < kModes; ++mode)
        table[i++] = {{InstructionType::Copy, 4, mode}, {InstructionType::Add, 1, 0}};
    return table;
}

}  // namespace

const std::array<Code, 256>& defaultCodeTable() {
    // Built once on first use; later calls share the same table.
    static const std::array<Code, 256> table = buildDefaultTable();
    return table;
}

}  // namespace vcdiff
