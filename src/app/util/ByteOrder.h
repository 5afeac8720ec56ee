#pragma once

#include <cstdint>

// Big-endian primitives on a byte cursor. Each reads at the cursor and advances it by its width; bounds are the
// caller's business (DataBlock checks them before it calls these).

// Copies the n bytes at the cursor into out in reverse order, so a big-endian value lands in little-endian order.
void ByteMatching(unsigned char** cursor, unsigned char* out, int n);
uint8_t ReadByte(unsigned char** cursor);
int16_t ReadShort(unsigned char** cursor);
int32_t ReadInt(unsigned char** cursor);
int64_t ReadLong(unsigned char** cursor);
