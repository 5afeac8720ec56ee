#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcdiff {

// The outcome of one decode: ok, or the reason it failed.
struct Status {
    bool ok = true;
    std::string message;
    static Status failure(std::string why) { return {false, std::move(why)}; }
};

// The largest source segment or target window accepted; a delta asking for more is refused rather than attempted.
inline constexpr uint64_t kMaxWindowBytes = 256u << 20;

// Decodes a delta in the RFC 3284 format against a source into a target: the default code table with its address
// caches, source and target segments and overlapping copies. Two extensions that common encoders write are read:
// header indicator bit 0x04 announces an application header (a length, then bytes that are skipped), and window
// indicator bit 0x04 an Adler-32 of the target window after the three section lengths, which is verified.
// Secondary compression and custom code tables are refused.
//
// Memory is bounded by one window (its sections, source segment and target), not by the files: the delta is read
// window by window, source segments are read from the source file as needed, target segments from the output
// written so far. The output is written under a temporary name and renamed into place only when the whole delta
// decoded, so a failure leaves no output and an existing target untouched.
Status decodeFile(const std::string& sourcePath, const std::string& deltaPath, const std::string& targetPath);

// The same on bytes in memory (the target is replaced).
Status decode(std::span<const uint8_t> source, std::span<const uint8_t> delta, std::vector<uint8_t>& target);

// The Adler-32 of bytes, starting from adler (1 for a fresh sum).
uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

}  // namespace vcdiff
