#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "entry/ResUpdateScene.h"
#include "net/update/ResUpdateHelper.h"
#include "protocol/ProtoCodec.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "update/GameStartFixture.h"
#include "update/UpdateTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Room for the shipped art's copy out of the assets but not for what it unpacks to.
constexpr std::uint64_t kSmallDisk = 3 * 1024 * 1024;

// The update screen's question before fetching the sample's newest full art package, whose size grows with the
// sample's art.
std::string fullPackageQuestion() {
    const auto bytes = fs::file_size(fs::path(VELTRANE_SAMPLE_ASSETS) / "../packages/art/default_2.zip");
    std::ostringstream text;
    text << "New resources are ready: " << std::fixed << std::setprecision(1)
         << static_cast<float>(bytes) / static_cast<float>(1u << 20) << " MB to download.\nDownload them now?";
    return text.str();
}

// The real game from its first scene against the stand-in server and the sample's packages, on a data folder that
// may be made too small or damaged between starts.
class WholeInstall : public updatetest::GameStartFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(game());
        GameStartFixture::SetUp();
    }
    void TearDown() override {
        FileUtil::clearSpaceLimit();
        if (mounted) ::umount2(game().c_str(), MNT_DETACH);
        GameStartFixture::TearDown();
    }
    int defaultVersion() const { return ResUpdateHelper::instance().getDefaultLocalVersion(); }
    long packagesFetched(const std::string& name) {
        const auto fetches = packages.server.control().packageFetches();
        return std::count_if(fetches.begin(), fetches.end(),
                             [&](const standin::PackageFetch& fetch) { return fetch.uri.ends_with("/" + name); });
    }
    // Every file of the art archive reads, and the sounds came out of it.
    void expectAWholeInstall() const {
        EXPECT_TRUE(RandomReader::damagedFiles(art().string() + "/", ResUpdateHelper::kDefaultIndex).empty());
        RandomReaderMgr& readers = RandomReaderMgr::instance();
        readers.initArtReader();
        const std::vector<std::string> names = readers.getArtNameList();
        EXPECT_GT(names.size(), 20u);
        for (const std::string& name : names) EXPECT_TRUE(readers.readArtFile(name.c_str())) << name;
        const auto sounds = updatetest::snapshot(root.path() / "game/sound");
        EXPECT_FALSE(sounds.empty());
        EXPECT_TRUE(std::none_of(sounds.begin(), sounds.end(), [](const auto& file) { return file.second.empty(); }));
    }
    // The largest pack of the installed art, which holds something the game reads.
    fs::path largestPack() const {
        fs::path largest;
        for (const auto& entry : fs::directory_iterator(art()))
            if (entry.path().extension() == ".dat" && (largest.empty() || entry.file_size() > fs::file_size(largest)))
                largest = entry.path();
        return largest;
    }

    // A first start on a disk too small for the shipped art: nothing of it counts as installed, nothing is patched.
    // Once `freeDisk` has made room, the next start unpacks it, updates it and every read succeeds.
    void fullDiskThenFreed(const std::function<void()>& freeDisk) {
        {
            journey::Driver driver(app, options);
            ASSERT_TRUE(driver.started()) << driver.error();
            ASSERT_TRUE(driver.awaitScene<ResUpdateScene>(kFrames));
            EXPECT_GT(countLogged(driver, "doUnzipLocalDefaultRes"), 0);
        }
        EXPECT_EQ(defaultVersion(), 0);
        EXPECT_FALSE(fs::exists(art() / "d.ver"));
        EXPECT_FALSE(fs::exists(art() / "d.idx"));
        EXPECT_FALSE(fs::exists(root.path() / "game/patchTemp"));
        EXPECT_FALSE(fs::exists(root.path() / "game/tmp.zip"));
        EXPECT_EQ(packagesFetched("delta_default_1_2.zip"), 0);

        freeDisk();
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(handedOver(driver));
        EXPECT_EQ(countLogged(driver, "unzipDefault ANDROID!!"), 1);
        EXPECT_EQ(defaultVersion(), 2);
        expectAWholeInstall();
    }

    bool mounted = false;
};

TEST_F(WholeInstall, AFullDiskLeavesTheArtUninstalledAndTheNextStartInstallsItWhole) {
    FileUtil::setSpaceLimit(game(), kSmallDisk);
    fullDiskThenFreed([] { FileUtil::clearSpaceLimit(); });
}

TEST_F(WholeInstall, OnARealSmallFileSystemTheSameHolds) {
    if (::mount("tmpfs", game().c_str(), "tmpfs", 0, "size=3m") != 0)
        GTEST_SKIP() << "this machine does not let the test mount a 3 MB file system: " << std::strerror(errno);
    mounted = true;
    fullDiskThenFreed([this] {
        ASSERT_EQ(::mount("tmpfs", game().c_str(), "tmpfs", MS_REMOUNT, "size=64m"), 0) << std::strerror(errno);
    });
}

// The server lists only the shipped version: a removed pack is unpacked again from the shipped package.
TEST_F(WholeInstall, APackRemovedFromAnInstallOfTheShippedVersionIsUnpackedAgain) {
    pb::PbArtVer versions;
    versions.add_defaultver(1);
    versions.add_defaultsize(100);
    versions.set_lastdefaultsize(100);
    versions.set_lastothersize(0);
    updatetest::writeFile(packages.art() / "art.ver", protocol::serializePartial(versions));
    {
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.await([&] { return logged(driver, "NO NeedUpdate!!!"); }, kFrames));
    }
    ASSERT_EQ(defaultVersion(), 1);
    fs::remove(largestPack());

    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.await([&] { return logged(driver, "NO NeedUpdate!!!"); }, kFrames));
    EXPECT_EQ(countLogged(driver, "are damaged ("), 1);
    EXPECT_EQ(countLogged(driver, "unpacked again from resource/default.zip"), 1);
    EXPECT_EQ(defaultVersion(), 1);
    expectAWholeInstall();
}

// After the update the art is newer than the shipped package: a pack cut short makes the next start fetch the
// newest full package.
TEST_F(WholeInstall, APackCutShortInAnUpdatedInstallIsDownloadedAgain) {
    {
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(handedOver(driver));
    }
    ASSERT_EQ(defaultVersion(), 2);
    const fs::path pack = largestPack();
    fs::resize_file(pack, fs::file_size(pack) / 2);

    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitScene<ResUpdateScene>(kFrames));
    EXPECT_EQ(countLogged(driver, "are damaged ("), 1);
    EXPECT_EQ(countLogged(driver, "will be downloaded again"), 1);
    ASSERT_TRUE(driver.awaitText(fullPackageQuestion(), 100));
    ASSERT_TRUE(driver.tap("okButton"));
    ASSERT_TRUE(handedOver(driver));
    EXPECT_EQ(packagesFetched("default_2.zip"), 1);
    EXPECT_EQ(defaultVersion(), 2);
    expectAWholeInstall();
}

}  // namespace
