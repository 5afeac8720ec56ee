#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small byte builders for format fixtures: big-endian integers and counted strings written by hand.
namespace packbytes {

using Bytes = std::vector<uint8_t>;

inline void putBE(Bytes& out, uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void putString(Bytes& out, const std::string& text) {
    putBE(out, text.size(), 2);
    out.insert(out.end(), text.begin(), text.end());
}

inline std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace packbytes
