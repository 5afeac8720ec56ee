#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/archive/SharedArtTextures.h"
#include "app/file/FileUtil.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "support/core/TempDir.h"
#include "writers/ArchiveWriter.h"

namespace {

using packbytes::Bytes;

std::string textOf(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
}

// Captures log lines for the duration of a test.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    bool contains(const std::string& part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
};

TEST(CoreArchive, BigFileLetterFollowsTheNameHash) {
    // Hashes worked out by hand: h = 31h + byte over the bytes, wrapping in 32 bits.
    struct Case {
        std::string name;
        int32_t hash;
        std::string bigFile;
    };
    // "polygenelubricants" is a known name whose hash is exactly -2^31.
    const Case cases[] = {
        {"Achievement.csv", -376798553, "b.dat"},  // 376798553 mod 26 = 1
        {"a.png", 91063068, "s.dat"},              // 91063068 mod 26 = 18
        {"", 0, "a.dat"},
        {"polygenelubricants", INT32_MIN, "I.dat"},  // -2147483648 mod 26 = -24, 'a' - 24 = 'I'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::getJavaHashCode(c.name.c_str()), c.hash) << c.name;
        EXPECT_EQ(RandomReader::bigFileName(c.name, "dat"), c.bigFile) << c.name;
    }
}

TEST(CoreArchive, ReadsPackedFilesAndLaterIndexWins) {
    TempDir dir;
    // "a.png" lives in s.dat, "Achievement.csv" in b.dat.
    dir.write("s.dat", std::string("xxHELLOyyWORLD"));
    dir.write("b.dat", std::string("id\tname\n1\tsword\n"));
    dir.write("d.idx", indexBytes(2, "dat", {{2, 5, "a.png"}, {0, 16, "Achievement.csv"}}));
    dir.write("o.idx", indexBytes(1, "dat", {{9, 5, "a.png"}}));

    RandomReader reader;
    reader.initWithPath(dir.path(), {"d.idx", "o.idx"});
    EXPECT_EQ(textOf(reader.read("a.png")), "WORLD");
    EXPECT_EQ(textOf(reader.read("Achievement.csv")), "id\tname\n1\tsword\n");
    EXPECT_EQ(textOf(reader.read("missing.png")), "<null>");
    EXPECT_EQ(textOf(reader.read(nullptr)), "<null>");
    EXPECT_FALSE(reader.isExistFile("missing.png"));
    EXPECT_EQ(reader.getAllFileName(), (std::vector<std::string>{"Achievement.csv", "a.png"}));
    EXPECT_EQ(reader.getBigFileName(0), "s.dat");
    EXPECT_EQ(reader.getBigFileName(-1), "");
    EXPECT_EQ(reader.getBigFileName(2), "");

    // Loading again from another folder forgets the old names.
    TempDir other;
    other.write("d.idx", indexBytes(0, "dat", {}));
    reader.initWithPath(other.path(), {"d.idx", "o.idx"});
    EXPECT_TRUE(reader.getAllFileName().empty());
    EXPECT_EQ(reader.getPath(), other.path());
}

