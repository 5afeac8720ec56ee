/*
 * Drives the arena popup and the arena fight view on a real scene, tapping widgets by name and
 * stepping frames. Outcomes are read back from label text, widget visibility and two queues:
 * takeActions for screens asked to open and takeQueued for commands bound for the server. Both
 * queues are emptied by reading, so each check covers what happened since the last read. ArenaMgr,
 * PVPMgr, UserData, GameFlag and GuideMgr are shared singletons, so a status has to be parsed
 * before a view is refreshed, and flags or guide steps must be put back afterwards.
 */
#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/startup/GameFlag.h"
#include "battle/BattleFixture.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/village/CCBVillage.h"
#include "data/DataTestSupport.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/pvp/PVPMgr.h"
#include "net/Network.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using namespace arenatest;

// A running scene holding the town HUD and the arena popup, as the town has them.
class ArenaStage : public engine::ApplicationDelegate {
public:
    // These references keep the nodes alive beside the scene's own hold, so a test can take the
    // popup out of the scene and put in another, or call the HUD directly.
    engine::Ref<engine::Scene> scene;
    engine::Ref<CCBVillage> hud;
    engine::Ref<CCBPopupPVPMain> popup;
    // A popup that could not be created is left out of the scene and the launch still succeeds,
    // which is why tests assert on stage.popup before they use it.
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        hud = engine::make<CCBVillage>();
        hud->init();
        scene->addChild(hud.get());
        popup = CCBPopupPVPMain::createView();
        if (popup) scene->addChild(popup.get());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Builds a status whose opponents have the ids 1 to players, named "player1" and so on. Each is
// cached before it is listed, because the entry carries only an id and an index, and the name
// comes from elsewhere. With cd left at 0 no cool-down runs.
pb::PbPvpStatus rankedStatus(int players, int challenges, int cd = 0) {
    pb::PbPvpStatus status;
    for (int id = 1; id <= players; ++id) {
        cachePlayer(id, "player" + std::to_string(id), 10 + id);
        pb::ObjData* entry = status.add_playerids();
        entry->set_id(id);
        entry->set_index(id + 100);
    }
    status.set_ranknum(120);
    status.set_cdtime(cd);
    status.set_challengecount(challenges);
    status.set_rewardgettime(90);
    status.set_rewardgetcoins(500);
    status.set_rewardgetfaith(20);
    status.mutable_characterstatus()->add_fights(1);
    return status;
}

class ModesArenaScreen : public ::testing::Test {
protected:
    ModesArenaScreen() : driver(stage, journey::sampleAssets()) {
        // No art archive: one a test before left indexed (the sample's) is let go, and the pointer's sprite file, which
        // is reported missing once until the sprite cache is emptied, is reported here whatever test before looked for
        // it.
        RandomReaderMgr::instance().artReader().cleanUp();
        ResourceManager::instance().spriteData().releaseAllObject();
        driver.step(1);
        cachePlayer(kSelf, "Aster");
    }
    // The body runs before the members are destroyed, so the driver can still step a frame here.
    // The flag, the guide and the loading state outlive the fixture and would otherwise reach the
    // next test.
    ~ModesArenaScreen() override {
        GameFlag::instance()->set(GameFlag::SKIP_ARENA_COUNT, false);
        GuideMgr::instance().resetForTest();
        ViewHelper::stopLoading();
        driver.step(1);
    }
    // Replaces the whole arena state and then throws away what was queued before, so later checks
    // see only what the test's own taps cause. The frames at the end let the refreshed popup
    // settle before it is tapped.
    void show(const pb::PbPvpStatus& status) {
        ArenaMgr::instance()->clean();
        ArenaMgr::instance()->parseFormData(&status);
        takeActions();
        takeQueued();
        popup().refreshView();
        driver.step(20);
    }
    CCBPopupPVPMain& popup() { return *stage.popup; }

