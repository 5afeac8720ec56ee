#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/setting/SettingSliders.h"
#include "ccb/stat/StatScene.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapScene.h"
#include "devtools/BaseTest.h"
#include "devtools/DevSettings.h"
#include "devtools/TestScene.h"
#include "devtools/character/BagTest.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "fight/GameScene.h"
#include "io/HttpClient.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownServices.h"
#include "journeys/TownStage.h"
#include "loading/GotoVillageScene.h"
#include "net/SocketManager.h"
#include "protocol/CodeProto.pb.h"
#include "render/Image.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "standin/ServerControl.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;

constexpr std::uint32_t kDefaultSeed = 20261229;
constexpr int kTapFrames = 1200;
// The taps in each town service the tour opens; a run opens a few of them, the next run the next few.
constexpr int kServiceTapFrames = 300;
constexpr std::size_t kServicesPerRun = 3;
constexpr int kFramesPerTap = 4;
constexpr std::chrono::seconds kHeartbeatWait{15};
constexpr float kDesignWidth = 1066;
constexpr float kDesignHeight = 640;

// VELTRANE_FAULT_SEED and VELTRANE_FAULT_PERCENT pick another run, for looking further than the one kept in the
// suite.
std::uint32_t fromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* text = std::getenv(name);
    return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

std::uint32_t seed() { return fromEnvironment("VELTRANE_FAULT_SEED", kDefaultSeed); }

template <class SceneClass>
SceneClass* running(const journey::Driver& driver) {
    return dynamic_cast<SceneClass*>(driver.runningScene());
}

// The stand-in drops every chapter status, and the connection counts a reply as lost after a second and a half.
void loseEveryChapterStatus(entrytest::EntryStage& stage) {
    standin::ReplyFault drop;
    drop.kind = standin::ReplyFault::Kind::Drop;
    stage.server.control().addFault(pb::CmdTypeChapterStatus, drop);
    SocketManager::instance()->setReplyTimeout(std::chrono::milliseconds(1500));
}

// Taps at random points of the whole screen, a tap every few frames, giving the connection's threads a little
// real time each frame as awaitReply does.
void tapAtRandom(journey::Driver& driver, std::mt19937& random, int frames) {
    std::uniform_real_distribution<float> x(0, kDesignWidth);
    std::uniform_real_distribution<float> y(0, kDesignHeight);
    for (int done = 0; done < frames; done += kFramesPerTap) {
        driver.tapAt({x(random), y(random)});
        driver.step(kFramesPerTap - 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// What the fight is made of at one moment: each unit by id with its HP and place.
struct UnitState {
    std::int64_t hp = 0;
    engine::Point at;
    bool operator==(const UnitState&) const = default;
};

std::map<int, UnitState> fightState() {
    std::map<int, UnitState> units;
    for (const auto& [id, unit] : World::instance()->allModels()) units[id] = {unit->getHP(), unit->getPosition()};
    return units;
}

// Where a player may stand once the server behaves again: somewhere that answers touches, with no busy indicator
// left up and no request queued or awaiting its reply. A lost reply holds every request behind it until the
// connection counts as lost, with no busy indicator when it was a background poll's, and the reconnect then drops
// what waited (a town reload among them asks again). Elsewhere is a scene a town service leads to (the board game,
// the world map, the developer menu), which its back button leaves.
enum class Settled { Town, Title, Battle, Result, Elsewhere };

// No account request of the title or its forms is under way: their replies go to whichever screen listens when
// they arrive, so a tap before one has come back may see it answer the next request.
bool httpIdle() { return engine::HttpClient::instance().inFlight() == 0; }

std::optional<Settled> settledAt(const journey::Driver& driver) {
    if (townservices::busyShown(driver) || !SocketManager::instance()->isIdle() || !httpIdle()) return std::nullopt;
    if (running<VillageScene>(driver)) return Settled::Town;
    if (running<TitleScene>(driver)) return Settled::Title;
    if (auto* battle = running<GameScene>(driver); battle && battle->getGameView()) return Settled::Battle;
    if (running<StatScene>(driver)) return Settled::Result;
    if (running<RunningsScene>(driver) || running<WorldMapScene>(driver) || running<TestScene>(driver) ||
        running<BaseTest>(driver))
        return Settled::Elsewhere;
    return std::nullopt;
}

// What a player who cannot settle waits for, for a failure message: a request of the connection or of the account
// forms, or neither while the busy indicator stays up; and the last lines the game logged.
std::string whatIsAwaited(const journey::Driver& driver) {
    constexpr std::size_t kLines = 30;
    std::string out = std::string("the connection ") +
                      (SocketManager::instance()->isIdle() ? "idle" : "awaits a reply") + ", " +
                      std::to_string(engine::HttpClient::instance().inFlight()) + " account requests under way" +
                      (townservices::busyShown(driver) ? ", the busy indicator up" : "") + "; last log lines:";
    const std::vector<std::string> lines = driver.logLines();
    for (std::size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i)
        out += "\n  " + lines[i];
    return out;
}

std::optional<Settled> settle(journey::Driver& driver) {
    // A lost connection takes up to five tries three seconds apart before the game gives up on it. The town's poll
    // goes out every few seconds, so a place is awaited again after a while rather than read at one frame.
    const auto settledNow = [&] { return settledAt(driver).has_value(); };
    for (int round = 0; round < 3; ++round) {
        if (!awaitReply(driver, settledNow)) continue;
        driver.step(30);
        if (awaitReply(driver, settledNow)) return settledAt(driver);
    }
    return std::nullopt;
}

// The back button of the account form on top. A form may open over another (the account login over the password
// change it led to); the one on top takes every touch, so its back button is the one a player taps first.
void tapTopBackButton(journey::Driver& driver) {
    engine::Node* top = nullptr;
    const std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        if (node->getName() == "backBtn") top = node;
        for (const auto& child : node->getChildren()) visit(child.get());
    };
    if (engine::Node* scene = driver.runningScene()) visit(scene);
    if (!top) return;
    const engine::Size size = top->getContentSize();
    driver.tapAt(top->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
}

// From the title, with whatever it shows after a session ended (random taps may have opened the account login or
// the server list already), to the town. The title's animation of 36 frames ends first: its end decides whether the
// guest button stays.
void logInAgain(journey::Driver& driver) {
    constexpr int kPastTheTitleAnimation = 90;
    constexpr int kCloseTries = 5;
    driver.step(kPastTheTitleAnimation);
    auto serverList = [&] { return driver.find("bt_cell") != nullptr; };
    auto loginShown = [&] {
        return !ViewHelper::isLoading() && httpIdle() &&
               (driver.find("backBtn") || driver.find("tloginBtn") || serverList());
    };
    // Random taps on the title's buttons while its account requests were under way may leave it with only its own
    // login buttons, which the player taps.
    if (!awaitReply(driver, loginShown)) {
        ASSERT_TRUE(driver.tap("tovaraBtn")) << townjourney::describeScreen(driver);
        ASSERT_TRUE(awaitReply(driver, loginShown)) << townjourney::describeScreen(driver);
    }
    driver.step(20);
    // The account forms over the title are closed, the one on top first, over the server list too, whose server
    // they would take the tap for; a tap while one still scales in may miss.
    for (int tries = 0; tries < kCloseTries && driver.find("backBtn"); ++tries) {
        tapTopBackButton(driver);
        awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; });
    }
    // With the account login closed the title offers its login button, or, where a refused request sent it back to
    // its guest buttons, the guest button: the player taps what it offers until the server list shows.
    for (int tries = 0; tries < kCloseTries && !serverList(); ++tries) {
        ASSERT_EQ(driver.find("backBtn"), nullptr) << townjourney::describeScreen(driver);
        awaitReply(driver, [&] {
            return !ViewHelper::isLoading() && httpIdle() && (driver.find("tloginBtn") || serverList());
        });
        if (serverList()) break;
        ASSERT_TRUE(driver.tap(driver.find("tloginBtn") ? "tloginBtn" : "tovaraBtn"))
            << townjourney::describeScreen(driver);
        awaitReply(driver, [&] { return serverList() || driver.find("backBtn") != nullptr; });
        if (driver.find("backBtn") && !serverList()) {
            driver.step(20);
            tapTopBackButton(driver);
            awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; });
        }
    }
    ASSERT_TRUE(serverList()) << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(driver.tap("bt_cell"));
    ASSERT_TRUE(awaitReply(driver, [&] { return running<VillageScene>(driver) != nullptr; }))
        << townjourney::describeScreen(driver);
}