TEST(CoreArchive, TruncatedIndexKeepsWholeEntriesOnly) {
    struct Case {
        const char* what;
        Bytes index;
        std::vector<std::string> names;
    };
    const Bytes full = indexBytes(3, "dat", {{0, 1, "one"}, {1, 1, "two"}});  // claims 3, holds 2
    Bytes cutInName = full;
    cutInName.pop_back();  // "two" loses its last byte
    Bytes cutInHeader = indexBytes(2, "dat", {{0, 1, "one"}});
    cutInHeader.insert(cutInHeader.end(), {0, 0, 0});  // 3 bytes of a second entry
    const Case cases[] = {
        {"count beyond the entries", full, {"one", "two"}},
        {"cut inside a name", cutInName, {"one"}},
        {"cut inside an entry's numbers", cutInHeader, {"one"}},
        {"cut inside the extension", {0, 0, 0, 5, 0, 3, 'd'}, {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("t.idx", c.index);
        LogCapture log;
        RandomReader reader;
        reader.initWithPath(dir.path(), {"t.idx"});
        EXPECT_EQ(reader.getAllFileName(), c.names) << c.what;
        EXPECT_FALSE(reader.isExistFile("")) << c.what;
    }
}

// The count of a random index the fuzzer made: negative, so no entry is read, and the index is named as damaged.
TEST(CoreArchive, NegativeCountIsRefusedWithAReason) {
    LogCapture log;
    RandomReader reader;
    reader.addIndex(indexBytes(-1330853734, "dat", {{0, 1, "one"}}), "t.idx");
    EXPECT_TRUE(reader.getAllFileName().empty());
    EXPECT_TRUE(log.contains("t.idx is damaged: it counts -1330853734 files"));
}

TEST(CoreArchive, ShortOrMissingPackFailsWithAReason) {
    TempDir dir;
    dir.write("d.idx", indexBytes(3, "dat", {{2, 50, "a.png"}, {0, 2, "Achievement.csv"}, {-4, 2, "x"}}));
    dir.write("s.dat", std::string("0123456789"));
    LogCapture log;
    RandomReader reader;
    reader.initWithPath(dir.path(), {"d.idx", "o.idx"});
    EXPECT_TRUE(log.contains("Failed to init BigFileReader for file: o.idx"));
    EXPECT_EQ(textOf(reader.read("a.png")), "<null>");
    EXPECT_TRUE(log.contains("shorter"));
    EXPECT_EQ(textOf(reader.read("Achievement.csv")), "<null>");  // b.dat is absent
    EXPECT_TRUE(log.contains("[ERROR]ZCBigFileReader::read Failed to load file: " + dir.path() + "b.dat"));
    EXPECT_EQ(textOf(reader.read("x")), "<null>");
    EXPECT_TRUE(log.contains("bad entry"));
}

// A damaged index may name any size or offset; the pack's length refuses it before a byte is allocated or read.
TEST(CoreArchive, EntryBeyondItsPackIsRefused) {
    struct Case {
        int64_t offset;
        int32_t size;
        const char* expected;
    };
    const Case cases[] = {
        {0, INT32_MAX, "<null>"}, {INT64_MAX, 1, "<null>"}, {9, 2, "<null>"}, {8, 2, "89"}, {10, 0, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("d.idx", indexBytes(1, "dat", {{c.offset, c.size, "a.png"}}));
        dir.write("s.dat", std::string("0123456789"));
        LogCapture log;
        RandomReader reader;
        reader.initWithPath(dir.path(), {"d.idx"});
        EXPECT_EQ(textOf(reader.read("a.png")), c.expected) << c.offset << " " << c.size;
        EXPECT_EQ(log.contains("shorter"), std::string(c.expected) == "<null>") << c.offset << " " << c.size;
    }
}

// Enough names to make the index grow several times, a second index that moves every third of them and adds as
// many new ones, and names that differ only in their last byte or their length.
TEST(CoreArchive, ManyNamesKeepTheirEntriesAsTheIndexGrows) {
    constexpr int kNames = 300;
    const auto nameOf = [](int i) { return "ui/icon_" + std::to_string(i) + ".png"; };
    // Every pack holds the same bytes, so that an entry reads back the byte at its offset whichever pack it lies in.
    std::string packBytes;
    for (int i = 0; i < 2 * kNames; ++i) packBytes += static_cast<char>('A' + i % 26);
    TempDir dir;
    for (char letter = 'a'; letter <= 'z'; ++letter) dir.write(std::string(1, letter) + ".dat", packBytes);
    dir.write("I.dat", packBytes);
    std::vector<IndexEntry> first, second;
    for (int i = 0; i < kNames; ++i) first.push_back({i, 1, nameOf(i)});
    for (int i = 0; i < kNames; i += 3) second.push_back({i + 1, 1, nameOf(i)});
    for (int i = kNames; i < kNames + kNames / 3; ++i) second.push_back({i, 1, nameOf(i)});
    dir.write("d.idx", indexBytes(static_cast<int32_t>(first.size()), "dat", first));
    dir.write("o.idx", indexBytes(static_cast<int32_t>(second.size()), "dat", second));

    RandomReader reader;
    reader.initWithPath(dir.path(), {"d.idx", "o.idx"});
    std::vector<std::string> expectedNames;
    for (int i = 0; i < kNames + kNames / 3; ++i) {
        const int offset = (i < kNames && i % 3 == 0) ? i + 1 : i;
        EXPECT_EQ(textOf(reader.read(nameOf(i).c_str())), std::string(1, packBytes[offset])) << nameOf(i);
        expectedNames.push_back(nameOf(i));
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(reader.getAllFileName(), expectedNames);
    for (const char* absent : {"ui/icon_1.pn", "ui/icon_1.pngx", "ui/icon_", "", "ui/icon_400.png"})
        EXPECT_FALSE(reader.isExistFile(absent)) << absent;
    EXPECT_TRUE(RandomReader::damagedFiles(dir.path(), "d.idx").empty());
}

// Big files stay open between reads: one that grew is measured again, one replaced (as an update does) is read from
// the next load of the reader on.
TEST(CoreArchive, OpenPacksFollowGrowthAndAReplacementAfterTheNextLoad) {
    TempDir dir;
    dir.write("s.dat", std::string("xxHELLOyyWORLD"));
    dir.write("d.idx", indexBytes(1, "dat", {{2, 5, "a.png"}}));
    RandomReader reader;
    reader.initWithPath(dir.path(), {"d.idx"});
    EXPECT_EQ(textOf(reader.read("a.png")), "HELLO");

    std::ofstream(dir.path() + "s.dat", std::ios::binary | std::ios::app) << "!MORE";
    reader.addIndex(indexBytes(1, "dat", {{14, 5, "a.png"}}), "o.idx");
    EXPECT_EQ(textOf(reader.read("a.png")), "!MORE");

    std::filesystem::remove(dir.path() + "s.dat");
    dir.write("s.dat", std::string("xxAGAIN"));
    EXPECT_EQ(textOf(reader.read("a.png")), "!MORE");
    reader.initWithPath(dir.path(), {"d.idx"});
    EXPECT_EQ(textOf(reader.read("a.png")), "AGAIN");
}

TEST(CoreArchive, ManagerReadsBothArchivesUnderTheWritableRoot) {
    TempDir root;
    root.write("art/d.idx", indexBytes(1, "dat", {{0, 3, "a.png"}}));
    root.write("art/s.dat", std::string("PNG"));
    // "Achievement.csv" lands in b.dat: a header row and two rows, written with carriage returns.
    const std::string table = "id\tname\r\n1\tsword\r\n2\t\tx\r\n";
    root.write("table_3/t.idx", indexBytes(1, "dat", {{0, static_cast<int32_t>(table.size()), "Achievement.csv"}}));
    root.write("table_3/b.dat", table);
    FileUtil::setWritableRootSource([&] { return root.path(); });
    auto& manager = RandomReaderMgr::instance();
    manager.setServerIdSource([] { return 3; });
    manager.init();

    EXPECT_EQ(manager.getTableDir(), root.path() + "table_3/");
    EXPECT_EQ(manager.getSoundDir(), root.path() + "sound/");
    EXPECT_EQ(textOf(manager.readArtFile("a.png")), "PNG");
    EXPECT_EQ(manager.getFileName("a@2x.png"), "a.png");
    EXPECT_EQ(manager.getFileName("a.png"), "a.png");
    const auto rows = manager.readTable2DArray("Achievement.csv", 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "sword\r"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "", "x\r"}));
    EXPECT_TRUE(manager.readTable2DArray("none.csv").empty());
    EXPECT_EQ(manager.getArtNameList(), std::vector<std::string>{"a.png"});

    manager.setServerIdSource({});
    FileUtil::setWritableRootSource({});
}

TEST(CoreArchive, TexturesFallBackFromHighResolutionNames) {
    TempDir root;
    // A 3 x 2 picture packed as "hero.png"; "bad.png" holds bytes that are no picture.
    auto image = engine::Image::create(3, 2);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->savePng(root.path() + "hero.png"));
    const std::string png = root.read("hero.png");
    const std::string bad = "not a picture";
    const auto bigFile = RandomReader::bigFileName("hero.png", "dat");
    ASSERT_NE(bigFile, RandomReader::bigFileName("bad.png", "dat"));
    root.write("art/" + bigFile, png);
    root.write("art/" + RandomReader::bigFileName("bad.png", "dat"), bad);
    root.write("art/d.idx", indexBytes(2, "dat",
                                       {{0, static_cast<int32_t>(png.size()), "hero.png"},
                                        {0, static_cast<int32_t>(bad.size()), "bad.png"}}));
    FileUtil::setWritableRootSource([&] { return root.path(); });
    auto& manager = RandomReaderMgr::instance();
    manager.initArtReader();
    const auto texture = manager.readArtTexture("hero@2x.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 3);
    EXPECT_EQ(texture->pixelsHigh(), 2);
    EXPECT_FALSE(manager.readArtTexture("bad.png"));
    EXPECT_FALSE(manager.readArtTexture("none.png"));
    FileUtil::setWritableRootSource({});
}

// A picture shared by rows of a list is decoded once while something holds it or while it is among the last few
// handed out, and anew once the art index is built again.
TEST(CoreArchive, SharedTexturesLiveAsLongAsTheirHolders) {
    TempDir root;
    auto image = engine::Image::create(3, 2);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->savePng(root.path() + "head.png"));
    const std::string png = root.read("head.png");
    root.write("art/" + RandomReader::bigFileName("head.png", "dat"), png);
    root.write("art/d.idx", indexBytes(1, "dat", {{0, static_cast<int32_t>(png.size()), "head.png"}}));
    FileUtil::setWritableRootSource([&] { return root.path(); });
    RandomReaderMgr::instance().initArtReader();

    engine::Ref<engine::Texture> first = SharedArtTextures::get("head.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(SharedArtTextures::get("head.png").get(), first.get());
    EXPECT_NE(RandomReaderMgr::instance().readArtTexture("head.png").get(), first.get());
    EXPECT_FALSE(SharedArtTextures::get("none.png"));

    RandomReaderMgr::instance().initArtReader();
    engine::Ref<engine::Texture> afterIndex = SharedArtTextures::get("head.png");
    ASSERT_TRUE(afterIndex);
    EXPECT_NE(afterIndex.get(), first.get());

    // Let go by its holders, the texture handed out last is still held, and answered again (under the sanitizer a
    // stale one would be caught here).
    const engine::Texture* last = afterIndex.get();
    first = nullptr;
    afterIndex = nullptr;
    engine::Ref<engine::Texture> again = SharedArtTextures::get("head.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), last);
    EXPECT_EQ(again->pixelsWide(), 3);
    FileUtil::setWritableRootSource({});
}

}  // namespace
