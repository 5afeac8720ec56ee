/*
 * The writers store big-endian and return the place behind the last byte, so calls can be chained;
 * the readers take an offset and move nothing. No bounds are checked, so the caller provides the
 * room.
 */
#include "app/util/DataUtil.h"

#include <cstdint>

unsigned char* DataUtil::writeInt(int value, unsigned char* out) {
    const auto bits = static_cast<uint32_t>(value);
    // The shifts are 24, 16, 8 and 0, so 258 is written as 00 00 01 02.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
    return out + 4;
}

unsigned char* DataUtil::writeShort(short value, unsigned char* out) {
    const auto bits = static_cast<uint16_t>(value);
    out[0] = static_cast<unsigned char>(bits >> 8);
    out[1] = static_cast<unsigned char>(bits);
    return out + 2;
}

unsigned char* DataUtil::writeByte(char value, unsigned char* out) {
    out[0] = static_cast<unsigned char>(value);
    return out + 1;
}

int DataUtil::readInt(const unsigned char* bytes, int offset) {
    const unsigned char* at = bytes + offset;
    // Widened to unsigned first, so a top byte of 0x80 or more does not overflow int when shifted.
    return static_cast<int>((uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3]);
}

short DataUtil::readShort(const unsigned char* bytes, int offset) {
    return static_cast<short>((bytes[offset] << 8) | bytes[offset + 1]);
}

void DataUtil::dataToMap(std::map<std::string, std::string>& out, int count, const char* const* keys,
                         const char* const* values) {
    out.clear();
    // Null keys are skipped, a null value becomes empty text, and of equal keys the last wins.
    for (int i = 0; i < count; ++i)
        if (keys[i] != nullptr) out[keys[i]] = values[i] == nullptr ? "" : values[i];
}
