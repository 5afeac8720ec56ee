#include <gtest/gtest.h>

#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using luckyjourney::drawScreen;

// The town's own draw button opens the lucky boxes: the everyday boxes and the chests. The first box is drawn from
// the back of its card; the reveal deals its results (the item, the fragments and the new heroine, whose unlock is
// celebrated) and OK ends it. Back closes the screen and the town walks again.
TEST(MinigameLuckyBoxJourney, TheTownsDrawButtonLeadsToADrawItsRevealAndBackToTheTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GuideMgr::instance().closeGuide();
    driver.step(30);
    const int gems = UserData::instance()->getGem();

    ASSERT_TRUE(driver.tap("openChestBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return drawScreen(driver) && drawScreen(driver)->getCards().size() == 2; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeLuckyBoxShow}),
              (std::vector<int>{pb::CmdTypeLuckyBoxShow}));
    CCBFragmentGetView* screen = drawScreen(driver);
    driver.step(20);
    EXPECT_EQ(screen->getLabel("LB_GEM")->getString(), std::to_string(gems));
    ASSERT_TRUE(entryscreens::shoot(driver, "lucky-boxes.png"));

    picks::tapNode(driver, screen->getCards()[0]->getCheckButton());
    driver.step(25);
    ASSERT_FALSE(screen->getCards()[0]->isFrontShown());
    ASSERT_TRUE(entryscreens::shoot(driver, "lucky-boxes-back.png"));
    picks::tapNode(driver, screen->getSections()[0]->getCheckButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getRewardView() != nullptr; }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeLuckyBoxDo}), (std::vector<int>{pb::CmdTypeLuckyBoxDo}));
    luckyjourney::confirmEveryCard(driver, "lucky-reveal.png", "lucky-reveal-hero.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(screen->getRewardView(), nullptr);
    // The free box drawn cools down: its price and the time until it is ready again.
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "lucky-boxes-cooling.png"));

    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return drawScreen(driver) == nullptr; }, 60));
    luckyjourney::expectTheTownWalks(driver);
    townjourney::endSession();
}

}  // namespace
