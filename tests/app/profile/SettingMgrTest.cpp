/*
 * Exercises loading and saving of the sound and display settings through the shared UserDefaults
 * store. Every test starts from a file in its own temporary folder, and loading that file again
 * plays the part of a restart.
 */
#include <gtest/gtest.h>

#include "app/profile/SettingMgr.h"
#include "io/UserDefaults.h"
#include "support/core/TempDir.h"

namespace {

class CoreSettingMgr : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefaults::instance().load(dir.path() + "UserDefaults.xml"); }
    // Loading a file that does not exist leaves the shared store without this test's values.
    void TearDown() override { engine::UserDefaults::instance().load(dir.path() + "gone.xml"); }
    static SettingMgr& settings() { return *SettingMgr::instance(); }
    TempDir dir;
};

TEST_F(CoreSettingMgr, AFirstRunStoresTheDefaultsAtOnce) {
    // Values other than the defaults go in first, so the checks below prove that the load has
    // overwritten them.
    settings().mBgmVolume = 0.25f;
    settings().mShowOtherPlayer = 2;
    settings().loadSetting();
    EXPECT_EQ(settings().mBgmVolume, 1.0f);
    EXPECT_EQ(settings().mSfxVolume, 1.0f);
    EXPECT_EQ(settings().mShowOtherPlayer, 1);

    // Reading the file again shows that the defaults reached the disk without a call to
    // saveSetting.
    engine::UserDefaults::instance().load(dir.path() + "UserDefaults.xml");
    EXPECT_EQ(engine::UserDefaults::instance().getInt("rmsVersion"), 1);
    EXPECT_EQ(engine::UserDefaults::instance().getFloat("sfxVolume"), 1.0f);
    EXPECT_EQ(engine::UserDefaults::instance().getInt("showOtherPlayer"), 1);
}

TEST_F(CoreSettingMgr, SavedSettingsSurviveARestartAndMissingValuesReadAsZero) {
    settings().loadSetting();
    settings().setMusicOn(false);
    settings().setSoundOn(true);
    settings().mShowOtherPlayer = 2;
    EXPECT_FALSE(settings().isMusicOn());
    EXPECT_TRUE(settings().isSoundOn());
    settings().saveSetting();

    // Memory is changed after the save, so the values expected below can only come from the file.
    settings().mBgmVolume = 0.5f;
    settings().mShowOtherPlayer = 0;
    engine::UserDefaults::instance().load(dir.path() + "UserDefaults.xml");
    settings().loadSetting();
    // Music switched off is stored as volume 0, and sound switched on as volume 1.
    EXPECT_EQ(settings().mBgmVolume, 0.0f);
    EXPECT_EQ(settings().mSfxVolume, 1.0f);
    EXPECT_EQ(settings().mShowOtherPlayer, 2);

    // The stored rmsVersion stays, so this is not a first run: the missing values read as 0 and
    // not as the default 1.
    engine::UserDefaults::instance().remove("sfxVolume");
    engine::UserDefaults::instance().remove("showOtherPlayer");
    settings().loadSetting();
    EXPECT_EQ(settings().mSfxVolume, 0.0f);
    EXPECT_EQ(settings().mShowOtherPlayer, 0);
}

}  // namespace