// Closes what is open over the town and waits for the town again. Closing the player information reloads the town
// when the taps moved its "other players" setting; a reload whose connection could not be won back ends at the
// title, from which the player logs in again and closes what the new town opens.
void closePopupsAndSettleInTown(journey::Driver& driver) {
    constexpr int kTries = 2;
    for (int tries = 0; tries < kTries; ++tries) {
        townjourney::closePopups(driver);
        const std::optional<Settled> at = settle(driver);
        ASSERT_TRUE(at == Settled::Town || at == Settled::Title)
            << "after closing the popups: " << townjourney::describeScreen(driver);
        if (*at == Settled::Town) return;
        logInAgain(driver);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(settle(driver) == Settled::Town) << townjourney::describeScreen(driver);
}

// The move button of a team position, where the battle's HUD shows it.
engine::Node* moveButtonOf(const journey::Driver& driver, int position) {
    return driver.find("player" + std::to_string(position) + "MoveButton");
}

std::string placeOf(const Model& unit) {
    const engine::Point at = unit.getPosition();
    return "(" + std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
}

// Random taps may have held a member by his move button: the player lets each go again by the same button, as the
// fight would otherwise wait for him.
void letHeldMembersGo(journey::Driver& driver) {
    constexpr int kPositions = 3;
    for (int position = 1; position <= kPositions; ++position) {
        const Model* member = World::instance()->getMyModel(position);
        engine::Node* button = moveButtonOf(driver, position);
        if (!member || member->isDie() || member->motion().movable || !button) continue;
        picks::tapNode(driver, button);
        driver.step(2);
    }
}

// Why a fight may stand still, for its message: members still held, and monsters whose sight reaches no living
// member, which wait where they stand.
std::string whyTheFightStandsStill() {
    constexpr int kPositions = 3;
    std::vector<const Model*> members;
    std::string held;
    for (int position = 1; position <= kPositions; ++position) {
        const Model* member = World::instance()->getMyModel(position);
        if (!member || member->isDie()) continue;
        members.push_back(member);
        if (!member->motion().movable)
            held += " member " + std::to_string(position) + " (job " + std::to_string(member->getJob()) + ") at " +
                    placeOf(*member) + ";";
    }
    std::string unseen;
    for (const auto& [id, unit] : World::instance()->allModels()) {
        if (unit->getCamp() != MODEL_CAMP_MONSTER || unit->isDie()) continue;
        float nearest = std::numeric_limits<float>::max();
        for (const Model* member : members)
            nearest = std::min(nearest, member->getPosition().distance(unit->getPosition()));
        if (nearest <= unit->motion().sightRange) continue;
        unseen += " unit " + std::to_string(id) + " at " + placeOf(*unit) + " with sight " +
                  std::to_string(static_cast<int>(unit->motion().sightRange)) + ", " +
                  (members.empty() ? std::string("no member") : std::to_string(static_cast<int>(nearest)) + " away") +
                  ";";
    }
    return "held:" + (held.empty() ? std::string(" none;") : held) +
           " monsters out of sight:" + (unseen.empty() ? std::string(" none;") : unseen);
}

// Taps at random with the faults on, then shows that play goes on where the player settled once they are off: the
// town as it is, the title through a new login, the fight by its units moving on once every held member is let go,
// its result by its close button. A seed's taps are the same on every machine: a run that drew no fault in them
// waits for one by frames alone.
void tapThroughFaults(journey::Driver& driver, standin::ServerControl& control, const standin::RandomFaults& faults,
                      std::mt19937& random, const std::string& where, int frames = kTapFrames) {
    control.setRandomFaults(faults);
    tapAtRandom(driver, random, frames);
    // A fight may ask the server nothing in that time; a heartbeat, every 10 s of real time, does. The developer
    // menu, reached after a logout, and the title, where a refused session ends with its connection closed, may ask
    // the game server nothing.
    const auto asksNothing = [&] { return townservices::inDeveloperMenu(driver) || running<TitleScene>(driver); };
    const auto giveUp = std::chrono::steady_clock::now() + kHeartbeatWait;
    while (control.randomFaultsDrawn() == 0 && !asksNothing() && std::chrono::steady_clock::now() < giveUp) {
        driver.step(kFramesPerTap);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!asksNothing()) {
        EXPECT_GT(control.randomFaultsDrawn(), 0u) << where;
    }
    control.setRandomFaults(std::nullopt);
    const std::optional<Settled> at = settle(driver);
    ASSERT_TRUE(at) << "stuck after the faults in " << where << ": " << townjourney::describeScreen(driver) << "; "
                    << whatIsAwaited(driver);
    if (*at == Settled::Title) logInAgain(driver);
    if (*at == Settled::Battle) {
        letHeldMembersGo(driver);
        const std::map<int, UnitState> before = fightState();
        driver.step(60);
        const BattleFlags& result = World::instance()->flags();
        EXPECT_TRUE(!running<GameScene>(driver) || result.won || result.lost || !(fightState() == before))
            << "the fight stands still; " << whyTheFightStandsStill();
    }
    if (*at == Settled::Result) {
        ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("butClose") != nullptr; }));
        driver.step(30);
        ASSERT_TRUE(driver.tap("butClose"));
        ASSERT_TRUE(awaitReply(driver, [&] { return running<VillageScene>(driver) != nullptr; }));
    }
}

