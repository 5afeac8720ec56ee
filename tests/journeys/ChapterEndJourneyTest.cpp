#include <gtest/gtest.h>

#include "battle/world/World.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kMeadowPath = 101;
// Its spiders cannot be cleared in the two minutes the hollow gives.
constexpr int kSpiderHollow = 104;
// The battle's end states as the result scene reads them.
constexpr int kEndLost = 2;
constexpr int kEndEscaped = 3;
// Frames of a fight at 30 a second.
constexpr int kFightFrames = 30 * 240;

using picks::battle;
using picks::cardDraw;
using picks::result;
using picks::tapNode;

// The town asks for the sample chapter's fight, as the chapter select does, and the fight starts from the reply.
void startChapter(journey::Driver& driver, int chapter) {
    Network::instance()->startFight(chapter);
    ASSERT_TRUE(driver.awaitScene<GameScene>(30 * 60));
}

// From the result screen's close button back into the town.
void closeResult(journey::Driver& driver) {
    ASSERT_TRUE(driver.await([&] { return result(driver) && result(driver)->isCloseShown(); }, 30 * 60));
    driver.step(15);
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

// The revealed reward's panel stands clear of the window's bottom edge and still hides the draw's tip under it.
void expectThePanelClearOfTheFoot(journey::Driver& driver) {
    constexpr float kMargin = 8;
    const engine::Node* panel = driver.find("rewardPanel");
    const engine::Node* tip = driver.find("LB_Tip");
    ASSERT_TRUE(panel && tip);
    const engine::Rect at = tutorialroad::worldBox(panel);
    EXPECT_GE(at.minY(), kMargin) << "the reward's panel lies on the window's bottom edge";
    const engine::Rect hidden = tutorialroad::worldBox(tip);
    EXPECT_TRUE(at.minY() <= hidden.minY() && at.minX() <= hidden.minX() && at.maxX() >= hidden.maxX())
        << "the draw's tip shows under the reward's panel";
}

// The meadow path is won; the reward cards are dealt face down and a tap reveals the one the server named; the
// result shows the rating, the exp and the rewards, and the town is reached again with the coins of the fight.
TEST(ChapterEndJourney, AWonChapterDrawsACardShowsItsResultAndReturnsToTownRicher) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    const int coins = UserData::instance()->status().coin;
    startChapter(driver, kMeadowPath);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(driver.await(
        [&] { return cardDraw(driver) && cardDraw(driver)->isReady() && !cardDraw(driver)->getCards().empty(); },
        kFightFrames));
    CCBDropBoxView* cards = cardDraw(driver);
    EXPECT_EQ(cards->getCards().size(), 3u);
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-box-draw.png"));
    tapNode(driver, cards->getCards()[2]);
    ASSERT_NE(cards->getRewardView(), nullptr);
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-box-reward.png"));
    expectThePanelClearOfTheFoot(driver);
    ASSERT_TRUE(driver.tap("BT_FINISH"));

    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver) && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await([&] { return result(driver)->isCloseShown(); }, 30 * 60));
    driver.step(30);
    EXPECT_EQ(result(driver)->getPanels().size(), 1u);
    EXPECT_FALSE(result(driver)->getShowing().empty());
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-result.png"));
    closeResult(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_GT(UserData::instance()->status().coin, coins);
    EXPECT_EQ(
        townjourney::receivedAmong(stage, {pb::CmdTypeStartBattle, pb::CmdTypeBattleBoxOpen, pb::CmdTypeFinishBattle}),
        (std::vector<int>{pb::CmdTypeStartBattle, pb::CmdTypeBattleBoxOpen, pb::CmdTypeFinishBattle}));
    townjourney::endSession();
}

// A refused card pick and a refused upload each leave a way on: the draw closes into the result screen, whose close
// button shows at once and leads back to the town.
TEST(ChapterEndJourney, RefusedPicksAndUploadsStillLeadBackToTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    stage.server.control().addFault(pb::CmdTypeBattleBoxOpen,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "The cards are not ready"});
    stage.server.control().addFault(pb::CmdTypeFinishBattle,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "The result could not be kept"});
    startChapter(driver, kMeadowPath);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return result(driver) != nullptr; }, kFightFrames));
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver)->isCloseShown(); }));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-result-refused.png"));
    closeResult(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    townjourney::endSession();
}

// Enters the town and starts the chapter's fight; the coins held before it are returned.
int fightFromTown(journey::Driver& driver, int chapter) {
    townjourney::enterTown(driver);
    if (::testing::Test::HasFatalFailure()) return 0;
    driver.step(30);
    const int coins = UserData::instance()->status().coin;
    startChapter(driver, chapter);
    return coins;
}

