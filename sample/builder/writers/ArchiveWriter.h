#pragma once

#include <string>
#include <utility>
#include <vector>

#include "writers/Bytes.h"

// Writes index files by hand: a count, the big files' extension, then offset, size and name per entry.
struct IndexEntry {
    int64_t offset;
    int32_t size;
    std::string name;
};

inline packbytes::Bytes indexBytes(int32_t count, const std::string& extension,
                                   const std::vector<IndexEntry>& entries) {
    packbytes::Bytes out;
    packbytes::putBE(out, static_cast<uint32_t>(count), 4);
    packbytes::putString(out, extension);
    for (const auto& entry : entries) {
        packbytes::putBE(out, static_cast<uint64_t>(entry.offset), 8);
        packbytes::putBE(out, static_cast<uint32_t>(entry.size), 4);
        packbytes::putString(out, entry.name);
    }
    return out;
}
