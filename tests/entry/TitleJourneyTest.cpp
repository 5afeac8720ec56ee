#include <gtest/gtest.h>

#include "app/profile/SettingMgr.h"
#include "ccb/login/CCBLoginView.h"
#include "ccb/title/CCBTitle.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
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
}

// "Log in" pressed while the title still plays its animation: the URL set and the guest check answer before the
// animation's end, which asks for the login popup again. One popup opens, and once it is closed the guest button that
// the check allowed is there to press.
TEST(EntryTitleJourney, ALoginPressedDuringTheAnimationKeepsTheGuestButtonAndOpensOnePopup) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()); }));
    CCBTitle* title = dynamic_cast<TitleScene*>(driver.runningScene())->getTitleView();
    ASSERT_TRUE(driver.tap("tovaraBtn"));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    // The animation lasts 1.2 s, 36 frames at 30 a second: after 90 more it has ended whatever it had left.
    constexpr int kPastTheAnimation = 90;
    driver.step(kPastTheAnimation);
    int popups = 0;
    for (const auto& child : title->getChildren()) popups += dynamic_cast<CCBLoginView*>(child.get()) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.await([&] { return driver.find("backBtn") == nullptr; }, kFrames));
    EXPECT_NE(driver.find("tloginBtn"), nullptr);
}

// "Play as guest" pressed while the title still plays its animation: the guest login opens the server list before
// the animation ends, and its end opens no account login under the list, whose server then logs in.
TEST(EntryTitleJourney, AGuestLoginPressedDuringTheAnimationLeavesTheServerListOnTop) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()); }));
    ASSERT_TRUE(driver.tap("tloginBtn"));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }));
    constexpr int kPastTheAnimation = 90;
    driver.step(kPastTheAnimation);
    EXPECT_EQ(driver.find("backBtn"), nullptr);
    ASSERT_TRUE(driver.tap("bt_cell"));
    EXPECT_TRUE(entryscreens::awaitReply(driver, [&] { return stage.received(pb::CmdTypeLogin) == 1; }));
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    UserData::instance()->clean();
}

}  // namespace
