/*
 * Treats DataBlock as a cursor over a run of bytes and checks both the value of each read and how
 * many bytes stay available after it. A fixed-width read that lacks bytes answers zero and leaves
 * the position alone, while a string or data run whose count is refused has already consumed that
 * count. The last test covers the static DataUtil helpers, which use the same big-endian order on
 * plain buffers.
 */
#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "app/util/DataUtil.h"
#include "writers/Bytes.h"

namespace {

using packbytes::Bytes;

DataBlock blockOf(const Bytes& bytes) { return DataBlock(bytes.data(), static_cast<unsigned int>(bytes.size())); }

// Lambdas without captures convert to the plain function pointer, and widening each result to
// int64_t lets one table hold all widths while keeping the sign.
struct FixedCase {
    const char* what;
    Bytes bytes;
    int64_t (*read)(DataBlock&);
    int64_t expected;
    int availableAfter;
};

TEST(CoreDataBlock, FixedWidthReadsAreBigEndianAndRefuseShortBuffers) {
    // The byte FF reads as 255 unsigned and -1 signed. The long is 1 * 2^32 + 2 = 4294967298. In
    // the last three cases the available count equals the full length, which tells a refused read
    // from a genuine zero.
    const FixedCase cases[] = {
        {"byte", {0xFF}, [](DataBlock& b) -> int64_t { return b.readByte(); }, 255, 0},
        {"signed byte", {0xFF}, [](DataBlock& b) -> int64_t { return b.readSignedByte(); }, -1, 0},
        {"short", {0xFF, 0xFE}, [](DataBlock& b) -> int64_t { return b.readShort(); }, -2, 0},
        {"int", {0x01, 0x02, 0x03, 0x04, 0x05}, [](DataBlock& b) -> int64_t { return b.readInt(); }, 0x01020304, 1},
        {"long", {0, 0, 0, 1, 0, 0, 0, 2}, [](DataBlock& b) -> int64_t { return b.readLong(); }, 4294967298LL, 0},
        {"bool", {0x02}, [](DataBlock& b) -> int64_t { return b.readBool(); }, 1, 0},
        {"int from 3 bytes", {1, 2, 3}, [](DataBlock& b) -> int64_t { return b.readInt(); }, 0, 3},
        {"long from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](DataBlock& b) -> int64_t { return b.readLong(); }, 0, 7},
        {"short from 1 byte", {9}, [](DataBlock& b) -> int64_t { return b.readShort(); }, 0, 1},
    };
    for (const auto& c : cases) {
        DataBlock block = blockOf(c.bytes);
        EXPECT_EQ(c.read(block), c.expected) << c.what;
        EXPECT_EQ(block.available(), c.availableAfter) << c.what;
    }
}

TEST(CoreDataBlock, NarrowerReadSucceedsAfterRefusedWideRead) {
    DataBlock block = blockOf({0x12, 0x34, 0x56});
    // Needs 4 bytes and finds 3, so nothing is consumed and the short below still starts at 0x12.
    EXPECT_EQ(block.readInt(), 0);
    EXPECT_EQ(block.readShort(), 0x1234);
    EXPECT_EQ(block.readByte(), 0x56);
    EXPECT_FALSE(block.canReadNext());
    EXPECT_EQ(block.readByte(), 0);
}

TEST(CoreDataBlock, StringsAndRunsNeverReadPastTheEnd) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string expected;
        int availableAfter;
    };
    // The count takes two bytes. With 00 09 and two letters, the count is consumed and the letters
    // stay, leaving 2; with a lone 00 the count itself cannot be read, so that byte stays. A count
    // with its top bit set gives an empty string.
    const Case cases[] = {
        {"hello", {0x00, 0x05, 'h', 'e', 'l', 'l', 'o'}, "hello", 0},
        {"top bit count", {0x80, 0x00, 'x'}, "", 1},
        {"zero count", {0x00, 0x00, 'x'}, "", 1},
        {"count beyond the bytes", {0x00, 0x09, 'a', 'b'}, "", 2},
        {"count cut in half", {0x00}, "", 1},
    };
    for (const auto& c : cases) {
        DataBlock block = blockOf(c.bytes);
        EXPECT_EQ(block.readString(), c.expected) << c.what;
        EXPECT_EQ(block.available(), c.availableAfter) << c.what;
    }
}

