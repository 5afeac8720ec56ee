#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The layout of a packed archive, shared by its reader and by the tool that packs it. An index holds a count, the
// pack files' extension, then per file its offset (64 bits), size (32 bits) and name, all big-endian with 16-bit
// counted texts. A file lies in the pack "<letter>.<extension>", the letter 'a' + |hash| mod 26 of its name.
namespace archive_format {

inline constexpr int kPackCount = 26;
// Offset, size and the name's count: the least an index entry takes.
inline constexpr int kEntryHeaderBytes = 8 + 4 + 2;

// The string hash of the name over its bytes, wrapping as 32-bit arithmetic does.
inline int32_t nameHash(std::string_view name) {
    uint32_t h = 0;
    for (char c : name) h = 31 * h + static_cast<unsigned char>(c);
    return static_cast<int32_t>(h);
}

// The absolute value of -2147483648 stays negative, so that one hash gives the capital letter I; archives already
// packed rely on it.
inline char packLetter(std::string_view name) {
    const int32_t hash = nameHash(name);
    const int32_t absolute = hash == INT32_MIN ? hash : (hash < 0 ? -hash : hash);
    return static_cast<char>('a' + absolute % kPackCount);
}

inline std::string packFileName(std::string_view name, std::string_view extension) {
    return std::string(1, packLetter(name)) + "." + std::string(extension);
}

}  // namespace archive_format
