/*
 * Runs the real sample packages through the archive, sound, data table and text code. The fixture
 * points the managers at a fresh writable folder and starts the audio engine, and its helpers
 * unpack the archives and copy the sounds out. Order matters in the large test: packages first,
 * then sounds on disk, then the sound library, and each data table before the lookups that need
 * it. The strings test needs none of this unpacking and parses the shipped file directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/sound/SoundManager.h"
#include "app/text/Language.h"
#include "app/text/StringParser.h"
#include "audio/AudioEngine.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "render/Texture.h"
#include "support/core/TempDir.h"
#include "support/paths/SamplePaths.h"

namespace {

const std::string kAssets = VELTRANE_SAMPLE_ASSETS;
// Both the server id source and the name of the unpacked table folder use this value, so they
// cannot drift apart.
constexpr int kServer = 1;

// The sample world's shipped packages, unpacked into an empty writable root as the start-up check does.
class CoreSampleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtil::setWritableRootSource([this] { return root_.path(); });
        RandomReaderMgr::instance().setServerIdSource([] { return kServer; });
        engine::AudioEngine::instance().start(false);
    }
    void TearDown() override { engine::AudioEngine::instance().end(); }

    void unpackShippedPackages() {
        ASSERT_EQ(ZipUtil::unzipToFolder(kAssets + "/resource/default.zip", root_.path() + "art/"), ZipUtil::kOk);
        ASSERT_EQ(ZipUtil::unzipToFolder(kAssets + "/resource/table.zip",
                                         root_.path() + "table_" + std::to_string(kServer) + "/"),
                  ZipUtil::kOk);
        // The archives have to be on disk before init(), since the reads that follow depend on
        // what it finds there.
        RandomReaderMgr::instance().init();
    }
    // What the sound unpacking of the connection layer does: every sound of the art archive into the sound folder.
    void extractSounds() {
        auto& archives = RandomReaderMgr::instance();
        // An output stream does not create folders, so without this step every write below would
        // fail.
        std::filesystem::create_directories(archives.getSoundDir());
        for (const std::string& name : archives.getArtNameList()) {
            if (!name.ends_with(".m4a")) continue;
            auto bytes = archives.readArtFile(name.c_str());
            ASSERT_TRUE(bytes) << name;
            std::ofstream(archives.getSoundDir() + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        }
    }

    // gtest builds a new fixture for each test, so each one starts with an empty root.
    TempDir root_;
};

// Mixes 8192 samples, that is 4096 stereo frames, and returns the largest absolute value. Silence
// gives 0.
double peakOfMix() {
    std::vector<float> stereo(8192);
    engine::AudioEngine::instance().mix(stereo);
    double peak = 0;
    for (float s : stereo) peak = std::max(peak, std::abs(static_cast<double>(s)));
    return peak;
}

TEST_F(CoreSampleWorld, ShippedPackagesUnpackAndTheirPicturesTablesAndSoundsAreRead) {
    unpackShippedPackages();
    auto& archives = RandomReaderMgr::instance();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_TRUE(std::filesystem::exists(root_.path() + "art/" + letter + ".dat")) << letter;
    EXPECT_EQ(std::filesystem::file_size(root_.path() + "art/d.ver"), 4u);

    const auto icon = archives.readArtTexture("item_1.png");
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->pixelsWide(), 0);
    const auto music = archives.readTable2DArray("music.csv", 1);
    ASSERT_EQ(music.size(), 28u);
    // The header line is skipped, so index 0 is the first data row.
    EXPECT_EQ(music[0], (std::vector<std::string>{"1", "1001", "title", "1"}));

    // The other package, unpacked into the same folder when the player first travels beyond the default towns,
    // leaves the default art whole.
    ASSERT_EQ(ZipUtil::unzipToFolder(kAssets + "/resource/other.zip", root_.path() + "art/"), ZipUtil::kOk);
    archives.init();
    ASSERT_TRUE(archives.readArtTexture("item_1.png"));
    EXPECT_GT(std::filesystem::file_size(root_.path() + "art/a.dat"), 0u);

    extractSounds();
    // Comes after extractSounds(), which puts the sound files in place.
    SoundManager::instance()->doLoadSoundMusic();
    const int effect = GameSound::instance()->playSound(SOUND_BUTTON);
    ASSERT_GT(effect, 0);
    // No music has been started yet, so a peak this high has to come from the button sound.
    EXPECT_GT(peakOfMix(), 0.2);
    EXPECT_EQ(GameSound::instance()->getSoundIDByAniID(600), 2002);
    // A battle loads the sounds of its attacks' animations from the attack table.
    ASSERT_TRUE(AttDataMgr::instance().loadFromFile());
    // Checked beforehand so that the load for attack 100 is what brings 2001 in. Since 2003 stays
    // absent afterwards, the call does not simply load everything.
    EXPECT_FALSE(GameSound::instance()->isSoundInLib(2001));
    GameSound::instance()->loadGameSoundByAttId(100);
    EXPECT_TRUE(GameSound::instance()->isSoundInLib(2001));
    EXPECT_TRUE(GameSound::instance()->isSoundInLib(2002));
    EXPECT_FALSE(GameSound::instance()->isSoundInLib(2003));
    // An attack id that is not in the table has to be tolerated; the test passes here by getting
    // past the call.
    GameSound::instance()->loadGameSoundByAttId(99999);
    // Dialog markup names monsters and items from the tables.
    ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
    ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
    EXPECT_EQ(StringParser::patternString("<-monster60001-> found <-item3001->"), "Brannoc found Wanderer blade");
    EXPECT_EQ(StringParser::patternToColorString("<-item3001->"), "{s|Wanderer blade|0xb80000}");
    // An id without an item yields a fixed placeholder instead of empty text or the raw markup.
    EXPECT_EQ(StringParser::patternString("<-item1->"), "<unknown item>");
    EXPECT_EQ(GameSound::instance()->getVoiceIdByMosterID(60002, 0), 3002);
    EXPECT_TRUE(GameSound::instance()->isSoundInLib(3001));

    const int title = GameMusic::instance()->getMusicIDBy(1001);
    // Agrees with the first row of music.csv checked above: 1, 1001, title, 1.
    EXPECT_EQ(title, 1);
    GameMusic::instance()->play(title);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(CoreSampleWorld, TheStringsFileReadsAsTheGameExpects) {
    // Opened in binary so that line ends arrive unchanged; the parser separates entries at exactly
    // a semicolon and a line feed.
    std::ifstream in(kAssets + "/Localizable_zhcn.strings", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Language::Table table;
    Language::parseStrings(text, table);
    EXPECT_EQ(table.at("WELCOME"), "Welcome, %s!\nYour adventure begins.");
    EXPECT_EQ(table.at("QUOTE_SAMPLE"), "The elder said \"go west\".");
    EXPECT_EQ(table.at("CONNECT_INFO_RECONNECT_SUCCESS"), "Reconnected");
    // Every entry of the file is read: one to each line that starts with a quoted key.
    std::size_t entryLines = 0;
    std::istringstream lines(text);
    // The test for an empty line has to come first, because front() on an empty string is
    // undefined. Each match adds true, which counts as 1.
    for (std::string line; std::getline(lines, line);) entryLines += !line.empty() && line.front() == '"';
    // Keeps the comparison below meaningful: a file that failed to open would otherwise pass with
    // 0 equal to 0.
    EXPECT_GT(entryLines, 26u);
    // Equality also requires that no key occurs twice, since a later entry replaces an earlier
    // one.
    EXPECT_EQ(table.size(), entryLines);
}

}  // namespace
