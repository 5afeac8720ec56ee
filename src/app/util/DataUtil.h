#pragma once

#include <map>
#include <string>

// Big-endian writers and readers on plain byte arrays (the frame length of the game connection), flag words and a
// string map builder.
class DataUtil {
public:
    // Each writer returns the position after what it wrote.
    static unsigned char* writeInt(int value, unsigned char* out);
    static unsigned char* writeShort(short value, unsigned char* out);
    static unsigned char* writeByte(char value, unsigned char* out);
    static int readInt(const unsigned char* bytes, int offset);
    static short readShort(const unsigned char* bytes, int offset);

    static bool getFlag(int flags, int bits) { return (flags & bits) == bits; }
    // With on false the bits are cleared.
    static void setFlag(int& flags, int bits, bool on) { flags = on ? (flags | bits) : (flags & ~bits); }
    // Clears out, then maps each non-null key to its value (the empty string for a null value).
    static void dataToMap(std::map<std::string, std::string>& out, int count, const char* const* keys,
                          const char* const* values);
};