// The light pixels of the caption's letters in the foot of a shown picture, its lowest sixth, below where a glyph
// drawn in the middle of its plate ends.
int lettersAtTheFoot(const engine::Image& frame, const engine::Rect& box) {
    const float scale = float(frame.width()) / engine::Director::instance().getWinSize().width;
    int letters = 0;
    for (int y = int(box.minY() * scale); y < int((box.minY() + box.size.height / 6) * scale); ++y)
        for (int x = int(box.minX() * scale); x < int(box.maxX() * scale); ++x) {
            const engine::Color4B c = frame.pixel(x, frame.height() - 1 - y);
            if (c.r > 220 && c.g > 220 && c.b > 200) ++letters;
        }
    return letters;
}

// A fight that was not won: its result shows the three hints, each named under its picture, instead of panels and
// rewards, and its close leads back to the town with no coins gained.
void expectHintsThenTown(journey::Driver& driver, int coins, const char* screenshot) {
    ASSERT_TRUE(driver.await([&] { return result(driver)->isCloseShown(); }, 30 * 60));
    driver.step(30);
    EXPECT_EQ(result(driver)->getHints().size(), 3u);
    ASSERT_TRUE(entryscreens::shoot(driver, screenshot));
    const engine::Ref<engine::Image> frame = driver.capture();
    ASSERT_TRUE(frame);
    for (const auto& hint : result(driver)->getHints()) {
        EXPECT_TRUE(hint->isVisible());
        EXPECT_GT(lettersAtTheFoot(*frame, tutorialroad::worldBox(hint.get())), 40)
            << "no name under the hint at x " << hint->getPositionX();
    }
    EXPECT_TRUE(result(driver)->getPanels().empty());
    closeResult(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserData::instance()->status().coin, coins);
}

// Out of time in the spiders' hollow: the fight is lost and uploaded as lost.
TEST(ChapterEndJourney, AFightLostOnTimeShowsItsHints) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    const int coins = fightFromTown(driver, kSpiderHollow);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return result(driver) != nullptr; }, 30 * 200));
    EXPECT_EQ(World::instance()->flags().failType, GAME_FAIL_TIME_OUT);
    expectHintsThenTown(driver, coins, "chapter-result-lost.png");
    townjourney::endSession();
}

// No control of the battle lets the team run: the escaped end state is set by hand when the lost meadow fight
// leaves for its result. The fight is uploaded as escaped and the server answers with the escaped rating: the
// result shows the retreat picture.
TEST(ChapterEndJourney, ARetreatIsUploadedAsEscapedAndShowsItsHints) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    const int coins = fightFromTown(driver, kMeadowPath);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    World* world = World::instance();
    GameScene::setSceneChanger([world](GameScene::Next next) {
        ASSERT_EQ(next, GameScene::Next::kResult);
        ASSERT_EQ(world->stats().battleResult, kEndLost);
        world->stats().battleResult = kEndEscaped;
        engine::Director::instance().replaceScene(StatScene::create());
    });
    world->loseGame(GAME_FAIL_BEATEN);
    const bool left = driver.await([&] { return result(driver) != nullptr; }, 30 * 60);
    GameScene::setSceneChanger(nullptr);
    ASSERT_TRUE(left);
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver)->isDataReady(); }));
    const engine::Texture* retreat = engine::TextureCache::instance().addImage("ccb/ccbResources/stat/ret.png");
    ASSERT_NE(retreat, nullptr);
    EXPECT_EQ(result(driver)->getResultSprite()->getTexture(), retreat);
    expectHintsThenTown(driver, coins, "chapter-result-retreat.png");
    townjourney::endSession();
}

// The connection closes instead of answering the upload: the reconnect drops the request with the old connection,
// and the result, which would wait for its reply for good, shows its close button; the close leads back to town.
TEST(ChapterEndJourney, AnUploadLostWithTheConnectionStillLeadsBackToTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    fightFromTown(driver, kMeadowPath);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    stage.server.control().addFault(pb::CmdTypeFinishBattle, {standin::ReplyFault::Kind::CloseMidway, 0, {}, 0});
    World::instance()->loseGame(GAME_FAIL_BEATEN);
    ASSERT_TRUE(driver.await([&] { return result(driver) != nullptr; }, 30 * 60));
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver)->isCloseShown(); }));
    EXPECT_FALSE(ViewHelper::isLoading());
    closeResult(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(stage.received(pb::CmdTypeFinishBattle), 1u);
    townjourney::endSession();
}

}  // namespace