// A journey from the town, logged in as a guest, with the tutorial closed so that taps reach the town.
class WholeFaultJourney : public ::testing::Test {
protected:
    void SetUp() override {
        townjourney::enterTown(driver);
        if (HasFatalFailure()) return;
        GuideMgr::instance().closeGuide();
    }

    entrytest::EntryStage stage;
    journey::Driver driver{stage, entryscreens::sampleAssets()};
};

// Random taps in town and then in a fight while the stand-in refuses, garbles, truncates and drops replies and
// closes connections. Nothing may crash or trip a sanitizer, and once the server behaves the player stands where
// play goes on (the town, the fight, its result) or at the title, from which a login gets back to town.
TEST_F(WholeFaultJourney, RandomTapsWhileTheServerMisbehaves) {
    std::mt19937 random(seed());
    standin::ServerControl& control = stage.server.control();
    standin::RandomFaults faults;
    faults.seed = seed();
    // A refused session sends the player back to the title.
    faults.codes = {faults.codes.front(), pb::CODE_AUTH_FAILED};
    faults.percent = static_cast<int>(fromEnvironment("VELTRANE_FAULT_PERCENT", faults.percent));

    tapThroughFaults(driver, control, faults, random, "town");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!running<GameScene>(driver)) {
        ASSERT_TRUE(awaitReply(driver, [&] { return running<VillageScene>(driver) && !ViewHelper::isLoading(); }));
        closePopupsAndSettleInTown(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::enterChapterFight(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    tapThroughFaults(driver, control, faults, random, "battle");
    townjourney::endSession();
}

// The chapter status asked for from the town gets no reply: the connection counts as lost, the reconnect hides the
// busy indicator and brings back the HUD that the request hid, and the captain opens the chapter select on the new
// connection.
TEST_F(WholeFaultJourney, AChapterStatusThatNeverComesLeavesTheChaptersOpenable) {
    driver.step(60);
    loseEveryChapterStatus(stage);
    auto open = std::make_unique<Action>(ACTION_OPEN_CHAPTER_SELECT);
    open->iParam1 = Village::instance()->getVillageId();
    open->iParam2 = 1;
    ActionManager::instance()->addAction(std::move(open));
    const std::size_t sent = stage.server.control().received().size();
    ASSERT_TRUE(awaitReply(driver, [&] { return ViewHelper::isLoading(); }));
    CCBVillage* hud = running<VillageScene>(driver)->getVillageView();
    EXPECT_TRUE(hud->getIsHidingAll());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return !ViewHelper::isLoading() && !SocketManager::instance()->hasSocketError();
    })) << townjourney::describeScreen(driver);
    SocketManager::instance()->setReplyTimeout(SocketManager::kReplyTimeout);
    EXPECT_FALSE(hud->getIsHidingAll());
    EXPECT_GT(stage.server.control().received().size(), sent);
    townjourney::openChapters(driver);
    townjourney::endSession();
}

