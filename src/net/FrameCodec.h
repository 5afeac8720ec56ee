#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The frame of the game connection, the same in both directions: a signed 32-bit big-endian body length (the prefix
// itself not counted), then the body. There is no magic number, version or checksum.
//
// encode() writes one frame; the rest is an incremental reader that takes bytes as they arrive, in chunks of any
// size, and gives complete bodies in order. It asks for no more than the prefix or body under way needs (wanted()), so
// a caller that feeds only wanted() bytes completes at most one frame per feed. An empty frame is skipped. A length
// below 0 or above kMaxBodyLength is never allocated: the reader turns invalid and stays so until reset(), and the
// connection is to be treated as lost, since nothing after such a prefix can be framed.
class FrameCodec {
public:
    static constexpr std::size_t kLengthSize = 4;
    // The largest body accepted: far above the largest reply of the game, far below what a device can allocate.
    static constexpr std::int32_t kMaxBodyLength = 4 * 1024 * 1024;

    static std::vector<std::uint8_t> encode(std::span<const std::uint8_t> body);

    // Bytes wanted to finish the length prefix or the body under way; 0 while a frame waits or when invalid.
    std::size_t wanted() const;
    // Takes at most wanted() of the bytes and returns how many it took.
    std::size_t put(std::span<const std::uint8_t> bytes);
    // The completed body, once.
    std::optional<std::vector<std::uint8_t>> takeFrame();
    bool hasFrame() const { return frame_.has_value(); }
    bool invalid() const { return invalid_; }
    // The refused length, for the log line.
    std::int32_t invalidLength() const { return invalidLength_; }
    // Forgets a half-received prefix or body and an invalid state.
    void reset();

private:
    void finishLength();

    std::uint8_t lengthBytes_[kLengthSize] = {};
    std::size_t lengthCount_ = 0;
    bool inBody_ = false;
    std::vector<std::uint8_t> body_;
    std::size_t bodyCount_ = 0;
    std::optional<std::vector<std::uint8_t>> frame_;
    bool invalid_ = false;
    std::int32_t invalidLength_ = 0;
};
