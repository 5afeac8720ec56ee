/*
 * Runs the client's install steps on real folders. A fixture packs archives of random bytes into
 * zips, points the process-wide file, archive and log settings at a temporary root, and puts them
 * back at the end. The tests damage parts, cut the disk space or leave everything whole, then call
 * ResUpdateHelper or the lower ZipUtil and RandomReader functions. Results are read from the files
 * on disk, the version numbers the helper reports and the log lines collected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "net/update/ResUpdateHelper.h"
#include "update/UpdateTestSupport.h"
#include "writers/PackedArchive.h"
#include "writers/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using samplewriters::PackedFile;
using updatetest::Bytes;

constexpr int kShipped = 1;
// The table folder is named after this number: tableDir() spells it out as table_1, so the two
// have to change together.
constexpr int kServer = 1;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Bytes that deflate cannot shrink, so that a package is about as large as what it unpacks to.
std::vector<uint8_t> noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

// Sizes grow by 97 bytes a file and the index doubles as the seed, so files differ in length and
// content: icon_0.png has 3000 bytes, icon_39.png 3000 + 97 * 39 = 6783.
std::vector<PackedFile> someFiles(const std::string& stem, int count) {
    std::vector<PackedFile> files;
    for (int i = 0; i < count; ++i)
        files.push_back({stem + std::to_string(i) + ".png", noise(3000 + 97 * i, static_cast<unsigned>(i))});
    return files;
}

// A writable root and an asset folder whose shipped default and table packages hold archives of noise, each at
// version 1. Log lines of the default level are collected.
class UpdateInstall : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::instance();
        resourceRoot_ = files.getResourceRoot();
        searchPaths_ = files.getSearchPaths();
        files.setResourceRoot(root.str() + "assets/");
        files.setSearchPaths({});
        // This source and the log sink below capture the fixture, so TearDown has to take them out
        // before it is destroyed.
        FileUtil::setWritableRootSource([this] { return game(); });
        RandomReaderMgr::instance().setServerIdSource([] { return kServer; });
        ship(ResUpdateHelper::kShippedDefault, "d.idx", "d.ver", art);
        ship(ResUpdateHelper::kShippedTable, "t.idx", "t.ver", tables);
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Info) lines.push_back(line);
        });
        drainActions();
    }
    void TearDown() override {
        engine::setLogSink({});
        FileUtil::clearSpaceLimit();
        drainActions();
        RandomReaderMgr::instance().artReader().cleanUp();
        RandomReaderMgr::instance().tableReader().cleanUp();
        RandomReaderMgr::instance().setServerIdSource({});
        FileUtil::setWritableRootSource({});
        engine::FileUtils::instance().setResourceRoot(resourceRoot_);
        engine::FileUtils::instance().setSearchPaths(searchPaths_);
    }
    // The loop relies on getFirstAction taking the action off the shared queue. Callers use it
    // both to clear the queue and to check what was in it.
    static std::vector<int> drainActions() {
        std::vector<int> types;
        while (auto action = ActionManager::instance()->getFirstAction()) types.push_back(action->type);
        return types;
    }
    void ship(const std::string& name, const std::string& index, const std::string& version,
              const std::vector<PackedFile>& files) {
        auto entries = samplewriters::packedArchiveEntries(index, "dat", files);
        entries.emplace_back(version, samplewriters::versionFileBytes(kShipped));
        fs::create_directories(shipped(name).parent_path());
        ASSERT_TRUE(writeZip(shipped(name).string(), entries));
    }
    fs::path shipped(const std::string& name) const { return root.path() / "assets" / name; }
    std::string game() const { return root.str() + "game/"; }
    fs::path artDir() const { return root.path() / "game/art"; }
    fs::path tableDir() const { return root.path() / "game/table_1"; }
    // The pack that holds the first file of the art.
    std::string firstPack() const { return RandomReader::bigFileName(art.front().name, "dat"); }
    // Unpacks the shipped package directly, without installDefault, so that a test starts from a
    // whole part at version 1. It returns nothing because the ASSERT macros need a void function.
    void installArt() const {
        ASSERT_EQ(ZipUtil::unzipToFolder(shipped(ResUpdateHelper::kShippedDefault).string(), artDir().string() + "/"),
                  ZipUtil::kOk);
    }
    // Reads go through the game's own art reader, so index and packs have to agree. The reader is
    // set up again on each call, since the files beneath it may have been replaced.
    void expectArtReads() const {
        RandomReaderMgr::instance().initArtReader();
        for (const PackedFile& file : art) {
            const auto bytes = RandomReaderMgr::instance().readArtFile(file.name.c_str());
            ASSERT_TRUE(bytes) << file.name;
            EXPECT_EQ(*bytes, file.bytes) << file.name;
        }
    }
    void expectNoLeftovers() const {
        EXPECT_FALSE(fs::exists(root.path() / "game/patchTemp"));
        EXPECT_FALSE(fs::exists(root.path() / "game/patchDel"));
        EXPECT_FALSE(fs::exists(root.path() / "game/tmp.zip"));
    }
    // Matches on a piece of the message text, so rewording that log line means changing it here
    // too. The count covers everything since lines was last cleared.
    long damageLines() const {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("are damaged (") != std::string::npos; });
    }

    updatetest::TempFolder root;
    std::vector<PackedFile> art = someFiles("icon_", 40);
    std::vector<PackedFile> tables = someFiles("table_", 3);
    std::vector<std::string> lines;

private:
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
};

// The check goes by size: a pack one byte short is reported, one a byte too long is not. A missing
// or shortened index is reported by its own name, with no packs listed beside it.
TEST_F(UpdateInstall, TheArchiveCheckNamesWhatIsMissingOrShort) {
    const auto resize = [this](const std::string& name, std::intmax_t by) {
        // The size is made signed before adding, so that -1 shortens: 5000 becomes 4999.
        const fs::path path = artDir() / name;
        fs::resize_file(path, static_cast<std::uintmax_t>(static_cast<std::intmax_t>(fs::file_size(path)) + by));
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"whole", [] {}, {}},
        {"a pack removed", [&] { fs::remove(artDir() / firstPack()); }, {firstPack()}},
        {"a pack one byte short", [&] { resize(firstPack(), -1); }, {firstPack()}},
        {"a pack one byte longer", [&] { resize(firstPack(), 1); }, {}},
        {"the index removed", [&] { fs::remove(artDir() / "d.idx"); }, {"d.idx"}},
        {"the index cut short", [&] { resize("d.idx", -3); }, {"d.idx"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(artDir());
        installArt();
        test.damage();
        EXPECT_EQ(RandomReader::damagedFiles(artDir().string() + "/", "d.idx"), test.expected);
    }
}

// The version file marks a part as installed, so it must not appear beside a failed entry. Here it
// stands first in the zip, yet it is absent from out/ because the entry leading out of the folder
// fails, while a.bin is still written. Without that entry both files come out.
TEST_F(UpdateInstall, VersionFilesComeOutLastAndOnlyWhenEveryOtherEntryIsWhole) {
    const std::string zip = root.str() + "p.zip";
    ASSERT_TRUE(writeZip(zip, {{"d.ver", "0001"}, {"a.bin", "alpha"}, {"../escaped", "x"}}));
    EXPECT_EQ(ZipUtil::unzipToFolder(zip.c_str(), (root.str() + "out/").c_str(), {}), ZipUtil::kEntriesFailed);
    EXPECT_EQ(text(updatetest::readFile(root.path() / "out/a.bin")), "alpha");
    EXPECT_FALSE(fs::exists(root.path() / "out/d.ver"));

    fs::remove(zip);
    ASSERT_TRUE(writeZip(zip, {{"d.ver", "0001"}, {"a.bin", "alpha"}}));
    EXPECT_EQ(ZipUtil::unzipToFolder(zip.c_str(), (root.str() + "ok/").c_str(), {}), ZipUtil::kOk);
    EXPECT_EQ(text(updatetest::readFile(root.path() / "ok/d.ver")), "0001");
}

// A disk too small for the package, for its copy out of the assets or for what it unpacks to, leaves no part that
// counts as installed and nothing half-written; once there is room, the same step installs the whole part.
TEST_F(UpdateInstall, APackageThatDoesNotFitLeavesNothingAndTheNextTryInstallsIt) {
    const auto zipSize = fs::file_size(shipped(ResUpdateHelper::kShippedDefault));
    // With a zip of 200000 bytes, the first budget is 100000, too little for the copy. The second
    // is 300000, which holds the copy and leaves 100000 for roughly 200000 bytes of art, so the
    // unpacking is what runs out of room.
    const std::pair<const char*, std::uint64_t> budgets[] = {{"no room for the copy", zipSize / 2},
                                                             {"no room for half the art", zipSize + zipSize / 2}};
    for (const auto& [what, budget] : budgets) {
        SCOPED_TRACE(what);
        FileUtil::setSpaceLimit(game(), budget);
        EXPECT_NE(ResUpdateHelper::instance().installDefault(), 0);
        EXPECT_EQ(ResUpdateHelper::instance().getDefaultLocalVersion(), 0);
        EXPECT_TRUE(updatetest::snapshot(artDir()).empty());
        expectNoLeftovers();
    }
    FileUtil::clearSpaceLimit();
    ASSERT_EQ(ResUpdateHelper::instance().installDefault(), 0);
    EXPECT_EQ(ResUpdateHelper::instance().getDefaultLocalVersion(), kShipped);
    EXPECT_TRUE(RandomReader::damagedFiles(artDir().string() + "/", "d.idx").empty());
    expectArtReads();
    expectNoLeftovers();
    // The failed tries left no version behind, so the last install saw a missing part and not a
    // damaged one.
    EXPECT_EQ(damageLines(), 0);
}

// A damaged part at the shipped version is unpacked again, keeping the other part's files beside it; one newer
// than the shipped package loses its version, so that the update fetches it whole. Each logs one line.
TEST_F(UpdateInstall, ADamagedPartIsUnpackedAgainOrLeftForTheUpdateToFetch) {
    struct Case {
        const char* what;
        bool removePack;  // else the pack is cut to half
        int installed;
        bool unpacked;
    };
    // The first two cases are at the version of the shipped package, so it can replace them. The
    // third claims version 1 + 2 = 3, and unpacking the shipped package would take it back to 1,
    // so only its version is dropped.
    const Case cases[] = {
        {"a pack removed at the shipped version", true, kShipped, true},
        {"a pack cut short at the shipped version", false, kShipped, true},
        {"a pack cut short at a newer version", false, kShipped + 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(artDir());
        installArt();
        std::string error;
        // An archive without files is enough for a whole other part, as there is no pack to miss.
        // The single damage line counted below therefore belongs to the default part.
        ASSERT_TRUE(samplewriters::writePackedArchive(artDir(), "o.idx", "odat", {}, &error)) << error;
        updatetest::writeFile(artDir() / "o.ver", updatetest::versionFile(1));
        updatetest::writeFile(artDir() / "d.ver", updatetest::versionFile(test.installed));
        updatetest::writeFile(root.path() / "game/sound/old.m4a", std::string("stale"));
        const fs::path pack = artDir() / firstPack();
        if (test.removePack)
            fs::remove(pack);
        else
            fs::resize_file(pack, fs::file_size(pack) / 2);
        lines.clear();

        ASSERT_EQ(ResUpdateHelper::instance().installDefault(), 0);
        EXPECT_EQ(damageLines(), 1);
        EXPECT_EQ(ResUpdateHelper::instance().getOtherLocalVersion(), 1);
        EXPECT_TRUE(fs::exists(artDir() / "o.idx"));
        expectNoLeftovers();
        if (test.unpacked) {
            EXPECT_EQ(ResUpdateHelper::instance().getDefaultLocalVersion(), kShipped);
            EXPECT_TRUE(RandomReader::damagedFiles(artDir().string() + "/", "d.idx").empty());
            EXPECT_FALSE(fs::exists(root.path() / "game/sound"));  // extracted afresh by the sound step
            expectArtReads();
        } else {
            EXPECT_EQ(ResUpdateHelper::instance().getDefaultLocalVersion(), 0);
            EXPECT_FALSE(RandomReader::damagedFiles(artDir().string() + "/", "d.idx").empty());
        }
        // A second run stays quiet in both outcomes: an unpacked part is whole again, and a part
        // that has lost its version is not reported once more.
        lines.clear();
        ASSERT_EQ(ResUpdateHelper::instance().installDefault(), 0);
        EXPECT_EQ(damageLines(), 0);
    }
}

TEST_F(UpdateInstall, AWholePartIsLeftAsItIsAndDamagedTablesAndOtherArtAreHealedToo) {
    installArt();
    ASSERT_EQ(ZipUtil::unzipToFolder(shipped(ResUpdateHelper::kShippedTable).string(), tableDir().string() + "/"),
              ZipUtil::kOk);
    drainActions();
    // The snapshot alone would not notice a part unpacked again with the same bytes. The empty
    // action queue and the zero damage lines below cover that case.
    const auto whole = updatetest::snapshot(root.path() / "game");
    EXPECT_EQ(ResUpdateHelper::instance().installDefault(), 0);
    EXPECT_EQ(ResUpdateHelper::instance().installTable(), 0);
    EXPECT_EQ(updatetest::snapshot(root.path() / "game"), whole);
    EXPECT_TRUE(drainActions().empty());  // nothing was copied out of the assets
    EXPECT_EQ(damageLines(), 0);

    fs::remove(tableDir() / RandomReader::bigFileName(tables.front().name, "dat"));
    ASSERT_EQ(ResUpdateHelper::instance().installTable(), 0);
    EXPECT_EQ(damageLines(), 1);
    EXPECT_EQ(updatetest::snapshot(root.path() / "game"), whole);

    // An installed other part whose index names a missing pack counts as missing afterwards, to be fetched whole.
    std::string error;
    ASSERT_TRUE(samplewriters::writePackedArchive(artDir(), "o.idx", "odat", someFiles("far_", 2), &error)) << error;
    updatetest::writeFile(artDir() / "o.ver", updatetest::versionFile(1));
    // The two parts share the folder but not their packs: these are named with odat, those of the
    // default part with dat, so the default part stays whole.
    fs::remove(artDir() / RandomReader::bigFileName("far_0.png", "odat"));
    ASSERT_EQ(ResUpdateHelper::instance().installDefault(), 0);
    // The list was not cleared in between: one line comes from the tables above, one from the
    // other part.
    EXPECT_EQ(damageLines(), 2);
    EXPECT_TRUE(ResUpdateHelper::instance().isOtherPackageMissing());
    EXPECT_FALSE(fs::exists(artDir() / "o.idx"));
    EXPECT_EQ(ResUpdateHelper::instance().getDefaultLocalVersion(), kShipped);
    expectArtReads();
}

}  // namespace