    // The declaration order matters: members are built from top to bottom, and the driver takes
    // the stage, so it comes last and is destroyed first.
    datatest::SampleStrings strings;
    ArenaState state;
    ArenaStage stage;
    journey::Driver driver;
};

TEST_F(ModesArenaScreen, SevenRowsAtMostAndRowsBeyondTheListKeepTheirTextButChallengeNobody) {
    ASSERT_TRUE(stage.popup);
    show(rankedStatus(9, 3));
    // Nine opponents are offered but only seven rows are filled; players 8 and 9 are dropped.
    EXPECT_EQ(popup().shownRows(), 7);
    EXPECT_EQ(popup().getRowName(7)->getString(), "player7");
    // The button's tag holds the opponent's id, not the row. The two agree here only because the
    // ids start at 1 and are listed in order.
    EXPECT_EQ(popup().getChallengeButton(7)->getTag(), 7);

    show(rankedStatus(3, 3));
    // Rows 4 to 7 still carry text from the nine-player status. shownRows is what tells a live row
    // from such a leftover.
    EXPECT_EQ(popup().shownRows(), 3);
    EXPECT_EQ(popup().getRowName(5)->getString(), "player5") << "the list never clears rows";
    ASSERT_TRUE(driver.tap("challengeButton5"));
    driver.step(2);
    EXPECT_TRUE(takeActions().empty()) << "a stale row challenges nobody";
    EXPECT_TRUE(takeQueued().empty());

    ASSERT_TRUE(driver.tap("challengeButton2"));
    driver.step(2);
    EXPECT_EQ(takeActions(), std::vector<int>{ACTION_OPEN_TEAM_SELECT}) << "the team choice comes first";
}

TEST_F(ModesArenaScreen, WithoutChallengesLeftAChallengeBuysOneFirstOrFightsAtOnceWhenThePriceIsNotAsked) {
    // With no challenges left the tap must not open the team choice. It asks for the price and
    // holds opponent 2 as the pending target until the answer comes.
    show(rankedStatus(3, 0));
    ASSERT_TRUE(driver.tap("challengeButton2"));
    driver.step(2);
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeRefreshUseMoney);
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), REFRESH_ARENA_CHALLENGES);
    EXPECT_TRUE(ArenaMgr::instance()->hasPendingChallenge());
    EXPECT_EQ(ArenaMgr::instance()->getPendingTarget(), 2);

    // A refused price drops the held challenge: the next opponent is not fought unasked.
    pb::Result refused;
    refused.set_cmd(pb::CmdTypeRefreshUseMoney);
    refused.set_code(pb::CODE_ERROR_9997);
    refused.set_msg("no price today");
    // The answer is handed to the HUD, not the arena popup, so the HUD has to reach the pending
    // challenge held in ArenaMgr.
    stage.hud->showUseMoney(refused);
    EXPECT_FALSE(ArenaMgr::instance()->hasPendingChallenge());
    EXPECT_EQ(ArenaMgr::instance()->checkCanPK(0), ArenaMgr::kPkNoChallengesLeft);

    // With this flag on, nothing is held and no price is asked: the same tap sends the fight at
    // once, marked to be paid with gems.
    GameFlag::instance()->set(GameFlag::SKIP_ARENA_COUNT, true);
    ASSERT_TRUE(driver.tap("challengeButton3"));
    driver.step(2);
    sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeStartPvpBattle);
    const auto enter = payloadOf<pb::PbPvpEnterObj>(sent[0]);
    EXPECT_EQ(enter.oplayerid(), 3);
    EXPECT_TRUE(enter.usegem());
    EXPECT_FALSE(ArenaMgr::instance()->hasPendingChallenge()) << "the challenge is spent once sent";
    EXPECT_TRUE(takeActions().empty()) << "no team choice";
}

