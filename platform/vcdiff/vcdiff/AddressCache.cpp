/*
 * Turns the mode and bytes of a copy instruction into an absolute address and records it, so
 * encoder and decoder caches must see the same addresses in the same order.
 */
#include "vcdiff/AddressCache.h"

#include "vcdiff/ByteReader.h"

namespace vcdiff {

void AddressCache::reset() {
    near_.fill(0);
    same_.fill(0);
    nextSlot_ = 0;
}

void AddressCache::update(uint64_t address) {
    near_[static_cast<size_t>(nextSlot_)] = address;
    nextSlot_ = (nextSlot_ + 1) % kNear;
    // Address 600 goes to slot 600, which decode reaches with mode 8 and byte 88, as 2 * 256 + 88
    // = 600.
    same_[address % same_.size()] = address;
}

bool AddressCache::decode(uint64_t here, uint8_t mode, ByteReader& addresses, uint64_t& address) {
    uint64_t value = 0;
    if (mode >= kHereMode + 1 + kNear) {
        uint8_t byte = 0;
        if (!addresses.readByte(byte)) return false;
        address = same_[static_cast<size_t>(mode - (kHereMode + 1 + kNear)) * 256 + byte];
    } else {
        if (!addresses.readVarint(value)) return false;
        if (mode == kSelfMode)
            address = value;
        else if (mode == kHereMode)
            address = here - value;
        else
            address = near_[mode - (kHereMode + 1)] + value;
        // Rejects a distance larger than here, for which the unsigned subtraction above has
        // wrapped around.
        if (mode == kHereMode && value > here) return false;
    }
    if (address >= here) return false;
    update(address);
    return true;
}

}  // namespace vcdiff
