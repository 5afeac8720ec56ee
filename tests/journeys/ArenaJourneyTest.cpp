/*
 * Plays the arena from end to end through the real screens: a driver steps frames and taps buttons
 * while a test server answers the commands. A journey enters the town, opens the arena, challenges
 * a player and steps the replay until the result appears, then compares the screens, the fight's
 * models and the commands the server received. The managers are process-wide singletons, so a
 * journey ends its session before it finishes. Some journeys first log in once and leave, change
 * the saved role on the server, and log in again with a second driver that sees the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ArenaSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// The player id expected both as the tag of the first row's challenge button and as the opponent
// in the command sent to the server.
constexpr int kTopRanked = 80001;
using arenajourney::arena;
using arenajourney::challengeFiora;
using arenajourney::chooseTheTeamAgainstFiora;
using arenajourney::fight;
using arenajourney::kReplayFrames;
using arenajourney::result;

// Gives null when the running scene is not the village, so callers that use the result directly
// must already be in the town.
VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

// Walks the received commands in order and starts afresh at each challenge, so the latest one is
// returned; the result is empty if none was sent.
std::optional<pb::PbPvpEnterObj> lastChallenge(entrytest::EntryStage& stage) {
    std::optional<pb::PbPvpEnterObj> enter;
    for (const auto& command : stage.server.control().received()) {
        if (command.cmd != pb::CmdTypeStartPvpBattle || !command.obj) continue;
        enter.emplace();
        protocol::parsePartial(*enter, *command.obj);
    }
    return enter;
}

// The arena opened from its NPC, a challenge of the top-ranked player, whose team is stronger than a new player's:
// the replay with its heal and the challenger's fall, the server's result, a lost fight that pays nothing, and the
// arena refreshed behind it with the ranks kept.
TEST(ModesArenaJourney, OpenChallengeAndWatchTheReplayToTheServersResult) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);

    // The action is only queued here. The popup and its rows appear in later frames, after the
    // server has answered, hence the waits below.
    auto open = std::make_unique<Action>(ACTION_OPEN_ARENA);
    ActionManager::instance()->addAction(std::move(open));
    ASSERT_TRUE(awaitReply(driver, [&] { return arena(driver) && arena(driver)->shownRows() == 6; }));
    // The rows can be there while the loading view is still up, so this is waited for separately
    // before any button is tapped.
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeArenaShow, pb::CmdTypePlayerInfoList}),
              (std::vector<int>{pb::CmdTypeArenaShow, pb::CmdTypePlayerInfoList}));
    driver.step(30);
    CCBPopupPVPMain& popup = *arena(driver);
    EXPECT_EQ(popup.getRowName(1)->getString(), "Brisa");
    EXPECT_EQ(popup.getChallengeButton(1)->getTag(), kTopRanked);
    EXPECT_EQ(ArenaMgr::instance()->getRank(), 6);
    EXPECT_FALSE(popup.getRecordLayer(1)->isVisible()) << "no fights yet";
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-main.png"));

    // The player's own row challenges nobody; the top player's opens the team choice, whose start sends the fight.
    ASSERT_TRUE(driver.tap("challengeButton6"));
    // A few frames give a wrongly sent challenge time to reach the server before its absence is
    // checked.
    driver.step(2);
    EXPECT_FALSE(lastChallenge(stage).has_value());
    ASSERT_TRUE(driver.tap("challengeButton1"));
    ASSERT_TRUE(driver.awaitNode("fightBtn", 120));
    driver.step(20);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) != nullptr; }));
    // Read after the fight has opened, so the command must have arrived; its opponent must be the
    // id that the tapped button carried.
    const std::optional<pb::PbPvpEnterObj> sent = lastChallenge(stage);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->oplayerid(), kTopRanked);
    EXPECT_FALSE(sent->usegem());
    EXPECT_TRUE(PVPMgr::instance()->getIsPVPMode());

    CCBPVPView& view = *fight(driver);
    EXPECT_EQ(view.getUserLabel(2)->getString(), "Brisa");
    // Places from 1 belong to the challenger and places from 7 to the opponent. The new player has
    // a single hero, so place 2 has no panel.
    for (int place : {1, 7, 8, 9, 10}) EXPECT_NE(view.getPanel(place), nullptr) << place;
    EXPECT_EQ(view.getPanel(2), nullptr);
    PVPModel* hero = PVPMgr::instance()->getModelByPosition(1);
    PVPModel* leader = PVPMgr::instance()->getModelByPosition(7);
    // The loop looks for the first rise in the leader's hit points. The lowest value is brought up
    // to date before the comparison, so a falling frame cannot count as a heal, and once healedTo
    // is set the pair is frozen. With 920, 614, 767 the lowest goes to 614 and the third value
    // records 614 to 767.
    int64_t healedFrom = 0, healedTo = 0, lowest = leader->getHP();
    bool shotMidFight = false;
    for (int frame = 0; frame < kReplayFrames && !result(driver); ++frame) {
        driver.step(1);
        if (leader->getHP() < lowest) lowest = leader->getHP();
        if (leader->getHP() > lowest && healedTo == 0) {
            healedFrom = lowest;
            healedTo = leader->getHP();
        }
        if (!shotMidFight && healedTo > 0) {
            // These extra frames let the heal show in the picture. They are not counted against
            // the replay's limit, and the two healing figures are already fixed.
            driver.step(20);
            ASSERT_TRUE(entryscreens::shoot(driver, "arena-fight.png"));
            shotMidFight = true;
        }
    }
    ASSERT_NE(result(driver), nullptr) << "the replay did not end";
    // Her leader, 920 hit points at her level 14 by the heroes' rule, loses a third (306) and is healed by half of it.
    EXPECT_EQ(healedFrom, 614);
    // Half of the 306 lost is 153, and 614 + 153 = 767.
    EXPECT_EQ(healedTo, 767);
    EXPECT_EQ(hero->getHP(), 0);
    // The same figure as right after the heal, so nothing has hurt her leader since.
    EXPECT_EQ(leader->getHP(), 767);
    EXPECT_EQ(view.getPanel(1), nullptr) << "the fallen hero's panel goes";
    for (int place : {7, 8, 9, 10}) EXPECT_NE(view.getPanel(place), nullptr) << place;
    // Both banners exist whatever the outcome; the one that does not apply stays stopped, and the
    // running one tells which side won.
    EXPECT_EQ(result(driver)->banner(true)->getState(), Sprite::State::kStopped) << "a loss shows no win banner";
    EXPECT_NE(result(driver)->banner(false)->getState(), Sprite::State::kStopped);
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-defeat.png"));
    // The reward labels are read once the result has reached its last stage, after the banner.
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver)->getStage() == CCBPVPResult::kDone; }));
    EXPECT_EQ(result(driver)->rewardLabel(1)->getString(), "Defeat");
    EXPECT_EQ(result(driver)->rewardLabel(2)->getString(), "");
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-result.png"));

    // The banner closes the fight; the arena behind it keeps the rank and shows the record.
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) == nullptr; }));
    EXPECT_FALSE(PVPMgr::instance()->getIsPVPMode());
    // The arena is looked up again, because the earlier popup reference would dangle if the screen
    // had been rebuilt behind the fight.
    ASSERT_NE(arena(driver), nullptr);
    EXPECT_EQ(ArenaMgr::instance()->getRank(), 6);
    driver.step(10);
    EXPECT_TRUE(arena(driver)->getRecordLayer(1)->isVisible());
    // The record is rich text, so the test searches its markup for the words and does not depend
    // on the styling around them.
    const std::string record = arena(driver)->getRecordLabel(1)->getMarkup();
    EXPECT_NE(record.find("You"), std::string::npos);
    EXPECT_NE(record.find(": lost"), std::string::npos);
    townjourney::endSession();
}

// The challenged player fights with her own team: the hero her records name leads it, her own hero fights beside him
// in her figure and bearing her name, a priest third and one in reserve; the fight is fought to the server's result,
// whose banner names it won long enough to read before the rewards show. The top player, Brisa, is met by a role
// strong enough for her team.
TEST(ModesArenaJourney, TheChallengedPlayerLeadsHerOwnTeamAndTheBannerNamesTheOutcome) {
    entrytest::EntryStage stage;
    {
        // This first login leaves a role on the server with a character in it, which the change
        // below needs because it edits the front of the list. The scope ends this driver before
        // the second one starts.
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    // An ASSERT inside a helper returns from that helper alone, so the test has to ask for itself
    // whether it may go on.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(
        stage, [](standin::world::Role& role) { role.characters.front().set_charactervalue(1500); }));
    // A new login is what brings the changed role into the game; the first session had loaded the
    // old values.
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    arenajourney::challenge(driver, "Brisa");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-opponent.png"));

    CCBPVPView& view = *fight(driver);
    EXPECT_EQ(view.getUserLabel(2)->getString(), "Brisa");
    // Job numbers as the fight's models report them; 0 is the hero a player starts with.
    constexpr int kOwnHero = 0, kRogue = 5, kPriest = 4;
    const PVPMgr& replay = *PVPMgr::instance();
    // The leader stands at 7, her own hero at 8, the priest at 9 and the reserve at 10. The
    // pointers are checked before use since an empty place gives null.
    PVPModel* leader = replay.getModelByPosition(7);
    PVPModel* herself = replay.getModelByPosition(8);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(herself, nullptr);
    EXPECT_EQ(leader->getJob(), kRogue);
    EXPECT_EQ(herself->getJob(), kOwnHero);
    ASSERT_NE(replay.getModelByPosition(9), nullptr);
    EXPECT_EQ(replay.getModelByPosition(9)->getJob(), kPriest);
    for (int place : {7, 8, 9}) {
        ASSERT_NE(replay.getModelByPosition(place), nullptr) << place;
        EXPECT_TRUE(replay.getModelByPosition(place)->isBattling()) << place << " fights from the start";
        EXPECT_NE(view.getPanel(place), nullptr) << place;
    }
    // The panel at place 8 carries the player's name, because that fighter is her own hero and not
    // a hired one.
    EXPECT_EQ(view.getPanel(8)->nameLabel()->getString(), "Brisa");

    PVPModel* reserve = replay.getModelByPosition(10);
    ASSERT_NE(reserve, nullptr);
    // The reserve has a model from the start but does not fight yet, which sets it apart from the
    // three places checked above.
    EXPECT_FALSE(reserve->isBattling());
    bool reserveCameIn = false;
    for (int frame = 0; frame < kReplayFrames && !result(driver); ++frame) {
        driver.step(1);
        // The flag remembers a single frame of fighting. Looking once at the end would not do, as
        // the reserve has fallen by then.
        reserveCameIn = reserveCameIn || reserve->isBattling();
    }
    ASSERT_NE(result(driver), nullptr) << "the replay did not end";
    EXPECT_TRUE(reserveCameIn) << "the reserve comes in after her own hero";
    for (int place : {7, 8, 9, 10}) {
        EXPECT_EQ(replay.getModelByPosition(place)->getHP(), 0) << place;
        EXPECT_EQ(view.getPanel(place), nullptr) << "a fallen fighter's panel goes";
    }
    // The challenger's hero dodged her leader's answer and took an eighth of his 200 from her reserve.
    EXPECT_EQ(replay.getModelByPosition(1)->getHP(), 175);
    CCBPVPResult& banner = *result(driver);
    // The replay loop stops at the first frame that has a result, so the banner must still be
    // standing and its whole duration can be counted from here.
    ASSERT_EQ(banner.getStage(), CCBPVPResult::kBanner);
    EXPECT_NE(banner.banner(true)->getState(), Sprite::State::kStopped);
    EXPECT_EQ(banner.banner(false)->getState(), Sprite::State::kStopped) << "a win shows no lose banner";
    // Frames in one second, rounded to the nearest whole number. With an interval of 1/60 the
    // quotient may come out just under 60, and without the added half it would be cut to 59.
    const int second = static_cast<int>(1.0 / engine::Director::instance().getAnimationInterval() + 0.5);
    int standing = 0;
    // Counts the frames the banner stands, with a limit of ten seconds so that a banner that stays
    // cannot hang the test. The picture is taken after one second, and at least two are required.
    for (; banner.getStage() == CCBPVPResult::kBanner && standing < 10 * second; ++standing) {
        if (standing == second) {
            ASSERT_TRUE(entryscreens::shoot(driver, "arena-victory.png"));
        }
        driver.step(1);
    }
    EXPECT_GE(standing, 2 * second) << "the banner must stand long enough to read";
    ASSERT_TRUE(awaitReply(driver, [&] { return banner.getStage() == CCBPVPResult::kDone; }));
    EXPECT_EQ(banner.rewardLabel(1)->getString(), "Faith +10");
    EXPECT_EQ(banner.rewardLabel(2)->getString(), "Coins +300");
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) == nullptr; }));
    EXPECT_EQ(ArenaMgr::instance()->getRank(), 1) << "the win takes her rank";
    driver.step(10);
    ASSERT_NE(arena(driver), nullptr);
    // The same record label that read "lost" after a defeat must now tell of a win.
    EXPECT_NE(arena(driver)->getRecordLabel(1)->getMarkup().find(": won"), std::string::npos);
    // The record's background stands clear of the frame's rounded border at the right, and leaves its text some room
    // at the left.
    const engine::Node* background = driver.find("recordBG1");
    const engine::Node* frame = driver.find("frame");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(frame, nullptr);
    // A bounding box is given in the parent's coordinates, so two opposite corners go through the
    // parent to reach the world's. This makes boxes of nodes with different parents comparable;
    // the node must have a parent.
    const auto worldBox = [](const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        const engine::Point low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Point high = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // The background's right edge must end at least 16 units before the frame's.
    EXPECT_LE(worldBox(background).maxX(), worldBox(frame).maxX() - 16);
    // The label's own origin in world coordinates marks where its text begins; the background has
    // to start at least 8 units further left.
    const engine::Point text = arena(driver)->getRecordLabel(1)->convertToWorldSpace({0, 0});
    EXPECT_LE(worldBox(background).minX(), text.x - 8);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-after.png"));
    townjourney::endSession();
}

// A team of three: the player's information names its power, 100 + 300 + 250, and the duel fields all three at their
// places under that power; the three come through the won duel.
TEST(ModesArenaJourney, AWholeTeamFightsTheDuelUnderThePowerThePlayersInformationNames) {
    constexpr int kArcher = 2, kMage = 3;
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Adds the two hired heroes to the role on the server, with places 1 and 2 in the team; the
    // player's own hero keeps what he has.
    ASSERT_TRUE(townjourney::changeRole(stage, [&](standin::world::Role& role) {
        int place = 0;
        for (const auto& [job, power] : {std::pair{kArcher, 300}, std::pair{kMage, 250}}) {
            // A full copy of the first character, so the fields not set below stay valid. It has
            // to be a copy and not a reference, because push_back may move the list's elements.
            pb::PlayerCharacterInfo hero = role.characters.front();
            hero.set_characherid(job);
            hero.set_status(1);
            hero.set_idx(++place);
            hero.set_charactervalue(power);
            role.characters.push_back(hero);
        }
        // One entry for each of the three characters the role now has.
        role.troopStatus = {true, true, true};
    }));
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_EQ(UserData::instance()->getTeamCombatPower(), 650);

    challengeFiora(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<pb::PbPvpEnterObj> sent = lastChallenge(stage);
    ASSERT_TRUE(sent.has_value());
    // The challenge names the fighters by job in team order, with the player's own hero first.
    EXPECT_EQ(std::vector<int>(sent->characterstatus().fights().begin(), sent->characterstatus().fights().end()),
              (std::vector<int>{0, kArcher, kMage}));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-team.png"));
    CCBPVPView& view = *fight(driver);
    EXPECT_EQ(view.getPowerLabel(1)->getString(), "Power 650");
    const PVPMgr& replay = *PVPMgr::instance();
    // Jobs by place, counted from zero: place 1 is jobs[0], the hero, and place 3 is jobs[2], the
    // mage.
    const int jobs[] = {0, kArcher, kMage};
    for (int place : {1, 2, 3}) {
        PVPModel* unit = replay.getModelByPosition(place);
        ASSERT_NE(unit, nullptr) << place;
        EXPECT_EQ(unit->getJob(), jobs[place - 1]) << place;
        EXPECT_TRUE(unit->isBattling()) << place;
        EXPECT_NE(view.getPanel(place), nullptr) << place;
    }
    ASSERT_NE(view.getPanel(7), nullptr);
    EXPECT_EQ(view.getPanel(7)->nameLabel()->getString(), "Fiora") << "her own hero bears her name";
    for (int frame = 0; frame < kReplayFrames && !result(driver); ++frame) driver.step(1);
    ASSERT_NE(result(driver), nullptr) << "the replay did not end";
    for (int place : {1, 2, 3}) EXPECT_GT(replay.getModelByPosition(place)->getHP(), 0) << place;
    // Fiora fields her own hero alone, at level one, and he falls.
    ASSERT_NE(replay.getModelByPosition(7), nullptr);
    EXPECT_EQ(replay.getModelByPosition(7)->getJob(), 0);
    EXPECT_EQ(replay.getModelByPosition(7)->getHP(), 0);
    // With one fighter on her side, the places after 7 have no model at all.
    for (int place : {8, 9, 10}) EXPECT_EQ(replay.getModelByPosition(place), nullptr) << place;
    townjourney::endSession();
}

// One team, one power: the hero (100) and the archer fighting, the mage in reserve and the rogue hired but left out.
// The player's information opened from the HUD's head, the town's team choice, the arena's team choice and its duel
// all name 100 + 300 + 250; the character screen names the hero's own 100, his part of it.
TEST(ModesArenaJourney, TheTeamsPowerIsOneFigureFromTheHudToTheDuel) {
    constexpr int kArcher = 2, kMage = 3, kRogue = 5;
    // Values of a character's status: in the fight, in reserve, and hired but not in the team.
    constexpr int kFighting = 1, kReserve = 2, kLeftOut = 0;
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(stage, [&](standin::world::Role& role) {
        // The rogue's 400 is the trap here: a sum over everyone hired would give 1050 instead of
        // 650. The mage has no place among the fighters, yet his 250 must count.
        const struct {
            int job, status, place, power;
        } hired[] = {{kArcher, kFighting, 1, 300}, {kMage, kReserve, 0, 250}, {kRogue, kLeftOut, 0, 400}};
        for (const auto& h : hired) {
            pb::PlayerCharacterInfo hero = role.characters.front();
            hero.set_characherid(h.job);
            hero.set_status(h.status);
            hero.set_idx(h.place);
            hero.set_charactervalue(h.power);
            role.characters.push_back(hero);
        }
        role.troopStatus = {true, true, true, true};
    }));
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(30);
    // Gives a readable text when the label is missing or is not a label, so that the comparison
    // fails with the name instead of using a null pointer.
    const auto labelText = [&](const char* name) {
        const auto* label = dynamic_cast<const engine::Label*>(driver.find(name));
        return label ? label->getString() : std::string("(no ") + name + ")";
    };

    CCBTeamIcon* head = nullptr;
    // Searches the tree depth first and keeps the first team icon it meets. The function is held
    // in a std::function because it has to call itself by name.
    std::function<void(engine::Node*)> findHead = [&](engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (!head) head = dynamic_cast<CCBTeamIcon*>(child.get());
            findHead(child.get());
        }
    };
    findHead(picks::hud(driver));
    ASSERT_NE(head, nullptr);
    // The icon is tapped by position: a point inside it, converted to world coordinates so that it
    // holds wherever the HUD places the icon.
    driver.tapAt(head->convertToWorldSpace({62, 68}));
    ASSERT_TRUE(driver.awaitNode("teamPower2", 60)) << townjourney::describeScreen(driver);
    driver.step(15);
    EXPECT_EQ(labelText("teamPower2"), "650");
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(driver.await([&] { return driver.find("teamPower2") == nullptr; }, 60));

    // Looks the screen up anew at each call, so the same helper serves to wait for its opening
    // and, once it gives null, for its closing.
    const auto characterScreen = [&] {
        return town(driver)->getChildByTag<CCBPopupPlayerView>(CCBPopupPlayerView::kTownTag);
    };
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_PLAYER);
    ASSERT_TRUE(driver.await([&] { return characterScreen() != nullptr; }, 60));
    driver.step(20);
    // This screen is about one character, so it shows his 100 and not the team's 650.
    EXPECT_EQ(characterScreen()->getCombatPowerLabel()->getString(), "Power: 100");
    ASSERT_TRUE(driver.tap("propertyClose"));
    ASSERT_TRUE(driver.await([&] { return characterScreen() == nullptr; }, 60));

    const auto teamChoice = [&] {
        return town(driver)->getChildByTag<CCBPopupSelectPlayer>(VillageScene::kTagSelectPlayer);
    };
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_TEAM);
    ASSERT_TRUE(driver.await([&] { return teamChoice() != nullptr; }, 60));
    driver.step(20);
    EXPECT_EQ(teamChoice()->getTeamPowerLabel()->getString(), "Power: 650");
    // A tap at this point closes the team choice. It has to be gone before the arena's choice
    // opens, because the helper finds both by the same tag.
    driver.tapAt({1000, 590});
    ASSERT_TRUE(driver.await([&] { return teamChoice() == nullptr; }, 60));

    chooseTheTeamAgainstFiora(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The arena's team choice hangs on the town scene under the same tag, so the helper for the
    // town's choice finds it too.
    ASSERT_NE(teamChoice(), nullptr);
    EXPECT_EQ(teamChoice()->getTeamPowerLabel()->getString(), "Power: 650");
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) != nullptr; }));
    driver.step(20);
    EXPECT_EQ(fight(driver)->getPowerLabel(1)->getString(), "Power 650");
    townjourney::endSession();
}

// The arena NPC's dialog in the tutorial opens the arena with the arena step queued: once the popup has scaled in
// the step points at the first row (the stand-in flags no opponent); only that row's challenge is taken, and it
// ends the step on its way to the team choice.
TEST(ModesArenaJourney, TheTutorialsArenaStepLeadsToTheFirstRowsChallenge) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    GuideMgr& guide = GuideMgr::instance();
    // The guide is shared by the whole process, so steps left by an earlier journey are cleared
    // before this one queues its own.
    guide.resetForTest();

    auto open = std::make_unique<Action>(ACTION_OPEN_ARENA);
    // The action carries the tutorial step along to the arena, where it becomes the current step
    // once the popup is ready.
    open->iParam7 = GUIDE_STEP_ARENA_ENTRY;
    ActionManager::instance()->addAction(std::move(open));
    ASSERT_TRUE(awaitReply(driver, [&] { return guide.mGuideStep == GUIDE_STEP_ARENA_ENTRY; }));
    // The step has moved from waiting to current, so nothing may be left queued behind it.
    EXPECT_EQ(guide.mNextStep, GUIDE_STEP_NONE);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-tutorial.png"));

    ASSERT_TRUE(driver.tap("challengeButton2"));
    // Thirty frames give a team choice time to open if the second row's challenge had been taken.
    // The tap itself succeeds; it is the challenge that must have no effect.
    driver.step(30);
    EXPECT_EQ(driver.find("fightBtn"), nullptr) << "another opponent is refused";
    ASSERT_TRUE(driver.tap("challengeButton1"));
    // The outcome and the step are kept in locals and the guide is reset before they are checked.
    // A failing ASSERT leaves the test at once, and would otherwise hand an unfinished tutorial
    // step to the next test.
    const bool teamShown = driver.awaitNode("fightBtn", 120);
    const int step = guide.mGuideStep;
    guide.resetForTest();
    ASSERT_TRUE(teamShown);
    // Taking the first row's challenge must itself have ended the step; the value was read before
    // the reset, so the reset cannot hide a step still running.
    EXPECT_EQ(step, GUIDE_STEP_NONE);
    townjourney::endSession();
}

}  // namespace