TEST_F(ModesArenaScreen, TheWaitingLayerCoversTheListWhileTheCoolDownRuns) {
    // A cool-down of 40 is enough to show the layer; the button on it asks for a refresh of the
    // cool-down, not of the challenges.
    show(rankedStatus(3, 3, 40));
    EXPECT_TRUE(popup().getWaitLayer()->isVisible());
    ASSERT_TRUE(driver.tap("noWaitButton"));
    driver.step(2);
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), REFRESH_ARENA_COOLDOWN);
    // The test gives no reply to the command, so the loading state is ended by hand.
    ViewHelper::stopLoading();
    driver.step(2);
    // The cool-down is set to zero straight in UserData and refreshView is not called, so the
    // layer has to hide itself while frames run.
    UserData::instance()->mutableStatus().pvpCdTime = 0;
    driver.step(2);
    EXPECT_FALSE(popup().getWaitLayer()->isVisible());
}

TEST_F(ModesArenaScreen, RecordsShowTheFirstFourWithTheRankChangeOfThePlayersOwnSide) {
    // In each log the first two values are the sides, then whether the first side won, then the
    // rank of each side, then whether ranks changed. The second log shows why the side matters:
    // the player is the second side there, so the text takes rank 9, not 4. The third log involves
    // two others and names no rank. The fifth has no layer to go to.
    pb::PbPvpStatus status = rankedStatus(3, 3);
    // A player's name ends up inside rich text, so a name holding a tag must be escaped and shown
    // as letters, not read as an image.
    cachePlayer(70, "<img src='x.png'/>Mallory");
    *status.add_playerpvplog() = log(kSelf, 2, true, 5, 6, true);
    *status.add_playerpvplog() = log(70, kSelf, true, 4, 9, true);
    *status.add_playerpvplog() = log(70, 3, false, 1, 2, true);
    *status.add_playerpvplog() = log(kSelf, 3, false, 7, 8, false);
    *status.add_playerpvplog() = log(kSelf, 1, true, 1, 2, true);
    show(status);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(popup().getRecordLayer(i)->isVisible()) << i;
    // Pieces are searched for separately, so the colours and other markup between them can change
    // without breaking the test.
    struct Case {
        int record;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {1, {"You", " vs ", "player2", ": won", ", now rank 5"}, {}},
        {2, {"&lt;img", "Mallory", ", down to rank 9"}, {"<img"}},
        {3, {": lost"}, {"rank"}},
        {4, {", ranks kept"}, {"still rank"}},
    };
    for (const Case& c : cases) {
        const std::string markup = popup().getRecordLabel(c.record)->getMarkup();
        for (const std::string& piece : c.present)
            EXPECT_NE(markup.find(piece), std::string::npos) << c.record << piece;
        for (const std::string& piece : c.absent) EXPECT_EQ(markup.find(piece), std::string::npos) << c.record << piece;
    }
    EXPECT_NE(popup().getRewardLabel()->getMarkup().find(" 120 "), std::string::npos);

    // An empty log must hide the four layers that the status before it made visible on the same
    // popup.
    show(rankedStatus(3, 3));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(popup().getRecordLayer(i)->isVisible()) << i;
}

