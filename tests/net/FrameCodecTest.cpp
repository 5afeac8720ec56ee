/*
 * Checks the framing of the byte stream: a four-byte big-endian length, then the body. A reader
 * calls put(), which consumes at most the piece under way and returns how much it took, then
 * takeFrame() to collect a finished body before offering more. An invalid length stops the codec
 * until reset().
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "net/FrameCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds the stream in chunks of `chunk` bytes and collects the bodies; stops at an invalid length.
std::vector<Bytes> feed(FrameCodec& codec, const Bytes& stream, std::size_t chunk) {
    std::vector<Bytes> bodies;
    std::size_t at = 0;
    // An invalid codec consumes nothing, so without this check the loop would not end.
    while (at < stream.size() && !codec.invalid()) {
        std::size_t end = std::min(stream.size(), at + chunk);
        while (at < end && !codec.invalid()) {
            at += codec.put(std::span(stream).subspan(at, end - at));
            // Asked after each put(), because a finished frame blocks further input until it is
            // taken. An empty frame yields no body here.
            if (auto body = codec.takeFrame()) bodies.push_back(*body);
        }
    }
    return bodies;
}

TEST(NetFrameCodec, EncodesBigEndianLengthThenBody) {
    EXPECT_EQ(FrameCodec::encode(Bytes{0xAA, 0xBB, 0xCC}), (Bytes{0, 0, 0, 3, 0xAA, 0xBB, 0xCC}));
    // A body of 258 bytes has the length bytes 0, 0, 1, 2, which would show a swapped byte order.
    const Bytes longer = FrameCodec::encode(Bytes(0x0102, 7));
    ASSERT_EQ(longer.size(), 4u + 0x0102);
    EXPECT_EQ(Bytes(longer.begin(), longer.begin() + 4), (Bytes{0, 0, 1, 2}));
    EXPECT_EQ(FrameCodec::encode(Bytes{}), (Bytes{0, 0, 0, 0}));
}

TEST(NetFrameCodec, ReadsFramesWhateverTheSplit) {
    // a 2-byte body, an empty frame, a 5-byte body
    const Bytes stream{0, 0, 0, 2, 0x11, 0x22, 0, 0, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    // With chunks of 6, the second read holds the empty frame and half of the next length; with 19
    // the whole stream comes at once.
    for (std::size_t chunk : {1u, 2u, 3u, 5u, 6u, 19u}) {
        FrameCodec codec;
        auto bodies = feed(codec, stream, chunk);
        ASSERT_EQ(bodies.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(bodies[0], (Bytes{0x11, 0x22}));
        EXPECT_EQ(bodies[1], (Bytes{1, 2, 3, 4, 5}));
        EXPECT_EQ(codec.wanted(), 4u) << "ready for the next length";
    }
}

TEST(NetFrameCodec, AsksOnlyForThePieceUnderWay) {
    FrameCodec codec;
    const Bytes stream{0, 0, 0, 2, 0x11, 0x22, 0, 0, 0, 1, 0x33};
    EXPECT_EQ(codec.put(stream), 4u) << "the length prefix alone";
    EXPECT_EQ(codec.wanted(), 2u);
    EXPECT_EQ(codec.put(std::span(stream).subspan(4)), 2u) << "the body, not the next frame";
    EXPECT_EQ(codec.wanted(), 0u) << "a completed frame waits to be taken";
    // Zero consumed means the caller keeps these bytes and offers them again after taking the
    // frame.
    EXPECT_EQ(codec.put(std::span(stream).subspan(6)), 0u);
    EXPECT_EQ(codec.takeFrame(), (Bytes{0x11, 0x22}));
    EXPECT_FALSE(codec.takeFrame().has_value()) << "taken once";
}

TEST(NetFrameCodec, RefusesNegativeAndHugeLengths) {
    struct Case {
        Bytes prefix;
        std::int32_t length;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0x80, 0x00, 0x00, 0x00}, INT32_MIN},
        {{0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX},
        {{0x00, 0x40, 0x00, 0x01}, 4 * 1024 * 1024 + 1},
    };
    for (const Case& c : cases) {
        FrameCodec codec;
        Bytes stream = c.prefix;
        // Body bytes follow the prefix to show that they are left unread.
        stream.insert(stream.end(), {1, 2, 3});
        EXPECT_EQ(codec.put(stream), 4u);
        EXPECT_TRUE(codec.invalid());
        EXPECT_EQ(codec.invalidLength(), c.length);
        EXPECT_EQ(codec.wanted(), 0u) << "nothing more is read";
        EXPECT_EQ(codec.put(std::span(stream).subspan(4)), 0u);
        codec.reset();
        EXPECT_FALSE(codec.invalid());
        EXPECT_EQ(codec.wanted(), 4u);
    }
    FrameCodec largest;
    // 0x00400000 is 4194304, the largest length allowed; one more is refused in the last case
    // above.
    largest.put(Bytes{0x00, 0x40, 0x00, 0x00});
    EXPECT_FALSE(largest.invalid()) << "exactly the bound is accepted";
    EXPECT_EQ(largest.wanted(), 4u * 1024 * 1024);
}

TEST(NetFrameCodec, ResetDropsAHalfReceivedFrame) {
    FrameCodec codec;
    codec.put(Bytes{0, 0, 0, 4});
    codec.put(Bytes{9, 9});  // 2 of 4 body bytes
    // Without the reset, the next two bytes would complete the old body as 9, 9, 0, 0.
    codec.reset();
    auto bodies = feed(codec, Bytes{0, 0, 0, 1, 0x42}, 5);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (Bytes{0x42}));
}

}  // namespace