// The chapter status asked for from the town comes back refused, or cut short so that it does not parse: the
// connection stays, the busy indicator goes, and so does the hiding of the HUD that the request began with. The
// captain then opens the chapter select.
TEST_F(WholeFaultJourney, ARefusedOrUnreadableChapterStatusBringsBackTheHud) {
    driver.step(60);
    CCBVillage* hud = running<VillageScene>(driver)->getVillageView();
    using Kind = standin::ReplyFault::Kind;
    for (const Kind kind : {Kind::Refuse, Kind::Truncate}) {
        SCOPED_TRACE(kind == Kind::Refuse ? "refused" : "cut short");
        standin::ReplyFault fault;
        fault.kind = kind;
        fault.code = pb::CODE_ERROR_9997;
        fault.msg = "The captain is away";
        stage.server.control().addFault(pb::CmdTypeChapterStatus, fault);
        const std::size_t connections = stage.server.control().connectionCount();
        const std::size_t asked = townjourney::receivedAmong(stage, {pb::CmdTypeChapterStatus}).size();
        auto open = std::make_unique<Action>(ACTION_OPEN_CHAPTER_SELECT);
        open->iParam1 = Village::instance()->getVillageId();
        open->iParam2 = 1;
        ActionManager::instance()->addAction(std::move(open));
        ASSERT_TRUE(awaitReply(driver, [&] { return ViewHelper::isLoading(); }));
        EXPECT_TRUE(hud->getIsHidingAll());
        ASSERT_TRUE(awaitReply(driver, [&] {
            return !ViewHelper::isLoading() &&
                   townjourney::receivedAmong(stage, {pb::CmdTypeChapterStatus}).size() > asked;
        })) << townjourney::describeScreen(driver);
        driver.step(5);
        EXPECT_FALSE(hud->getIsHidingAll()) << townjourney::describeScreen(driver);
        EXPECT_EQ(stage.server.control().connectionCount(), connections);
        EXPECT_FALSE(SocketManager::instance()->hasSocketError());
    }
    townjourney::openChapters(driver);
    townjourney::endSession();
}

// The chapter status that a tap at the captain asked for gets no reply: the reconnect takes the busy indicator down
// and nothing opens. The player steps aside and taps him again, and the second request opens the chapter select.
// Old Tobin stands a step to the captain's left; a step aside onto him opens his mission dialog, whose first row
// then takes the tap meant for the captain.
TEST_F(WholeFaultJourney, TappingTheCaptainAgainAfterALostChapterStatusOpensTheChapters) {
    driver.step(60);
    loseEveryChapterStatus(stage);
    townjourney::openChapters(driver);
    SocketManager::instance()->setReplyTimeout(SocketManager::kReplyTimeout);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeChapterStatus}).size(), 2u);
    townjourney::endSession();
}

// The quit confirmed in the settings gets no reply: the connection counts as lost, and once it is back the player
// is at the title, from which a login gets back to the town. The session went with the request, so the town he
// stood in would have sent every later request back to the title.
TEST_F(WholeFaultJourney, AQuitWhoseReplyIsLostEndsAtTheTitle) {
    constexpr int kShowFrames = 300;
    driver.step(60);
    standin::ReplyFault drop;
    drop.kind = standin::ReplyFault::Kind::Drop;
    stage.server.control().addFault(pb::CmdTypeLogout, drop);
    SocketManager::instance()->setReplyTimeout(std::chrono::milliseconds(1500));
    running<VillageScene>(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_SETTINGS);
    ASSERT_TRUE(driver.awaitNode("quitBtn", kShowFrames));
    driver.step(30);
    ASSERT_TRUE(driver.tap("quitBtn"));
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kShowFrames));
    driver.step(15);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return running<TitleScene>(driver) != nullptr; }))
        << townjourney::describeScreen(driver);
    SocketManager::instance()->setReplyTimeout(SocketManager::kReplyTimeout);
    // Between the logout and the title nothing but the heartbeat, which needs none, went out without a session.
    const std::vector<standin::ReceivedCommand> received = stage.server.control().received();
    const auto logout = std::find_if(received.begin(), received.end(), [](const standin::ReceivedCommand& sent) {
        return sent.cmd == pb::CmdTypeLogout;
    });
    ASSERT_NE(logout, received.end());
    for (auto sent = std::next(logout); sent != received.end(); ++sent)
        EXPECT_TRUE(sent->cmd == pb::CmdTypeHeartbeat || sent->sid) << "command " << sent->cmd;
    logInAgain(driver);
    townjourney::endSession();
}

