/*
 * The Read functions share one shift loop that builds the value and then moves the caller's
 * pointer, so successive calls read successive fields.
 */
#include "app/util/ByteOrder.h"

#include <cstring>

namespace {

// Reads the value most significant byte first, whatever the byte order of the device.
template <class T>
T readBigEndian(unsigned char** cursor) {
    uint64_t value = 0;
    for (unsigned i = 0; i < sizeof(T); ++i) value = (value << 8) | (*cursor)[i];
    *cursor += sizeof(T);
    // The narrowing restores the sign: the bytes FF FE read as a short give -2.
    return static_cast<T>(value);
}

}  // namespace

void ByteMatching(unsigned char** cursor, unsigned char* out, int n) {
    // out must not overlap the source, which is still being read while out is written.
    for (int i = 0; i < n; ++i) out[i] = (*cursor)[n - 1 - i];
    *cursor += n;
}

uint8_t ReadByte(unsigned char** cursor) { return readBigEndian<uint8_t>(cursor); }
int16_t ReadShort(unsigned char** cursor) { return readBigEndian<int16_t>(cursor); }
int32_t ReadInt(unsigned char** cursor) { return readBigEndian<int32_t>(cursor); }
int64_t ReadLong(unsigned char** cursor) { return readBigEndian<int64_t>(cursor); }
