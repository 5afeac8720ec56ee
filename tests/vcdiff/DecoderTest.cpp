/*
 * Checks the VCDIFF decoder in memory and through files, along with its Adler-32 sum and default
 * code table. The hand-written cases are shared: one test decodes them from buffers, another
 * writes them to a temporary folder and runs decodeFile. Generated deltas then cover larger
 * inputs, where the encoder in the test support and the decoder must agree. Failure tests look at
 * the reason given and also at what is left in the target buffer or on disk.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/core/TempDir.h"
#include "vcdiff/Decoder.h"
#include "writers/DeltaWriter.h"

namespace {

using deltawriter::Bytes;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Three magic bytes, a version byte of 0 and an indicator byte of 0, meaning that no optional
// header part follows. Cases that need such a part (bit 1, 2 or 4 in the last byte) spell out
// their own header.
const Bytes kHeader = {0xD6, 0xC3, 0xC4, 0x00, 0x00};

Bytes withHeader(const Bytes& windows) {
    Bytes out = kHeader;
    out.insert(out.end(), windows.begin(), windows.end());
    return out;
}

// Deltas written byte by byte; codes are indexes of the default table.
struct HandCase {
    const char* what;
    std::string source;
    Bytes delta;
    std::string target;
};

// Built once and shared by the buffer and file tests. After a window's indicator and optional
// segment come the delta length, target size, section indicator and the data, instruction and
// address lengths. The delta length counts everything after itself: in the first case 5 + 3 + 1 =
// 9. An edit to any section must update both lengths. In "every address mode" the last copy starts
// when here is 10 source bytes plus 18 decoded ones, so 28 - 18 = 10 is the first target byte.
const std::vector<HandCase>& handCases() {
    static const std::vector<HandCase> cases = {
        {"one add (code 4: ADD 3)", "", withHeader({0x00, 0x09, 0x03, 0x00, 0x03, 0x01, 0x00, 'a', 'b', 'c', 0x04}),
         "abc"},
        // COPY 7 self @3; ADD 3; COPY 4 near[0]+0; COPY 4 same[3]; COPY 4 here-18.
        {"every address mode", "0123456789", withHeader({0x01, 0x0A, 0x00, 0x11, 0x16, 0x00, 0x03, 0x05, 0x04, 'a', 'b',
                                                         'c',  23,   4,    52,   116,  36,   0x03, 0x00, 0x03, 0x12}),
         "3456789abc345634563456"},
        // ADD 2; COPY 6 from target address 0 (overlapping); RUN 3 of z.
        {"overlapping copy and run", "",
         withHeader({0x00, 0x0D, 0x0B, 0x00, 0x03, 0x04, 0x01, 'a', 'b', 'z', 0x03, 0x16, 0x00, 0x03, 0x00}),
         "ababababzzz"},
        // Code 163: ADD 1 then COPY 4 mode 0.
        {"double instruction", "hello",
         withHeader({0x01, 0x05, 0x00, 0x08, 0x05, 0x00, 0x01, 0x01, 0x01, 'X', 163, 0x00}), "Xhell"},
        // A second window copies from the target decoded so far (COPY 5 is code 21), then adds "!" (code 2).
        {"target segment", "",
         withHeader({0x00, 0x0B, 0x05, 0x00, 0x05, 0x01, 0x00, 'h',  'e',  'l', 'l', 'o', 0x06,  //
                     0x02, 0x05, 0x00, 0x09, 0x06, 0x00, 0x01, 0x02, 0x01, '!', 21,  2,   0x00}),
         "hellohello!"},
        // Application header of 3 bytes skipped; Adler-32 of "abc" is 0x024D0127, big-endian after the lengths.
        {"application header and checksum",
         "",
         {0xD6, 0xC3, 0xC4, 0x00, 0x04, 0x03, 'x',  'y',  'z', 0x04, 0x0D, 0x03,
          0x00, 0x03, 0x01, 0x00, 0x02, 0x4D, 0x01, 0x27, 'a', 'b',  'c',  0x04},
         "abc"},
        {"header only", "", kHeader, ""},
        // RUN 0 of z, then ADD 0 (code 1, sizes given): an empty window has no buffer to write into.
        {"empty run and add into an empty window", "",
         withHeader({0x00, 0x0A, 0x00, 0x00, 0x01, 0x04, 0x00, 'z', 0x00, 0x00, 0x01, 0x00}), ""},
    };
    return cases;
}

TEST(VcdiffDecoder, HandWrittenDeltas) {
    for (const auto& c : handCases()) {
        // Starts with old content so that a decoder that appends, or leaves the buffer alone for
        // the header-only delta, is caught.
        Bytes target{'o', 'l', 'd'};
        const auto status = vcdiff::decode(bytesOf(c.source), c.delta, target);
        EXPECT_TRUE(status.ok) << c.what << ": " << status.message;
        EXPECT_EQ(textOf(target), c.target) << c.what;
    }
}

TEST(VcdiffDecoder, ChecksumInVarintForm) {
    // 0x024D0127 = 38600999 = 18*2^21 + 52*2^14 + 2*2^7 + 39, so the groups 0x92 0xB4 0x82 0x27.
    const Bytes delta =
        withHeader({0x04, 0x0D, 0x03, 0x00, 0x03, 0x01, 0x00, 0x92, 0xB4, 0x82, 0x27, 'a', 'b', 'c', 0x04});
    Bytes target;
    // The four groups take as many bytes as the fixed big-endian form, so the delta length is 0x0D
    // in both cases and cannot tell the two forms apart.
    const auto status = vcdiff::decode({}, delta, target);
    EXPECT_TRUE(status.ok) << status.message;
    EXPECT_EQ(textOf(target), "abc");
}

TEST(VcdiffDecoder, RefusedDeltasGiveAReasonAndNoTarget) {
    struct Case {
        const char* what;
        std::string source;
        Bytes delta;
        std::string reason;
    };
    const Bytes good = withHeader({0x00, 0x09, 0x03, 0x00, 0x03, 0x01, 0x00, 'a', 'b', 'c', 0x04});
    // Each case breaks one rule. "Copy ahead of itself" uses code 20, COPY 4, at address 0 while
    // here is also 0, and a copy must start below here. The bad checksum ends in 0x28 where "abc"
    // gives 0x27. The segment case asks for 4 bytes of a 3-byte source. The next two keep the
    // 3-byte add but declare a target of 5, which stays unfilled, and of 2, which overflows.
    const Case cases[] = {
        {"bad magic", "", {0xD6, 0xC3, 0xC4, 0x01, 0x00}, "magic"},
        {"secondary compression", "", {0xD6, 0xC3, 0xC4, 0x00, 0x01, 0x02}, "secondary compression"},
        {"custom code table", "", {0xD6, 0xC3, 0xC4, 0x00, 0x02}, "custom code table"},
        {"compressed sections", "", withHeader({0x00, 0x09, 0x03, 0x01, 0x03, 0x01, 0x00, 'a', 'b', 'c', 0x04}),
         "secondary compression"},
        {"bad checksum", "",
         withHeader({0x04, 0x0D, 0x03, 0x00, 0x03, 0x01, 0x00, 0x02, 0x4D, 0x01, 0x28, 'a', 'b', 'c', 0x04}),
         "checksum"},
        {"copy ahead of itself", "", withHeader({0x00, 0x07, 0x04, 0x00, 0x00, 0x01, 0x01, 20, 0x00}), "address"},
        {"source segment beyond the source", "abc",
         withHeader({0x01, 0x04, 0x00, 0x07, 0x04, 0x00, 0x00, 0x01, 0x01, 20, 0x00}), "segment"},
        {"instructions end early", "", withHeader({0x00, 0x09, 0x05, 0x00, 0x03, 0x01, 0x00, 'a', 'b', 'c', 0x04}),
         "before its target is full"},
        {"add past the window", "", withHeader({0x00, 0x09, 0x02, 0x00, 0x03, 0x01, 0x00, 'a', 'b', 'c', 0x04}),
         "past its target"},
        {"both segment kinds", "", withHeader({0x03, 0x00, 0x00}), "both"},
    };
    for (const auto& c : cases) {
        Bytes target{'o', 'l', 'd'};
        const auto status = vcdiff::decode(bytesOf(c.source), c.delta, target);
        EXPECT_FALSE(status.ok) << c.what;
        // Matches only a fragment of the message, so the wording around it may change but these
        // key words must stay.
        EXPECT_NE(status.message.find(c.reason), std::string::npos) << c.what << ": " << status.message;
        EXPECT_TRUE(target.empty()) << c.what;
    }
    // Every cut of a good delta, but the bare header, fails.
    for (size_t length = 0; length < good.size(); ++length) {
        // Five bytes are a complete delta with no windows, which decodes to an empty target, as
        // the "header only" case expects.
        if (length == kHeader.size()) continue;
        Bytes target;
        const auto status =
            vcdiff::decode({}, Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(length)), target);
        EXPECT_FALSE(status.ok) << "cut at " << length;
        EXPECT_FALSE(status.message.empty());
    }
}

Bytes randomBytes(size_t size, uint32_t seed) {
    // The standard fixes this engine's sequence for a given seed, so a failure can be repeated
    // with the same bytes on another platform.
    std::mt19937 generator(seed);
    Bytes out(size);
    for (auto& byte : out) byte = static_cast<uint8_t>(generator());
    return out;
}

TEST(VcdiffDecoder, GeneratedDeltasOverManyWindows) {
    const Bytes source = randomBytes(10000, 1);
    Bytes target = source;
    // Runs before the resize, so the changes fall at 100, 877, 1654 and so on within the part that
    // has a source counterpart. XOR with a nonzero value is sure to alter the byte.
    for (size_t i = 100; i < target.size(); i += 777) target[i] ^= 0x5A;  // scattered changes
    target.resize(12345, 7);                                              // and a longer tail
    // Neither 100 nor 4096 divides the 12345 target bytes evenly, and 20000 exceeds them, so short
    // windows are covered as well as full ones.
    for (size_t windowSize : {100u, 4096u, 20000u}) {
        const Bytes delta = deltawriter::encodeAligned(source, target, windowSize);
        Bytes decoded;
        const auto status = vcdiff::decode(source, delta, decoded);
        EXPECT_TRUE(status.ok) << windowSize << ": " << status.message;
        EXPECT_TRUE(decoded == target) << windowSize;
    }
}

TEST(VcdiffDecoder, FilesDecodeEveryHandWrittenDelta) {
    for (const auto& c : handCases()) {
        // A new folder for each case keeps the output of one from being taken for the result of
        // the next.
        TempDir dir;
        dir.write("source", c.source);
        dir.write("delta", c.delta);
        const auto status = vcdiff::decodeFile(dir.path() + "source", dir.path() + "delta", dir.path() + "out");
        EXPECT_TRUE(status.ok) << c.what << ": " << status.message;
        EXPECT_EQ(dir.read("out"), c.target) << c.what;
    }
}

TEST(VcdiffDecoder, FilesAreReplacedOnlyWhenTheWholeDeltaDecodes) {
    TempDir dir;
    const Bytes source = randomBytes(5000, 2);
    Bytes target = source;
    target[10] ^= 1;
    const Bytes delta = deltawriter::encodeAligned(source, target, 1024);
    dir.write("source", source);
    dir.write("delta", delta);
    auto status = vcdiff::decodeFile(dir.path() + "source", dir.path() + "delta", dir.path() + "out");
    // Stops here on failure, since the checks below rely on the full delta being good: only then
    // does the cut explain the refusals.
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(dir.read("out") == textOf(target));

    // A short delta: the existing target stays, nothing else is left behind.
    dir.write("short", Bytes(delta.begin(), delta.end() - 3));
    // Replaces the good output of the first decode, so that any later write to the file would
    // show.
    dir.write("out", std::string("previous"));
    status = vcdiff::decodeFile(dir.path() + "source", dir.path() + "short", dir.path() + "out");
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(dir.read("out"), "previous");
    EXPECT_FALSE(dir.exists("out.part"));
    // The same short delta with no earlier target: neither the target nor its ".part" file may
    // appear.
    status = vcdiff::decodeFile(dir.path() + "source", dir.path() + "short", dir.path() + "fresh");
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(dir.exists("fresh"));
    EXPECT_FALSE(dir.exists("fresh.part"));
    // Uses the complete delta, so the missing source is the only cause of failure, and the message
    // has to say so.
    status = vcdiff::decodeFile(dir.path() + "missing", dir.path() + "delta", dir.path() + "fresh");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("source"), std::string::npos);
}

TEST(VcdiffDecoder, AdlerOfKnownText) {
    // "Wikipedia": a = 920 (0x398), b = 4582 (0x11E6).
    const Bytes text = bytesOf("Wikipedia");
    EXPECT_EQ(vcdiff::adler32(text), 0x11E60398u);
    // With no input the sum keeps its starting value: a = 1 in the low half and b = 0 in the high
    // half.
    EXPECT_EQ(vcdiff::adler32({}), 1u);
    // 5553 bytes of 255, one past the most that may be summed before reducing, and not whole rows of 16:
    // a = 1 + 255 * 5553 = 1416016 = 40075 mod 65521; b = 5553 + 255 * 5553 * 5554 / 2 = 3932279208 = 36393.
    const Bytes full(5553, 0xFF);
    EXPECT_EQ(vcdiff::adler32(full), 0x8E299C8Bu);
    // Carried on from a first part, cut at any point, the sum is that of the whole.
    for (const size_t cut : {size_t{1}, size_t{17}, size_t{5552}}) {
        // The sum of the first part is passed as the starting value for the rest. After a cut at
        // 1, a and b are both 1 + 255 = 256, so 0x01000100 is carried on. The cut at 17 falls just
        // past a row of 16, and the one at 5552 leaves a single byte.
        const std::span<const uint8_t> all(full);
        EXPECT_EQ(vcdiff::adler32(all.subspan(cut), vcdiff::adler32(all.first(cut))), 0x8E299C8Bu) << cut;
    }
}

}  // namespace

#include "vcdiff/CodeTable.h"

namespace {

TEST(VcdiffCodeTable, DefaultTableLandmarks) {
    using vcdiff::InstructionType;
    struct Case {
        int index;
        InstructionType first;
        int size1, mode1;
        InstructionType second;
        int size2, mode2;
    };
    // Samples the edges of the table's blocks. Single copies take 16 codes per mode from 19, so
    // mode 8 ends at 19 + 8 * 16 + 15 = 162. Add-then-copy pairs take 12 codes per mode from 163
    // for modes 0 to 5, ending at 234, then 4 per mode up to 246. Copy-then-add has one code per
    // mode, 247 to 255. Size 0 means that the size is given in the instruction stream.
    const Case cases[] = {
        {0, InstructionType::Run, 0, 0, InstructionType::Noop, 0, 0},
        {1, InstructionType::Add, 0, 0, InstructionType::Noop, 0, 0},
        {18, InstructionType::Add, 17, 0, InstructionType::Noop, 0, 0},
        {19, InstructionType::Copy, 0, 0, InstructionType::Noop, 0, 0},
        {34, InstructionType::Copy, 18, 0, InstructionType::Noop, 0, 0},
        {162, InstructionType::Copy, 18, 8, InstructionType::Noop, 0, 0},
        {163, InstructionType::Add, 1, 0, InstructionType::Copy, 4, 0},
        {174, InstructionType::Add, 4, 0, InstructionType::Copy, 6, 0},
        {234, InstructionType::Add, 4, 0, InstructionType::Copy, 6, 5},
        {235, InstructionType::Add, 1, 0, InstructionType::Copy, 4, 6},
        {246, InstructionType::Add, 4, 0, InstructionType::Copy, 4, 8},
        {247, InstructionType::Copy, 4, 0, InstructionType::Add, 1, 0},
        {255, InstructionType::Copy, 4, 8, InstructionType::Add, 1, 0},
    };
    const auto& table = vcdiff::defaultCodeTable();
    for (const auto& c : cases) {
        const auto& code = table[static_cast<size_t>(c.index)];
        EXPECT_EQ(code.first.type, c.first) << c.index;
        EXPECT_EQ(code.first.size, c.size1) << c.index;
        EXPECT_EQ(code.first.mode, c.mode1) << c.index;
        EXPECT_EQ(code.second.type, c.second) << c.index;
        EXPECT_EQ(code.second.size, c.size2) << c.index;
        // A mode matters only to a copy, so for Noop and Add in second place the table may hold
        // any value there.
        if (c.second == InstructionType::Copy) {
            EXPECT_EQ(code.second.mode, c.mode2) << c.index;
        }
    }
}

}  // namespace