// The reply to the town's poll of the other players is lost while the player moves the information's "other
// players" setting. The poll holds every request behind it, without a busy indicator, until the connection counts
// as lost: the town reload that closing the information starts waits too, and the reconnect drops its request with
// the old connection. The loading asks for the city again on the new connection and ends in the town, never at the
// title, where the captain opens the chapters.
TEST_F(WholeFaultJourney, ATownReloadQueuedBehindALostPollAsksAgainOnceTheConnectionIsBack) {
    constexpr int kShowFrames = 300;
    constexpr std::chrono::milliseconds kReplyTimeout{5000};
    driver.step(60);
    standin::ServerControl& control = stage.server.control();
    picks::hud(driver)->handleActionByTag(CCBVillage::TAG_USER_INFO);
    ASSERT_TRUE(driver.awaitNode("teamPower1", kShowFrames));
    driver.step(30);
    CCBPopupUserInfo* info = nullptr;
    const std::function<void(engine::Node*)> findInfo = [&](engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (!info) info = dynamic_cast<CCBPopupUserInfo*>(child.get());
            findInfo(child.get());
        }
    };
    findInfo(driver.runningScene());
    ASSERT_NE(info, nullptr);
    const int shown = SettingMgr::instance()->mShowOtherPlayer;
    const engine::Slider* others = info->getSliders().getSlider(SettingSliders::kOther);
    const engine::Size track = others->getContentSize();
    driver.tapAt(others->convertToWorldSpace(
        {track.width * (shown == SettingMgr::kShowNone ? 0.95f : 0.05f), track.height / 2}));
    driver.step(3);
    ASSERT_NE(SettingMgr::instance()->mShowOtherPlayer, shown);

    standin::ReplyFault drop;
    drop.kind = standin::ReplyFault::Kind::Drop;
    control.addFault(pb::CmdTypeOtherPlayerLocation, drop);
    SocketManager::instance()->setReplyTimeout(kReplyTimeout);
    const std::size_t polls = townjourney::receivedAmong(stage, {pb::CmdTypeOtherPlayerLocation}).size();
    ASSERT_TRUE(awaitReply(
        driver, [&] { return townjourney::receivedAmong(stage, {pb::CmdTypeOtherPlayerLocation}).size() > polls; }));
    const std::size_t sent = control.received().size();
    const std::uint64_t drops = SocketManager::instance()->queueDrops();
    ASSERT_TRUE(driver.tap("closeButton"));
    bool titleShown = false;
    const auto noteTitle = [&] { titleShown = titleShown || running<TitleScene>(driver) != nullptr; };
    ASSERT_TRUE(awaitReply(driver, [&] {
        noteTitle();
        return running<GotoVillageScene>(driver) != nullptr;
    }));
    ASSERT_TRUE(awaitReply(driver, [&] {
        noteTitle();
        return running<VillageScene>(driver) && SocketManager::instance()->queueDrops() > drops &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    SocketManager::instance()->setReplyTimeout(SocketManager::kReplyTimeout);
    EXPECT_FALSE(titleShown);
    const std::vector<standin::ReceivedCommand> received = control.received();
    const auto reloads = std::count_if(received.begin() + static_cast<std::ptrdiff_t>(sent), received.end(),
                                       [](const standin::ReceivedCommand& c) { return c.cmd == pb::CmdTypeOpenCity; });
    EXPECT_EQ(reloads, 1) << "the reload's request waited behind the lost poll and was asked for again once";
    townjourney::openChapters(driver);
    townjourney::endSession();
}

// The player information's quit question stands on the HUD and answers to the information, which the HUD closes
// under it when another screen opens (a request for the chapter select does). The question goes with it instead of
// staying over the town for an answer that no one would hear.
TEST_F(WholeFaultJourney, TheQuitQuestionGoesWithThePopupThatAskedIt) {
    constexpr int kShowFrames = 300;
    driver.step(60);
    CCBVillage* hud = running<VillageScene>(driver)->getVillageView();
    for (const int tag : {CCBVillage::TAG_USER_INFO, CCBVillage::TAG_SETTINGS}) {
        SCOPED_TRACE(tag == CCBVillage::TAG_SETTINGS ? "settings" : "player information");
        hud->handleActionByTag(tag);
        ASSERT_TRUE(driver.awaitNode("quitBtn", kShowFrames));
        driver.step(30);
        ASSERT_TRUE(driver.tap("quitBtn"));
        ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kShowFrames));
        hud->closeView(nullptr);
        driver.await([&] { return driver.find("quitBtn") == nullptr; }, kShowFrames);
        EXPECT_EQ(driver.find("quitBtn"), nullptr);
        EXPECT_EQ(driver.find(CCBPopupConfirmView::kYesName), nullptr);
        hud->setAllMenuHide(false);
        driver.step(30);
    }
    townjourney::endSession();
}

// Where the tips board overlaps a list row, return the centre of the part shared by the board's close, the list's
// view and the top row; nullopt when they share nothing.
// The lowest middle point of the board's close, where it comes nearest its achievement list's top row.
std::optional<engine::Point> closesLowestPoint(const journey::Driver& driver) {
    const engine::Node* close = driver.find("closeButton");
    if (!close) return std::nullopt;
    const engine::Size size = close->getContentSize();
    return close->convertToWorldSpace({size.width / 2, 0.5f});
}

// The tips board asks for a reply with the busy indicator up, and may go before the reply comes: the reply still
// takes the busy indicator down, or every later touch would be swallowed with nothing left to wait for. The board
// goes that way when the check-in calendar's status, held by the server until the board has asked for its
// achievements, opens the calendar over it. A tap on the board's close could once do it too, where the close was
// drawn over the top of the achievement list, which lets touches through to controls over it: the one tap claimed
// the top row's reward and closed the board. The close now stands clear of the list and closes the board alone.
TEST_F(WholeFaultJourney, ATipsReplyThatFindsTheBoardClosedTakesTheBusyIndicatorDown) {
    driver.step(60);
    CCBVillage* hud = picks::hud(driver);
    standin::ServerControl& control = stage.server.control();
    const auto boardQuiet = [&] {
        return hud->getDailyTipsView() && hud->getDailyTipsView()->getAchievements() && !ViewHelper::isLoading();
    };

    {
        SCOPED_TRACE("a tap on the close's lowest edge, above the top reward row");
        hud->handleActionByTag(CCBVillage::TAG_TIPS);
        ASSERT_TRUE(awaitReply(driver, boardQuiet));
        driver.step(30);
        const std::optional<engine::Point> spot = closesLowestPoint(driver);
        ASSERT_TRUE(spot);
        EXPECT_FALSE(hud->getDailyTipsView()->getTable()->getViewRect().contains(*spot))
            << "the close is drawn over the list";
        const std::size_t claims = stage.received(pb::CmdTypeAchievementReward);
        driver.tapAt(*spot);
        ASSERT_TRUE(driver.await([&] { return hud->getDailyTipsView() == nullptr; }, 60)) << "the close did not close";
        driver.step(30);
        EXPECT_EQ(stage.received(pb::CmdTypeAchievementReward), claims) << "the close's tap claimed a reward";
        EXPECT_FALSE(ViewHelper::isLoading()) << townjourney::describeScreen(driver);
        townjourney::closePopups(driver);
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("the check-in calendar's late status");
        standin::ReplyFault stall;
        stall.kind = standin::ReplyFault::Kind::Stall;
        control.addFault(pb::CmdTypeDailyCheckInShow, stall);
        const std::size_t lists = stage.received(pb::CmdTypeAchievementList);
        const std::size_t calendars = stage.received(pb::CmdTypeDailyCheckInShow);
        hud->checkIn();
        ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeDailyCheckInShow) > calendars; }));
        hud->handleActionByTag(CCBVillage::TAG_TIPS);
        driver.step(5);
        ASSERT_NE(hud->getDailyTipsView(), nullptr);
        ASSERT_TRUE(ViewHelper::isLoading());
        control.release();
        ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeAchievementList) > lists; }));
        EXPECT_EQ(hud->getDailyTipsView(), nullptr) << "the calendar closed the board";
        EXPECT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }))
            << "the busy indicator stayed; " << townjourney::describeScreen(driver);
        townjourney::closePopups(driver);
    }
    townjourney::endSession();
}

