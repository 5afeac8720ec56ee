/*
 * Runs start, background, foreground and restart through Setup and reads the outcome from the
 * singletons it affects. Where setUp is called, files, roots and frame size are put in place
 * first, because it reads them. Teardown resets the director before Setup::tearDown, and the
 * restart test keeps the same order by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "app/scene/BaseScene.h"
#include "app/startup/ConfigManager.h"
#include "app/text/Language.h"
#include "audio/AudioEngine.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "startup/Setup.h"
#include "support/core/TempDir.h"
#include "writers/ToneFile.h"

namespace {

using engine::AudioEngine;
using engine::Director;

class CoreStartup : public ::testing::Test {
protected:
    void SetUp() override {
        // The director lives as long as the process, so a scene or pause left by an earlier test
        // is removed here.
        Director::instance().reset();
        FileUtil::setWritableRootSource([this] { return root_.path(); });
        AudioEngine::instance().start(false);
    }
    void TearDown() override {
        Director::instance().reset();
        Setup::tearDown();
    }
    TempDir root_;
};

TEST_F(CoreStartup, TheProfileIsReadBeforeTheFirstSceneRuns) {
    {
        // The enclosing block closes the stream, so the text is on disk before setUp reads it.
        std::ofstream profile(root_.path() + UserProfile::kFileName);
        profile << "# User Profile of generate\nfirstOpenTown=1\nlastServer=3\n";
    }
    // With the memory emptied, the "3" below can come only from the file.
    UserProfile::instance()->clear();
    Director::instance().setFrameSize({1280, 640});
    Setup::setUp();

    EXPECT_EQ(UserProfile::instance()->valueForKey("lastServer"), "3");
    EXPECT_DOUBLE_EQ(Director::instance().getAnimationInterval(), 1.0 / 30);
    EXPECT_FALSE(Director::instance().isDisplayStats());
    // The design size is narrower than the frame but equally high. The aspect ratio checked below
    // is the frame's, 1280 / 640 = 2, not that of 1066 x 640.
    EXPECT_EQ(Director::instance().getDesignResolutionSize().width, 1066);
    EXPECT_EQ(Director::instance().getDesignResolutionSize().height, 640);
    EXPECT_FLOAT_EQ(ConfigManager::instance()->getInverseContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(ConfigManager::instance()->getAspectRatio(), 2.0f);
    EXPECT_EQ(ConfigManager::instance()->getFontName(), "Arial");
    EXPECT_EQ(ConfigManager::instance()->getFontSize(), 28);
    // One frame is drawn before the check; by then a scene must be current.
    Director::instance().drawScene();
    EXPECT_NE(BaseScene::getCurrentBaseScene(), nullptr);
}

TEST_F(CoreStartup, BackgroundPausesAndForegroundResumesMusicAndEffects) {
    const std::string music = root_.path() + "music.m4a";
    const std::string effect = root_.path() + "effect.m4a";
    ASSERT_TRUE(samplewriters::writeTone(music, 1.0, 330, 0.4));
    ASSERT_TRUE(samplewriters::writeTone(effect, 1.0, 660, 0.4));
    auto& audio = AudioEngine::instance();
    // Sounds go straight to the engine and setUp is not called, so the background and foreground
    // calls must work without it.
    ASSERT_TRUE(audio.playBackgroundMusic(music, true));
    const auto id = audio.playEffect(effect, false);
    ASSERT_NE(id, AudioEngine::kNoEffect);

    Setup::becomeBackground();
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_FALSE(Director::instance().isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // 2048 floats are 1024 stereo frames. The effect's pause shows only here, since each sample
    // must be exactly zero.
    std::vector<float> stereo(2048);
    audio.mix(stereo);
    EXPECT_TRUE(std::all_of(stereo.begin(), stereo.end(), [](float s) { return s == 0.0f; })) << "silent";

    Setup::becomeActive();
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_TRUE(Director::instance().isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The old id is still valid, so the effect was paused and not stopped.
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

// Two starts in one process, as a restarted activity makes them, each over resources and a storage root of its own:
// the second reads its own strings and asks for its own root, and after the game's end neither start's is kept.
TEST_F(CoreStartup, ASecondStartReadsItsOwnStringsAndStorageRoot) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // The resource root is shared by the whole process, so it is saved here and put back after the
    // loop.
    const std::string savedResourceRoot = files.getResourceRoot();
    TempDir resources[2];
    TempDir storage[2];
    int start = 0;
    // Captures by reference: the source reads start at the time of each call, so one lambda serves
    // storage[0] and then storage[1].
    FileUtil::setWritableRootSource([&] { return storage[start].path(); });
    const char* texts[2] = {"\"CONFIRM_OK\" = \"Fine\";\n", "\"CONFIRM_OK\" = \"Agreed\";\n"};
    const char* shown[2] = {"Fine", "Agreed"};
    Director::instance().setFrameSize({1280, 640});
    for (start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before setUp reads it.
        std::ofstream(resources[start].path() + Language::kFileName) << texts[start];
        files.setResourceRoot(resources[start].path());
        Setup::setUp();
        EXPECT_STREQ(Language::instance()->getText("CONFIRM_OK", "-"), shown[start]);
        EXPECT_EQ(FileUtil::getWritableRoot(), storage[start].path());
        Director::instance().reset();
        Setup::tearDown();
        // The fallback "-" proves that the strings are gone; otherwise "Fine" could linger into
        // the second start.
        EXPECT_STREQ(Language::instance()->getText("CONFIRM_OK", "-"), "-");
    }
    files.setResourceRoot(savedResourceRoot);
    // The source refers to locals of this test, and start is now 2, past the end of both arrays.
    // It must be dropped before TearDown runs.
    FileUtil::setWritableRootSource({});
}

}  // namespace
