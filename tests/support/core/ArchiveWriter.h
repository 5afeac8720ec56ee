#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/core/Bytes.h"

// Writes index files by hand: a count, the big files' extension, then offset, size and name per entry.
struct IndexEntry {
    int64_t offset;
    int32_t size;
    std::string name;
};

inline testbytes::Bytes indexBytes(int32_t count, const std::string& extension,
                                   const std::vector<IndexEntry>& entries) {
    testbytes::Bytes out;
    testbytes::putBE(out, static_cast<uint32_t>(count), 4);
    testbytes::putString(out, extension);
    for (const auto& entry : entries) {
        testbytes::putBE(out, static_cast<uint64_t>(entry.offset), 8);
        testbytes::putBE(out, static_cast<uint32_t>(entry.size), 4);
        testbytes::putString(out, entry.name);
    }
    return out;
}