// A press on a held member's move button that slides off it fires nothing: the member stays held, and the button
// keeps the mark that tells the player so. A tap lets him go and takes the mark away.
TEST_F(WholeFaultJourney, AHeldMembersMoveButtonKeepsItsMarkWhenAPressSlidesOff) {
    constexpr float kSlide = 150;
    townjourney::enterChapterFight(driver);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver.await([] { return World::instance()->getMyModel(1) != nullptr; }, 90 * 4));
    driver.step(30);
    auto* button = dynamic_cast<engine::Button*>(moveButtonOf(driver, 1));
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    const engine::Point centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    const auto held = [] { return !World::instance()->getMyModel(1)->motion().movable; };

    driver.tapAt(centre);
    driver.step(2);
    ASSERT_TRUE(held());
    EXPECT_TRUE(button->isHighlighted());
    driver.drag(centre, {centre.x, centre.y + kSlide});
    driver.step(2);
    EXPECT_TRUE(held()) << "a press that slid off let him go";
    EXPECT_TRUE(button->isHighlighted()) << "the mark went with a press that slid off";
    driver.tapAt(centre);
    driver.step(2);
    EXPECT_FALSE(held());
    EXPECT_FALSE(button->isHighlighted());
    townjourney::endSession();
}

// A popup that random taps in the town can open, and how the player opens it.
struct TownPopup {
    std::string name;
    std::function<bool(journey::Driver&)> open;
};

// The town's services that open a popup, a question over a popup, a townsman's dialog and the captain's chapter
// select. Left out: what leads out of the town (the world map, the board game, the developer menu, the bosses'
// towns) and what opens nothing for the journey's guest (the friends before their level, the VIP offer, which is not
// open yet, the online reward and the level pack before they are due).
std::vector<TownPopup> townPopups() {
    constexpr int kOldTobin = 502;
    constexpr int kShowFrames = 300;
    static constexpr std::string_view kNoPopup[] = {"world map",  "board game",    "developer menu",
                                                    "world boss", "single boss",   "friends",
                                                    "vip",        "online reward", "level pack"};
    std::vector<TownPopup> rows;
    for (const townservices::Service& service : townservices::services()) {
        if (std::find(std::begin(kNoPopup), std::end(kNoPopup), service.name) != std::end(kNoPopup)) continue;
        rows.push_back(
            {service.name, [&service](journey::Driver& driver) { return townservices::open(driver, service); }});
    }
    for (const int tag : {CCBVillage::TAG_USER_INFO, CCBVillage::TAG_SETTINGS}) {
        const std::string over = tag == CCBVillage::TAG_SETTINGS ? "settings" : "player information";
        rows.push_back({"the quit question over the " + over, [tag](journey::Driver& driver) {
                            picks::hud(driver)->handleActionByTag(tag);
                            if (!driver.awaitNode("quitBtn", kShowFrames)) return false;
                            driver.step(30);
                            return driver.tap("quitBtn") &&
                                   driver.awaitNode(CCBPopupConfirmView::kYesName, kShowFrames);
                        }});
    }
    rows.push_back({"Old Tobin's dialog", [](journey::Driver& driver) { return picks::tapNpc(driver, kOldTobin); }});
    rows.push_back({"the chapter select", [](journey::Driver& driver) {
                        townjourney::openChapters(driver);
                        return !::testing::Test::HasFatalFailure();
                    }});
    return rows;
}

// The names of the shown lists under the node whose view the close control is drawn over, in part. A list lets
// touches through to the controls over it, so a tap on the close there would touch the row beneath it too.
std::string listsUnderTheClose(const engine::Node& node, const engine::Node& close) {
    if (!node.isVisible() || &node == &close) return {};
    std::string found;
    if (const auto* list = dynamic_cast<const engine::ScrollView*>(&node)) {
        const engine::Size size = close.getContentSize();
        const engine::Point a = close.convertToWorldSpace({0, 0});
        const engine::Point b = close.convertToWorldSpace({size.width, size.height});
        const engine::Rect view = list->getViewRect();
        const bool across = std::min(b.x, view.maxX()) > std::max(a.x, view.minX()) &&
                            std::min(b.y, view.maxY()) > std::max(a.y, view.minY());
        if (across) found = (node.getName().empty() ? "a list" : node.getName()) + " ";
    }
    for (const auto& child : node.getChildren()) found += listsUnderTheClose(*child, close);
    return found;
}