// The tutorial's arena step queued by the arena NPC's dialog starts when the popup has scaled in, pointing left of
// the first row, where the opponent the server flagged is listed (or the first opponent when none is); while it
// runs only that row can be challenged, the back, add and top-player buttons do nothing, and the challenge ends the
// step.
TEST_F(ModesArenaScreen, TheTutorialPointsAtTheFirstRowAndOnlyItsChallengeIsTaken) {
    GuideMgr& guide = GuideMgr::instance();
    struct Case {
        int flagged;  // 0: no entry flagged
        int firstOpponent;
    };
    // With entry 3 flagged, that opponent moves up to row 1, so the first button's tag becomes 3.
    // With none flagged the listed order stands and the tag is 1.
    for (const Case c : {Case{3, 3}, Case{0, 1}}) {
        guide.resetForTest();
        pb::PbPvpStatus status = rankedStatus(4, 3);
        // The list counts from zero while ids start at 1, so id 3 is entry 2.
        if (c.flagged) status.mutable_playerids(c.flagged - 1)->set_flag(true);
        // Each case gets a new popup. The old one leaves the scene first, since replacing the
        // reference alone would leave it there, and a tap by name could find its buttons.
        stage.popup->removeFromParent();
        stage.popup = CCBPopupPVPMain::createView();
        ASSERT_TRUE(stage.popup);
        stage.scene->addChild(stage.popup.get());
        show(status);
        EXPECT_EQ(popup().getChallengeButton(1)->getTag(), c.firstOpponent);
        // The step is queued only after show, then the end of the enter action is called directly.
        // That call moves the queued step into the running one and empties the queue.
        guide.mNextStep = GUIDE_STEP_ARENA_ENTRY;
        popup().doEnterActionEnd(&popup());
        driver.step(20);
        EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_ARENA_ENTRY) << c.flagged;
        EXPECT_EQ(guide.mNextStep, GUIDE_STEP_NONE);
        engine::Button* button = popup().getChallengeButton(1);
        // The button's position is relative to its parent and has to be converted before it can be
        // compared with the pointer's.
        const engine::Point at = button->getParent()->convertToWorldSpace(button->getPosition());
        const engine::Point pointer =
            dynamic_cast<CCBGuideDialog&>(*guide.getGuideDialog()).getSpriteLayer()->getPosition();
        EXPECT_FLOAT_EQ(pointer.x, at.x - 140) << c.flagged;
        EXPECT_FLOAT_EQ(pointer.y, at.y + 18) << c.flagged;

        // Each tap has to land on its widget, so the empty queues below prove that the tap was
        // refused and not that it missed.
        for (const char* refused : {"backButton", "addButton", "topPlayer1", "challengeButton2"}) {
            ASSERT_TRUE(driver.tap(refused)) << refused;
            driver.step(2);
        }
        EXPECT_TRUE(takeActions().empty()) << c.flagged;
        EXPECT_TRUE(takeQueued().empty()) << c.flagged;
        EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_ARENA_ENTRY);

        ASSERT_TRUE(driver.tap("challengeButton1"));
        driver.step(2);
        EXPECT_EQ(takeActions(), std::vector<int>{ACTION_OPEN_TEAM_SELECT}) << c.flagged;
        EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE) << "the challenge ends the step";
    }
    // No art archive is installed here: the pointer's sprite is not found, and where it points is what is watched.
    EXPECT_EQ(driver.takeProblems(),
              std::vector<std::string>{"[Missing] ObjectManager::getObject, failed to load: arrow.spr"});
}

// Uses the same stage as the list tests but with the sample art installed, because the result
// banner has to play through to its last stage here.
class ModesArenaFightScreen : public ::testing::Test {
protected:
    ModesArenaFightScreen() : driver(stage, journey::sampleAssets()) {
        // The banners are read from the art archive.
        battletest::useSampleArt();
        driver.step(1);
    }

    datatest::SampleStrings strings;
    ArenaState state;
    ArenaStage stage;
    journey::Driver driver;
};

TEST_F(ModesArenaFightScreen, PanelNamesAndHpBars) {
    struct Name {
        const char* given;
        const char* shown;
    };
    // The name is what follows the last bar, unless that bar is the first character: "|Ash" stays
    // whole, while "|a|Ash" is cut at its second bar and gives "Ash".
    for (const Name& n : {Name{"Ash", "Ash"}, Name{"x|Ash", "Ash"}, Name{"a|b|Ash", "Ash"}, Name{"|Ash", "|Ash"},
                          Name{"|a|Ash", "Ash"}})
        EXPECT_EQ(CCBPVPPlayer::shownName(n.given), n.shown) << n.given;
    struct Bar {
        long long hp, max;
        int width;
    };
    // A full bar is 90 wide, so 50 of 100 gives 45. Health of zero or less gives 0 whatever the
    // maximum; only then does a maximum of 0 count as full, so 5 of 0 gives 90 and nothing is
    // divided by zero.
    for (const Bar& b : {Bar{100, 100, 90}, Bar{50, 100, 45}, Bar{1, 3, 30}, Bar{0, 100, 0}, Bar{0, 0, 0},
                         Bar{5, 0, 90}, Bar{-5, 100, 0}})
        EXPECT_EQ(CCBPVPPlayer::barWidth(b.hp, b.max), b.width) << b.hp << "/" << b.max;
}

