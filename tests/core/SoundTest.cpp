/*
 * Drives the sound classes through their singletons and judges them by return values, by lines
 * caught from the log sink and by the peak of samples mixed by hand. Keys from tables or constants
 * lead to file paths in a registry, and playing a key hands its file to the engine. The singletons
 * outlive a test, so the fixture clears them, restarts the engine and sets both volumes before
 * each one. Tests that play something first write a real tone file into the sound folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/file/FileUtil.h"
#include "app/profile/SettingMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/sound/SoundManager.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "support/core/TempDir.h"
#include "writers/ToneFile.h"

namespace {

using engine::AudioEngine;

// Sounds under a fresh writable root; the engine is mixed by hand, without a device.
class CoreSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The root comes first, so that a path built by any later call falls inside this test's
        // own directory.
        FileUtil::setWritableRootSource([this] { return root_.path(); });
        SoundManager::instance()->clear();
        GameMusic::instance()->reset();
        GameSound::instance()->releaseVoiceData();
        GameSound::instance()->releaseAllSound();
        AudioEngine::instance().start(false);
        SoundManager::instance()->setMusicVolume(1.0f);
        SoundManager::instance()->setSoundVolume(1.0f);
        // The sink goes in last: lines logged by the resets above are not collected, so exact
        // counts refer to the test body alone.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture. Left in place, the next log line would be
        // pushed into a destroyed vector.
        engine::setLogSink({});
        AudioEngine::instance().end();
    }
    // Compares whole lines, so an expected count of 1 proves both that the line was written and
    // that it was not repeated.
    int logged(const std::string& line) const { return static_cast<int>(std::count(log_.begin(), log_.end(), line)); }
    // No separator is added here, so root_.path() must end with one for the folder to lie inside
    // the root.
    std::string soundDir() const { return root_.path() + "sound/"; }

    TempDir root_;
    std::vector<std::string> log_;
};

// Two floats make one stereo frame: 4096 frames need a buffer of 8192 samples. The absolute value
// is taken so that a negative peak counts as much as a positive one.
double peakOfMix(int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    AudioEngine::instance().mix(stereo);
    double peak = 0;
    for (float sample : stereo) peak = std::max(peak, std::abs(static_cast<double>(sample)));
    return peak;
}

TEST_F(CoreSound, AButtonSoundPlaysFromTheSoundFolder) {
    std::filesystem::create_directories(soundDir());
    ASSERT_TRUE(samplewriters::writeTone(soundDir() + "1001.m4a", 0.2, 440, 0.5));
    // Registers the button's key; as the next check shows, the file name is the key followed by
    // ".m4a".
    GameSound::instance()->loadUISound();
    EXPECT_EQ(SoundManager::instance()->soundPath(1001), soundDir() + "1001.m4a");
    const int id = GameSound::instance()->playSound(SOUND_BUTTON);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(AudioEngine::instance().isEffectPlaying(static_cast<unsigned>(id)));
    // The limit of 0.3 leaves a margin under the 0.5 given to writeTone, yet silence or a much
    // weaker signal still fails.
    EXPECT_GT(peakOfMix(4096), 0.3);
    EXPECT_EQ(logged("play sound: 1001 " + std::to_string(id)), 1);

    // Stopping takes the same constant as playing, not the id returned by playSound; the id serves
    // only to ask the engine.
    GameSound::instance()->stopSound(SOUND_BUTTON);
    EXPECT_FALSE(AudioEngine::instance().isEffectPlaying(static_cast<unsigned>(id)));
}

TEST_F(CoreSound, RegistryKeepsTheFirstPathAndRefusesUnknownKeys) {
    auto* sounds = SoundManager::instance();
    // No file exists at this point, so registering a key only records its path. The tone is
    // written further down, before the key is played.
    sounds->loadSoundWithKey(1001, "1001.m4a");
    sounds->loadSoundWithKey(1001, "other.m4a");
    EXPECT_EQ(sounds->soundPath(1001), soundDir() + "1001.m4a");
    EXPECT_EQ(sounds->playSoundWithKey(4242), -1);
    EXPECT_EQ(logged("SoundManager::playSoundWithKey error path exist..."), 1);
    // A key that never played stops nothing; an effect of another key keeps playing.
    std::filesystem::create_directories(soundDir());
    ASSERT_TRUE(samplewriters::writeTone(soundDir() + "1001.m4a", 0.2, 440, 0.5));
    const int id = sounds->playSoundWithKey(1001);
    ASSERT_GT(id, 0);
    // 1002 is registered but never played and 77 is not registered at all; neither call may reach
    // the effect started for 1001.
    sounds->loadSoundWithKey(1002, "1002.m4a");
    sounds->stopSoundWithKey(1002);
    sounds->stopSoundWithKey(77);
    EXPECT_TRUE(AudioEngine::instance().isEffectPlaying(static_cast<unsigned>(id)));

    // 1.0 is the upper bound: 1.5 reads back as 1.0, while 0.25 lies in range and is kept.
    sounds->setMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(sounds->getMusicVolume(), 1.0f);
    sounds->setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(sounds->getMusicVolume(), 0.25f);
    // The effect volume follows the setting. It is switched on again because SetUp does not reset
    // SettingMgr, so an off setting would last into later tests.
    SettingMgr::instance()->setSoundOn(false);
    EXPECT_FLOAT_EQ(sounds->getSoundVolume(), 0.0f);
    SettingMgr::instance()->setSoundOn(true);
    EXPECT_FLOAT_EQ(sounds->getSoundVolume(), 1.0f);
}

TEST_F(CoreSound, TablesOfAnimationsAndVoices) {
    auto* sound = GameSound::instance();
    // The animation id is in the first column and the sound id in the third. The short row is
    // logged and skipped without ending the load, so the row after it still sets 11 to 2002. "abc"
    // reads as 0, which stays distinct from the -1 of an animation without a row.
    sound->loadSoundTable({{"11", "x", "2001"}, {"12", "x"}, {"11", "x", "2002"}, {"13", "x", "abc"}});
    EXPECT_EQ(logged("arrayToSoundData error count = 2 != 3"), 1);
    EXPECT_EQ(sound->getSoundIDByAniID(11), 2002);  // a later row replaces an earlier one
    EXPECT_EQ(sound->getSoundIDByAniID(13), 0);
    EXPECT_EQ(sound->getSoundIDByAniID(99), -1);
    sound->loadSoundTable({});
    EXPECT_EQ(sound->getSoundIDByAniID(11), 2002);  // an empty table keeps what was there

    // The first column is the index asked for as the second argument, the second is the id and the
    // fourth the sound key. Eight rows minus the short one leave 7, and id 60001 with index 1
    // finds 3002. A negative argument, or an index without a row, gives -1.
    sound->loadVoiceTable({{"0", "60000", "-", "3000"},
                           {"0", "60001", "-", "3001"},
                           {"1", "60001", "-", "3002"},
                           {"1", "500", "-"},
                           {"0", "500", "-", "3500"},
                           {"1", "500", "-", "3501"},
                           {"0", "69999", "-", "3999"},
                           {"0", "70000", "-", "4000"}});
    EXPECT_EQ(logged("arrayToVoiceData error count = 3 != 4"), 1);
    EXPECT_EQ(sound->voices().size(), 7u);
    EXPECT_EQ(sound->getVoiceIdByMosterID(60001, 1), 3002);
    EXPECT_EQ(sound->getVoiceIdByMosterID(60001, -1), -1);
    EXPECT_EQ(sound->getVoiceIdByMosterID(-1, 0), -1);
    EXPECT_EQ(sound->getVoiceIdByMosterID(500, 7), -1);

    // Takes only ids strictly between 60000 and 70000: 60001 and 69999 bring in 3001, 3002 and
    // 3999, while the two bounds themselves stay out.
    sound->loadVoices();
    const std::vector<std::pair<int, bool>> loaded = {{3000, false}, {3001, true}, {3002, true},
                                                      {3500, false}, {3999, true}, {4000, false}};
    for (const auto& [key, expected] : loaded) EXPECT_EQ(sound->isSoundInLib(key), expected) << key;

    // Monster voices are registered for the battle that needs them.
    sound->loadVoicesByMonsterId(500);
    EXPECT_TRUE(sound->isSoundInLib(3500));
    EXPECT_TRUE(sound->isSoundInLib(3501));
    EXPECT_TRUE(SoundManager::instance()->hasSound(3501));
    // 3000 belongs to id 60000, which loadVoices passes over, so it is loaded by key to show below
    // that the release keeps it.
    sound->loadSoundByKey(3000);
    // Only 11 leads to a usable sound. 99 has no row and 13 maps to 0, and neither may upset the
    // call.
    sound->loadSoundsOfAnimations({11, 99, 13});
    EXPECT_TRUE(sound->isSoundInLib(2002));

    // Player voices survive the end of a battle, 60000 included; the rest is dropped but stays registered.
    sound->releaseAllSound();
    // 4000 is false because it was never loaded; 3500 and 2002 were loaded and then dropped.
    const std::vector<std::pair<int, bool>> kept = {{3000, true},  {3001, true},  {3999, true},
                                                    {3500, false}, {2002, false}, {4000, false}};
    for (const auto& [key, expected] : kept) EXPECT_EQ(sound->isSoundInLib(key), expected) << key;
    EXPECT_TRUE(SoundManager::instance()->hasSound(3500));
}

TEST_F(CoreSound, MusicPlaysOnceAndResumesWhenAskedAgainAfterAPause) {
    std::filesystem::create_directories(soundDir());
    ASSERT_TRUE(samplewriters::writeTone(soundDir() + "m7.m4a", 0.5, 330, 0.5));
    auto* music = GameMusic::instance();
    // The lookup key is in the second column and the music id in the fourth, so 1001 gives 7. The
    // three-column row is logged and skipped.
    music->loadMusicTable({{"1", "1001", "-", "7"}, {"2", "2002", "-"}, {"3", "2003", "-", "8"}});
    EXPECT_EQ(logged("loadMusicConfig error count = 3 != 4"), 1);
    music->loadMusic();
    EXPECT_EQ(logged("file = m7.m4a, key = 7"), 1);
    // With 7 as first argument the result equals that of the short form, for known keys and for
    // the unknown 555 alike.
    for (int key : {1001, 2003, 555}) EXPECT_EQ(music->getMusicIDBy(7, key), music->getMusicIDBy(key)) << key;
    EXPECT_EQ(music->getMusicIDBy(1001), 7);
    EXPECT_EQ(music->getMusicIDBy(555), -1);

    music->play(7);
    // Asking for the music already playing must not start it again, hence a single log line.
    music->play(7);
    EXPECT_EQ(logged("play music: 7"), 1);
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_GT(peakOfMix(2048), 0.3);
    music->pause();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    // The log count below stays at 1, which tells a resume from a fresh start.
    music->play(7);
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(logged("play music: 7"), 1);

    // An unknown key: nothing plays, and -1 becomes the current music.
    music->play(-1);
    EXPECT_EQ(music->currentMusicId(), -1);
}

}  // namespace
