#include <gtest/gtest.h>

#include "app/profile/SettingMgr.h"
#include "ccb/title/CCBTitle.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "widget/Button.h"

namespace {

using entrytest::EntryStage;

constexpr int kFrames = 600;

TEST(EntryTitleJourney, TheTitleScreenShowsItsNameButtonsAndVersionAndTogglesMusic) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()); }));
    ASSERT_TRUE(driver.awaitText("VELTRANE", kFrames));
    EXPECT_TRUE(driver.hasText("Version 0.1.0"));
    // The desktop's channel SDK has no session: the account login opens over the title once the URL set is in.
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "entry-title-login.png"));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.await([&] { return driver.find("backBtn") == nullptr; }, kFrames));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "entry-title.png"));

    // Music starts as the settings say; the visible button of the pair turns it the other way.
    const bool musicWasOn = SettingMgr::instance()->isMusicOn();
    ASSERT_TRUE(driver.tap(musicWasOn ? "musicOnBtn" : "musicOffBtn"));
    driver.step(2);
    EXPECT_NE(musicWasOn, SettingMgr::instance()->isMusicOn());
    EXPECT_NE(nullptr, driver.find(musicWasOn ? "musicOffBtn" : "musicOnBtn"));
    EXPECT_EQ(nullptr, driver.find(musicWasOn ? "musicOnBtn" : "musicOffBtn"));
    EXPECT_TRUE(driver.problems().empty()) << driver.problems().front();
}

}  // namespace