TEST_F(ModesArenaFightScreen, TheResultShowsOnceWithTheRewardsOrTheOutcome) {
    struct Case {
        bool win;
        int coins, faith;
        const char *text1, *text2;
    };
    // The outcome is written only when there is no reward: a win with 300 coins and 10 faith shows
    // both rewards and no "Victory!". Coins keep to the second line, so a fight without faith
    // leaves the first one empty.
    const Case cases[] = {
        {true, 0, 0, "Victory!", ""},
        {false, 300, 0, "", "Coins +300"},
        {true, 300, 10, "Faith +10", "Coins +300"},
    };
    for (const Case& c : cases) {
        pb::PbPvpResult result;
        result.set_coin(c.coins);
        result.set_faith(c.faith);
        // The player is set as the first side, so the log's win flag is the player's own result.
        result.mutable_pvplog()->set_playera(kSelf);
        result.mutable_pvplog()->set_win(c.win);
        PVPMgr::instance()->parseFormData(&result);
        engine::Ref<CCBPVPView> view = CCBPVPView::createView();
        ASSERT_TRUE(view);
        view->refreshView();
        stage.scene->addChild(view.get());
        EXPECT_TRUE(PVPMgr::instance()->getIsPVPMode());
        EXPECT_EQ(view->getUserLabel(1)->getString(), "");
        // This tap already finishes the fight, so the finishBattle call below is a second finish
        // and must not add another banner.
        ASSERT_TRUE(driver.tap("quickBut"));
        EXPECT_FALSE(view->getQuickButton()->isVisible());
        view->finishBattle();
        int banners = 0;
        // A plain pointer into the view's children, usable only as long as the view is alive.
        CCBPVPResult* banner = nullptr;
        for (const auto& child : view->getChildren())
            if (auto* each = dynamic_cast<CCBPVPResult*>(child.get())) {
                ++banners;
                banner = each;
            }
        ASSERT_EQ(banners, 1) << "a second finish shows nothing more";
        EXPECT_EQ(banner->rewardLabel(1)->getString(), c.text1);
        EXPECT_EQ(banner->rewardLabel(2)->getString(), c.text2);
        // The texts are set as soon as the banner exists, but stay hidden until it has played.
        EXPECT_FALSE(banner->rewardLabel(1)->isVisible());
        // Taps before the banner has played are ignored; then one closes the fight.
        ASSERT_TRUE(driver.tap("closeButton"));
        EXPECT_NE(view->getParent(), nullptr);
        // The frame limit keeps a banner that never ends from hanging the test; the assertion
        // after the loop reports it instead.
        for (int frame = 0; frame < 600 && banner->getStage() != CCBPVPResult::kDone; ++frame) driver.step(1);
        ASSERT_EQ(banner->getStage(), CCBPVPResult::kDone);
        EXPECT_TRUE(banner->rewardLabel(1)->isVisible());
        ASSERT_TRUE(driver.tap("closeButton"));
        driver.step(1);
        EXPECT_EQ(view->getParent(), nullptr);
        // The local reference is dropped before the mode is checked, so that the test itself does
        // not keep the closed view alive.
        view = nullptr;
        EXPECT_FALSE(PVPMgr::instance()->getIsPVPMode());
    }
}

}  // namespace