// Each of them opened in turn and closed by the journey's closing of popups, which taps what a player taps: after
// each the town's HUD takes touches again, and
// no popup's close is drawn over one of its lists.
TEST_F(WholeFaultJourney, ClosingPopupsClosesEachPopupOfTheTown) {
    constexpr int kOpenFrames = 300;
    driver.step(60);
    for (const TownPopup& row : townPopups()) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.open(driver)) << townjourney::describeScreen(driver);
        awaitReply(driver, [&] { return !ViewHelper::isLoading(); });
        EXPECT_TRUE(driver.await([&] { return !townjourney::popupsOnTop(driver).empty(); }, kOpenFrames))
            << "nothing opened; " << townjourney::describeScreen(driver);
        driver.step(30);
        if (const std::vector<engine::Layer*> open = townjourney::popupsOnTop(driver); !open.empty()) {
            if (const engine::Node* close = townjourney::awaitCloseControl(driver, open.front())) {
                EXPECT_EQ(listsUnderTheClose(*open.front(), *close), "")
                    << close->getName() << " is drawn over the lists named";
            }
        }
        townjourney::closePopups(driver);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(townjourney::popupsOnTop(driver).empty());
    }
    townjourney::endSession();
}

// The way back from a developer test scene whose display holds views with back buttons of their own: the open box
// reveal under the bag, which takes every tap on the reveal's button. The player taps the test screen's own back
// button, drawn over them all, to the test menu, and the menu's to the title.
TEST(WholeFaultWayBack, LeavesATestSceneByItsOwnBackButtonOverTheViewsItShows) {
    entrytest::EntryStage stage;
    journey::Driver driver{stage, entryscreens::sampleAssets()};
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return running<TitleScene>(driver) != nullptr; }));
    SceneMgr::instance()->gotoScene(BagTest::create().get());
    ASSERT_TRUE(driver.await([&] { return running<BagTest>(driver) && running<BagTest>(driver)->getView(); }, 600));
    BagTest& test = *running<BagTest>(driver);
    const auto choose = [&](const char* entry) {
        CCBCellMenuSmallData row(entry);
        test.cellSelected(&row);
    };
    // The reveal shows its back button once its cards are dealt; the first back button of the scene is then its.
    choose("openBoxAnimation");
    engine::Node* reveal = test.getView()->getDisplayLayer()->getChildren().front().get();
    ASSERT_NE(dynamic_cast<CCBPopupOpenBoxAnimation*>(reveal), nullptr);
    const auto revealsBackFirst = [&] {
        const engine::Node* first = driver.find("backBtn");
        while (first && first != reveal) first = first->getParent();
        return first == reveal;
    };
    ASSERT_TRUE(driver.await(revealsBackFirst, 600));
    choose("bagView");
    driver.step(30);
    ASSERT_TRUE(revealsBackFirst());

    std::string where;
    EXPECT_EQ(townservices::backToTown(driver, Village::instance()->getVillageId(), where), townservices::Back::Title)
        << where;
}

// One run of the journey below: the stand-in's draw of faults, how often it draws one, and where in the list of
// town services its tour starts.
struct FaultRun {
    std::uint32_t seed = 0;
    int percent = 0;
    std::size_t tour = 0;
};

void PrintTo(const FaultRun& run, std::ostream* out) { *out << "seed " << run.seed << " at " << run.percent << " %"; }

// The runs of the suite, side by side as tests of their own. Among them the ones that once left the player stuck:
// 7 at 30 % (a reconnect while the chapter select was loading), 3333 at 30 % and 17 at 90 % (a login after the way
// back to the title that never went out), 33 at 30 % (the HUD's touch cover left over the title), 61 at 60 % (a
// login into a town of the other part whose download never started); and 29 at 90 %, whose taps leave the leader
// behind a tile that stops his straight walk to the captain.
constexpr FaultRun kFaultTable[] = {
    {7, 30},    {3333, 30}, {11, 30}, {kDefaultSeed, 30}, {33, 30}, {3, 60},     {42, 60}, {99, 60}, {61, 60},
    {1234, 60}, {17, 90},   {5, 90},  {808, 90},          {29, 90}, {31337, 90},
};

// VELTRANE_FAULT_RUNS=N (the soak) plays seeds 1 to N at 30, 60 and 90 % in turn in place of the table.
std::vector<FaultRun> faultRuns() {
    const std::uint32_t count = fromEnvironment("VELTRANE_FAULT_RUNS", 0);
    std::vector<FaultRun> runs;
    if (count == 0) {
        for (const FaultRun& run : kFaultTable) runs.push_back({run.seed, run.percent, runs.size() * kServicesPerRun});
        return runs;
    }
    static constexpr int kPercents[] = {30, 60, 90};
    for (std::uint32_t seed = 1; seed <= count; ++seed)
        runs.push_back({seed, kPercents[seed % 3], (seed - 1) * kServicesPerRun});
    return runs;
}

// The seeded runs have the developer build on, so that the tour reaches the developer menu from the title: its
// servers on loopback ports where nothing listens, and a random check of a thousand draws instead of its hundred
// million.
class WholeFaultSeeds : public WholeFaultJourney, public ::testing::WithParamInterface<FaultRun> {
protected:
    static constexpr int kRandomDraws = 1000;

    void SetUp() override {
        DevSettings::instance().setMenuEnabled(true);
        DevSettings::instance().setServerHost("127.0.0.1");
        DevSettings::instance().setRandomCheckDraws(kRandomDraws);
        WholeFaultJourney::SetUp();
    }
    void TearDown() override {
        DevSettings::instance().setMenuEnabled(false);
        DevSettings::instance().setServerHost("");
        DevSettings::instance().setRandomCheckDraws(DevSettings::kRandomCheckDraws);
    }
};