TEST(CoreDataBlock, DataRunsWithTheirCount) {
    DataBlock ok = blockOf({0, 0, 0, 2, 0xAA, 0xBB, 0xCC});
    unsigned int length = 99;
    const unsigned char* run = ok.readDataBlock(&length);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(run[0], 0xAA);
    EXPECT_EQ(run[1], 0xBB);
    EXPECT_EQ(ok.available(), 1);
    // Only 0xCC is left, so asking for 2 bytes gives null and does not move.
    EXPECT_EQ(ok.readData(2), nullptr);
    EXPECT_EQ(ok.available(), 1);

    DataBlock tooLong = blockOf({0, 0, 0, 9, 0xAA});
    EXPECT_EQ(tooLong.readDataBlock(&length), nullptr);
    // The length was 2 after the first block, so 0 shows that a refused run resets it.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(tooLong.available(), 1);

    // Four FF bytes are a count of -1; it is consumed and the run refused, leaving only 0xAA.
    DataBlock negative = blockOf({0xFF, 0xFF, 0xFF, 0xFF, 0xAA});
    EXPECT_EQ(negative.readDataBlock(&length), nullptr);
    EXPECT_EQ(negative.available(), 1);
}

TEST(CoreDataBlock, PositionMoves) {
    DataBlock block = blockOf({1, 2, 3, 4});
    EXPECT_FALSE(block.revertIndex(1));
    EXPECT_TRUE(block.incrementIndex(4));
    EXPECT_FALSE(block.incrementIndex(1));
    // From the end at 4, back 3 gives index 1, which holds the value 2. That read moves to index
    // 2, and the shift by -2 returns to the start.
    EXPECT_TRUE(block.revertIndex(3));
    EXPECT_EQ(block.readByte(), 2);
    EXPECT_TRUE(block.shiftData(-2));
    EXPECT_FALSE(block.shiftData(-1));
    EXPECT_EQ(block.readByte(), 1);
    // From index 1 this lands on 6, two past the end. Unlike incrementIndex, shiftData moves even
    // though it returns false, so available turns negative and later reads must still answer zero
    // or empty.
    EXPECT_FALSE(block.shiftData(5));
    EXPECT_EQ(block.available(), -2);
    EXPECT_EQ(block.readByte(), 0);
    EXPECT_EQ(block.readString(), "");
    EXPECT_EQ(block.toString(), "");
}

TEST(CoreDataBlock, ShortListHexAndEmptyBlocks) {
    DataBlock list = blockOf({0x00, 0x02, 0x00, 0x07, 0xFF, 0xFF, 0x0A});
    // The 5 already in the list shows that readShortList appends instead of replacing.
    std::vector<short> out{5};
    list.readShortList(out);
    EXPECT_EQ(out, (std::vector<short>{5, 7, -1}));
    // Only the unread bytes are printed as hex.
    EXPECT_EQ(list.toString(), "0A");

    DataBlock empty(nullptr, 0);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.readInt(), 0);
    EXPECT_FALSE(empty.readBool());
    EXPECT_EQ(empty.readString(), "");
    DataBlock fromNull(static_cast<const std::vector<char>*>(nullptr));
    EXPECT_EQ(fromNull.available(), 0);
    const std::vector<char> chars{'\x01', '\x02'};
    DataBlock fromVector(&chars);
    EXPECT_EQ(fromVector.readShort(), 0x0102);
}

TEST(CoreDataUtil, WritersAndReadersAreBigEndian) {
    unsigned char bytes[8] = {};
    // Each writer returns the place just after what it wrote, so the calls chain: 4 + 2 + 1 = 7
    // bytes.
    unsigned char* end = DataUtil::writeInt(0x01020304, bytes);
    end = DataUtil::writeShort(static_cast<short>(-2), end);
    end = DataUtil::writeByte('\x7F', end);
    EXPECT_EQ(end - bytes, 7);
    EXPECT_EQ(Bytes(bytes, bytes + 7), (Bytes{1, 2, 3, 4, 0xFF, 0xFE, 0x7F}));
    EXPECT_EQ(DataUtil::readInt(bytes, 0), 0x01020304);
    EXPECT_EQ(DataUtil::readShort(bytes, 4), -2);

    int flags = 0;
    DataUtil::setFlag(flags, 0x5, true);
    EXPECT_TRUE(DataUtil::getFlag(flags, 0x5));
    // Flags hold 101 in binary and the mask is 110: they share a bit, yet getFlag is true only
    // when every bit of the mask is set.
    EXPECT_FALSE(DataUtil::getFlag(flags, 0x6));
    DataUtil::setFlag(flags, 0x4, false);
    EXPECT_EQ(flags, 0x1);

    std::map<std::string, std::string> map{{"old", "x"}};
    const char* keys[] = {"a", nullptr, "c"};
    const char* values[] = {"1", "2", nullptr};
    DataUtil::dataToMap(map, 3, keys, values);
    // The old entry is gone, the pair with a null key is skipped, and a null value becomes an
    // empty string.
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "1"}, {"c", ""}}));
}

}  // namespace
