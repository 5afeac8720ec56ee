#include <gtest/gtest.h>

#include <functional>

#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "journeys/TownStage.h"
#include "protocol/CmdProto.pb.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

// A refusal while the town loads ends at the title with the server's message; the next login gets in.
TEST(TownRefusalJourney, ARefusedLoadingReplyReturnsToTheTitleWithoutTheBusyIndicator) {
    entrytest::EntryStage stage;
    stage.server.control().addFault(pb::CmdTypePlayerMissionList,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "Missions are resting"});
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::loginAsGuest(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypePlayerMissionList) == 1; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Missions are resting"));
    EXPECT_FALSE(ViewHelper::isLoading());
    townjourney::endSession();
}

void openView(VillageScene& scene, int id) {
    Village::instance()->setOpenViewId(id);
    scene.openViewByOpenViewID();
}

// Refused requests of the town, like the chapter list the stand-in serves, take the busy indicator down and leave the
// player in town. The requests come from a chat click on a player's name and from the views a town list leaves for
// the town to open.
TEST(TownRefusalJourney, RefusedTownRequestsTakeTheBusyIndicatorDown) {
    entrytest::EntryStage stage;
    // The stand-in serves the arena and other players' information; here it refuses each once.
    stage.server.control().addFault(pb::CmdTypeArenaShow,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "The arena is closed today"});
    stage.server.control().addFault(pb::CmdTypeOtherPlayerInfo,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "Rowan is away"});
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    const std::vector<std::pair<int, std::function<void(VillageScene&)>>> requests = {
        {pb::CmdTypeOtherPlayerInfo,
         [](VillageScene& s) { s.didReceiveChatViewClickEvent(VillageScene::kChatPlayer, "90001"); }},
        {pb::CmdTypeArenaShow, [](VillageScene& s) { openView(s, VillageScene::kOpenArena); }},
        {pb::CmdTypeChapterStatus, [](VillageScene& s) { openView(s, VillageScene::kOpenChapters); }},
    };
    for (const auto& [cmd, send] : requests) {
        const std::size_t before = stage.received(cmd);
        ASSERT_NE(town(driver), nullptr);
        send(*town(driver));
        EXPECT_TRUE(ViewHelper::isLoading()) << cmd;
        ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(cmd) > before && !ViewHelper::isLoading(); }))
            << cmd;
        driver.step(5);
        EXPECT_NE(town(driver), nullptr) << cmd;
        EXPECT_FALSE(ViewHelper::isLoading()) << cmd;
        EXPECT_EQ(Village::instance()->getOpenViewId(), 0) << cmd;
    }

    // A sweep needs a higher level than the sample player's: it is refused here, nothing is sent.
    openView(*town(driver), VillageScene::kOpenFastBattle);
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(Village::instance()->getOpenViewId(), 0);
    const std::vector<std::string> toasts = entryscreens::toastTexts(driver);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Sweep is still locked."))
        << (toasts.empty() ? std::string("no toast") : toasts.back());
    driver.step(30);
    EXPECT_EQ(stage.received(pb::CmdTypeFastBattleRestartCheck), 0u);
    townjourney::endSession();
}

}  // namespace

namespace {

// A server that goes away for good: the reconnect's tries run out, and the title the player lands on says why.
TEST(TownRefusalJourney, AServerGoneForGoodReturnsToTheTitleWithTheReason) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_NE(town(driver), nullptr);
    stage.server.stop();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The connection to the server was lost."))
        << "toasts: " << entryscreens::toastTexts(driver).size();
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-server-gone-title.png"));
    townjourney::endSession();
}

}  // namespace
