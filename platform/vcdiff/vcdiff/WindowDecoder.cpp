/*
 * Executes the instructions of one window, filling the target span from front to back. run looks
 * up each instruction byte in the code table and passes its one or two instructions to execute,
 * which draws on three cursors, one for each section, that advance independently. written_ is the
 * shared write position, and the address cache depends on every earlier copy in the window, so
 * instructions must run strictly in order.
 */
#include "vcdiff/WindowDecoder.h"

#include <algorithm>
#include <cstring>

#include "vcdiff/ByteReader.h"

namespace vcdiff {

Status WindowDecoder::run(const WindowSections& sections, std::span<uint8_t> target) {
    cache_.reset();
    written_ = 0;
    ByteReader instructions(sections.instructions);
    ByteReader data(sections.data);
    ByteReader addresses(sections.addresses);
    const auto& table = defaultCodeTable();
    while (instructions.remaining() > 0) {
        uint8_t index = 0;
        // Cannot fail, since the loop condition has just seen a byte.
        instructions.readByte(index);
        for (const Instruction& instruction : {table[index].first, table[index].second}) {
            if (instruction.type == InstructionType::Noop) continue;
            Status status = execute(instruction, instructions, data, addresses, sections, target);
            if (!status.ok) return status;
        }
    }
    if (written_ != target.size()) return Status::failure("a window's instructions end before its target is full");
    if (data.remaining() != 0 || addresses.remaining() != 0)
        return Status::failure("a window's data or addresses are longer than its instructions use");
    return {};
}

Status WindowDecoder::execute(const Instruction& instruction, ByteReader& instructions, ByteReader& data,
                              ByteReader& addresses, const WindowSections& sections, std::span<uint8_t> target) {
    uint64_t size = instruction.size;
    if (size == 0 && !instructions.readVarint(size)) return Status::failure("an instruction's size is cut short");
    // written_ does not exceed target.size(), so the subtraction cannot wrap, and passing this
    // test keeps that true.
    if (size > target.size() - written_) return Status::failure("an instruction writes past its target window");
    if (instruction.type == InstructionType::Add) {
        std::span<const uint8_t> bytes;
        if (!data.take(size, bytes)) return Status::failure("an add runs past the data section");
        // Empty runs write nothing (an empty target has no buffer to hand to memcpy or memset).
        if (!bytes.empty()) std::memcpy(target.data() + written_, bytes.data(), bytes.size());
        written_ += bytes.size();
    } else if (instruction.type == InstructionType::Run) {
        uint8_t byte = 0;
        if (!data.readByte(byte)) return Status::failure("a run runs past the data section");
        if (size > 0) std::memset(target.data() + written_, byte, size);
        written_ += size;
    } else {
        // Addresses count through the segment first and then the target window. With a segment of
        // 100 bytes and 20 written, here is 120, and address 105 means target byte 5.
        const uint64_t here = sections.segment.size() + written_;
        uint64_t address = 0;
        if (!cache_.decode(here, instruction.mode, addresses, address))
            return Status::failure("a copy address is cut short or lies ahead of the copy");
        copy(address, size, sections.segment, target);
    }
    return {};
}

void WindowDecoder::copy(uint64_t address, uint64_t size, std::span<const uint8_t> segment, std::span<uint8_t> target) {
    if (size == 0) return;
    if (address < segment.size()) {
        const auto n = static_cast<size_t>(std::min<uint64_t>(size, segment.size() - address));
        std::memcpy(target.data() + written_, segment.data() + address, n);
        written_ += n;
        size -= n;
        // A copy that crosses the segment's end continues at the first target byte.
        address = segment.size();
    }
    // From the target window itself: when it overlaps what it writes, the bytes between the address and the write
    // position repeat, so they are copied in runs that never overlap.
    const size_t from = static_cast<size_t>(address - segment.size());
    // The address lies before here, so from is below written_ and each pass makes progress. With
    // from 7, written_ 10 and size 10, the passes copy 3, 6 and 1 bytes, as the repeated stretch
    // doubles.
    while (size > 0) {
        const auto n = static_cast<size_t>(std::min<uint64_t>(size, written_ - from));
        std::memcpy(target.data() + written_, target.data() + from, n);
        written_ += n;
        size -= n;
    }
}

}  // namespace vcdiff