// From the town with nothing open, the service opened from its control, random taps in it while the server
// misbehaves, and once it behaves the way back to the town: through the title and a new login where the faults
// ended the session. False where the taps started a fight, which is left to go on.
bool visitUnderFaults(journey::Driver& driver, standin::ServerControl& control, const standin::RandomFaults& faults,
                      std::mt19937& random, int home, const townservices::Service& service) {
    std::string where;
    townservices::Back back = townservices::backToTown(driver, home, where);
    EXPECT_NE(back, townservices::Back::Stuck) << "before " << service.name << ": " << where;
    if (back == townservices::Back::Stuck) return false;
    if (back == townservices::Back::Title) logInAgain(driver);
    if (::testing::Test::HasFatalFailure()) return false;
    EXPECT_TRUE(townservices::open(driver, service)) << service.name << ": " << townjourney::describeScreen(driver);
    awaitReply(driver, [] { return !ViewHelper::isLoading(); });
    driver.step(30);
    tapThroughFaults(driver, control, faults, random, service.name, kServiceTapFrames);
    if (::testing::Test::HasFatalFailure() || running<GameScene>(driver)) return false;
    back = townservices::backToTown(driver, home, where);
    EXPECT_NE(back, townservices::Back::Stuck) << "after the faults in " << service.name << ": " << where;
    if (back == townservices::Back::Title) logInAgain(driver);
    return back != townservices::Back::Stuck && !::testing::Test::HasFatalFailure();
}

// Random taps in town while the stand-in misbehaves with the run's seed, then in the few town services of the run's
// part of the tour, each opened from its control; once it behaves, the player is in the town and goes on to the
// chapter select, or is at the title and logs in again into the town (and opens it there). A fight that the taps
// started must go on instead.
TEST_P(WholeFaultSeeds, ThePlayerGoesOnOnceTheServerBehaves) {
    const FaultRun run = GetParam();
    SCOPED_TRACE("fault seed " + std::to_string(run.seed) + " at " + std::to_string(run.percent) + " %");
    std::mt19937 random(run.seed);
    standin::RandomFaults faults;
    faults.seed = run.seed;
    faults.codes = {faults.codes.front(), pb::CODE_AUTH_FAILED};
    faults.percent = run.percent;
    const int home = Village::instance()->getVillageId();
    tapThroughFaults(driver, stage.server.control(), faults, random, "town");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<townservices::Service>& services = townservices::services();
    for (std::size_t stop = 0; stop < kServicesPerRun && !running<GameScene>(driver); ++stop) {
        const townservices::Service& service = services[(run.tour + stop) % services.size()];
        SCOPED_TRACE(std::string("in ") + service.name);
        if (!visitUnderFaults(driver, stage.server.control(), faults, random, home, service)) break;
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (running<VillageScene>(driver)) {
        ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }))
            << townjourney::describeScreen(driver);
        // A login after the faults puts the player in the city he last stood in, which need not be his home with
        // the captain: he goes home first.
        std::string where;
        townservices::Back back = townservices::backToTown(driver, home, where);
        if (back == townservices::Back::Title) {
            logInAgain(driver);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            back = townservices::backToTown(driver, home, where);
        }
        ASSERT_EQ(back, townservices::Back::Town) << where;
        closePopupsAndSettleInTown(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::openChapters(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    townjourney::endSession();
}

INSTANTIATE_TEST_SUITE_P(WholeFaults, WholeFaultSeeds, ::testing::ValuesIn(faultRuns()),
                         [](const ::testing::TestParamInfo<FaultRun>& info) {
                             return "seed" + std::to_string(info.param.seed) + "at" +
                                    std::to_string(info.param.percent);
                         });

// Share of pixels that differ by more than a little in any channel; pictures of different sizes differ whole.
double changedShare(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    constexpr int kTolerance = 24;
    const auto pa = a.data();
    const auto pb = b.data();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(pa[i + c]) - int(pb[i + c])) > kTolerance) {
                ++changed;
                break;
            }
        }
    }
    return double(changed) / double(pa.size() / 4);
}

// Away in the background, the GL context taken meanwhile, and back: the same scene and HUD, a picture that differs
// only by what moves in a frame, and in the fight the same units with the same HP and places as when it left.
void goAwayAndBack(journey::Driver& driver, engine::Node* hud, const std::string& where) {
    engine::Scene* scene = driver.runningScene();
    const engine::Ref<engine::Image> before = driver.capture();
    ASSERT_TRUE(before) << where;
    driver.enterBackground();
    const std::map<int, UnitState> fight = running<GameScene>(driver) ? fightState() : std::map<int, UnitState>{};
    driver.step(60);
    ASSERT_TRUE(driver.loseGlContext()) << driver.error();
    driver.step(5);
    const std::map<int, UnitState> away = running<GameScene>(driver) ? fightState() : std::map<int, UnitState>{};
    EXPECT_TRUE(fight == away) << where;
    driver.enterForeground();
    const engine::Ref<engine::Image> after = driver.capture();
    ASSERT_TRUE(after) << where;
    EXPECT_EQ(driver.runningScene(), scene) << where;
    EXPECT_NE(hud->getParent(), nullptr) << where;
    EXPECT_TRUE(hud->isVisible()) << where;
    EXPECT_LT(changedShare(*before, *after), 0.05) << where;
    EXPECT_TRUE(entryscreens::shoot(driver, "whole-" + where + "-after-context-loss.png"));
}

TEST_F(WholeFaultJourney, BackgroundAndALostContextLoseNothing) {
    driver.step(60);
    const engine::Point leader = Village::instance()->getTeamLeader()->getPosition();
    goAwayAndBack(driver, running<VillageScene>(driver)->getVillageView(), "town");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(Village::instance()->getTeamLeader()->getPosition(), leader);

    townjourney::enterChapterFight(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.await([] { return !fightState().empty(); }, 90 * 4);
    ASSERT_FALSE(fightState().empty());
    goAwayAndBack(driver, running<GameScene>(driver)->getGameView(), "battle");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The fight goes on from where it stood.
    const std::map<int, UnitState> resumed = fightState();
    driver.await([&] { return !(fightState() == resumed); }, 60 * 4);
    EXPECT_FALSE(fightState() == resumed);
    townjourney::endSession();
}

}  // namespace
