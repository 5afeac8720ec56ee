/*
 * Writes length-prefixed frames and rebuilds bodies from a byte stream. The caller loops: wanted()
 * sizes the read, put() fills the prefix or body, and takeFrame() must empty the finished body
 * before put() accepts more.
 */
#include "net/FrameCodec.h"

#include <algorithm>

std::vector<std::uint8_t> FrameCodec::encode(std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> frame(kLengthSize + body.size());
    const auto length = static_cast<std::uint32_t>(body.size());
    // Most significant byte first: a 300-byte body gets the prefix 0, 0, 1, 44.
    for (std::size_t i = 0; i < kLengthSize; ++i) frame[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    std::copy(body.begin(), body.end(), frame.begin() + kLengthSize);
    return frame;
}

std::size_t FrameCodec::wanted() const {
    if (invalid_ || frame_) return 0;
    return inBody_ ? body_.size() - bodyCount_ : kLengthSize - lengthCount_;
}

std::size_t FrameCodec::put(std::span<const std::uint8_t> bytes) {
    std::size_t take = std::min(wanted(), bytes.size());
    if (take == 0) return 0;
    if (inBody_) {
        std::copy_n(bytes.begin(), take, body_.begin() + static_cast<std::ptrdiff_t>(bodyCount_));
        bodyCount_ += take;
        if (bodyCount_ == body_.size()) {
            frame_ = std::move(body_);
            // Moving leaves the vector's contents unspecified.
            body_.clear();
            bodyCount_ = 0;
            inBody_ = false;
        }
        return take;
    }
    std::copy_n(bytes.begin(), take, lengthBytes_ + lengthCount_);
    lengthCount_ += take;
    if (lengthCount_ == kLengthSize) finishLength();
    return take;
}

void FrameCodec::finishLength() {
    lengthCount_ = 0;
    std::uint32_t bits = 0;
    for (std::uint8_t byte : lengthBytes_) bits = (bits << 8) | byte;
    // The signed reading turns four 255 bytes into -1, which the range check refuses before
    // allocating.
    const auto length = static_cast<std::int32_t>(bits);
    if (length < 0 || length > kMaxBodyLength) {
        invalid_ = true;
        invalidLength_ = length;
        return;
    }
    if (length == 0) return;  // an empty frame carries nothing and is skipped
    body_.assign(static_cast<std::size_t>(length), 0);
    bodyCount_ = 0;
    inBody_ = true;
}

std::optional<std::vector<std::uint8_t>> FrameCodec::takeFrame() {
    std::optional<std::vector<std::uint8_t>> out = std::move(frame_);
    // A moved-from optional still holds a value, so without this reset wanted() would stay 0.
    frame_.reset();
    return out;
}

// Also discards a completed frame not yet taken.
void FrameCodec::reset() { *this = FrameCodec(); }
