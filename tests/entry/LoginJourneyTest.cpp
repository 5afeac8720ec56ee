#include <gtest/gtest.h>

#include "app/platform/GamePlatform.h"
#include "app/util/StringUtil.h"
#include "ccb/village/VillageScene.h"
#include "entry/EntryStage.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entrytest::EntryStage;
using NewAccounts = standin::world::GameState::NewAccounts;

// Gives the encoded form of a secret, so that expectNowhere can look for it beside the readable
// one.
std::string base64(const std::string& text) {
    return StringUtil::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<unsigned>(text.size()));
}

// From the first scene to the title screen: the start-up check unpacks, updates and hands over.
void reachTitle(journey::Driver& driver) {
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds for the
    // other helpers here.
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
}

// The desktop's channel SDK has no session: the account login opens once the URL set and the guest check are in.
// Closing it leaves the guest button, which the guest check showed.
void guestLogin(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    // Gives the popup some frames after its button first appears, before that button is tapped.
    driver.step(20);
    ASSERT_TRUE(driver.tap("backBtn"));
    // The title's guest button is tapped only after the popup has gone, so that the tap cannot
    // land on the popup.
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; }));
    ASSERT_TRUE(driver.tap("tloginBtn"));
}

// The played-server list opens the server list; the sample's one server is picked.
void pickServer(journey::Driver& driver, const std::string& shot) {
    // Cells named bt_cell are the sign that the server list has arrived and been shown.
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }));
    driver.step(20);
    // An empty name means no screenshot; second starts pass one, as the same screen was already
    // taken.
    if (!shot.empty()) {
        ASSERT_TRUE(entryscreens::shoot(driver, shot));
    }
    ASSERT_TRUE(driver.tap("bt_cell"));
}

// Role registration after the server's "no role yet": a gender, the drawn name, and the accepted registration.
void registerRole(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<RegisterUserScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("bt_full_screen"));
    ASSERT_TRUE(driver.tap("bt_man"));
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    // A player id above zero is the sign that the registration was accepted. It relies on UserData
    // having been empty before.
    ASSERT_TRUE(awaitReply(driver, [&] { return UserData::instance()->getPlayerId() > 0; }));
}

// The second start: the accepted login of the role registered the first time, which leads into the town.
void expectAcceptedLogin(journey::Driver& driver, EntryStage& stage, int playerId) {
    // endSession cleared UserData after the first run, so the id can match again only through a
    // new login.
    ASSERT_TRUE(awaitReply(driver, [&] { return UserData::instance()->getPlayerId() == playerId; }));
    // The server lives through both starts, so its counts add up: one login for each start, and
    // one registration from the first.
    EXPECT_EQ(stage.received(pb::CmdTypeLogin), 2u);
    EXPECT_EQ(stage.received(pb::CmdTypeRegisterUser), 1u);
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

void expectNowhere(EntryStage& stage, const journey::Driver& driver, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        // An empty string is found at position 0 of any text, so it would fail every line below;
        // stopping here points at the real cause.
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : driver.logLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& file : stage.storedFiles()) EXPECT_EQ(file.find(secret), std::string::npos);
    }
}

// Closes the connection and forgets the session id and the player, so that a following run has to
// log in anew. This local function is the one the tests here call, not entrytest::endSession,
// which also empties the town.
void endSession() {
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    UserData::instance()->clean();
}

TEST(EntryLoginJourney, AGuestRegistersARoleOnTheFirstStartAndLogsInWithItOnTheSecond) {
    // With MustRegister the server gives a new account no role, so the first start has to pass
    // through role registration.
    EntryStage stage(NewAccounts::MustRegister);
    int playerId = 0;
    std::string guestToken;
    {
        // The inner block ends the first driver before the second is built on the same stage.
        journey::Driver driver(stage, entryscreens::sampleAssets());
        reachTitle(driver);
        guestLogin(driver);
        pickServer(driver, "entry-server-list-guest.png");
        registerRole(driver);
        // Copied now, because endSession clears UserData.
        playerId = UserData::instance()->getPlayerId();
        // The server's book finds the guest by the device's MAC address, so the test learns the
        // token without reading it from the game.
        guestToken = stage.server.accounts().guestForDevice(GamePlatform::instance()->getMacAddress());
        expectNowhere(stage, driver, {guestToken, base64(guestToken)});
        endSession();
    }
    journey::Driver driver(stage, entryscreens::sampleAssets());
    reachTitle(driver);
    guestLogin(driver);
    pickServer(driver, "");
    expectAcceptedLogin(driver, stage, playerId);
    // The stored guest key named the same guest: the service made no second one.
    EXPECT_EQ(stage.server.accounts().guestForDevice(GamePlatform::instance()->getMacAddress()), guestToken);
    expectNowhere(stage, driver, {guestToken, base64(guestToken)});
    endSession();
}

TEST(EntryLoginJourney, TheChannelSessionLogsInWithoutAnyAccountScreen) {
    EntryStage stage(NewAccounts::MustRegister);
    // Set before the driver is built: EntryStage hands the session to the host during start-up,
    // and does so again for the second start.
    stage.channelSession = "uc-session-41";
    int playerId = 0;
    {
        journey::Driver driver(stage, entryscreens::sampleAssets());
        reachTitle(driver);
        pickServer(driver, "entry-server-list-channel.png");
        // The server list came up with no account popup over it, so the session alone was enough.
        EXPECT_EQ(driver.find("backBtn"), nullptr);
        registerRole(driver);
        playerId = UserData::instance()->getPlayerId();
        EXPECT_EQ(Network::instance()->getThirdParty(), 3);
        expectNowhere(stage, driver, {stage.channelSession});
        endSession();
    }
    journey::Driver driver(stage, entryscreens::sampleAssets());
    reachTitle(driver);
    pickServer(driver, "");
    expectAcceptedLogin(driver, stage, playerId);
    endSession();
}

TEST(EntryLoginJourney, ARegisteredAccountLogsInFromThePopupAndIsRememberedForTheSecondStart) {
    EntryStage stage(NewAccounts::MustRegister);
    // The account exists on the server only. Both address and password contain a '+', which has to
    // survive the way from the popup to the service.
    ASSERT_EQ(stage.server.accounts().registerAccount("a+b@x.y", "pass+word1"),
              standin::world::AccountBook::Outcome::Done);
    int playerId = 0;
    {
        journey::Driver driver(stage, entryscreens::sampleAssets());
        reachTitle(driver);
        ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("loginBtn") != nullptr; }));
        driver.step(20);
        entryscreens::fill(driver, "inputBox10", "a+b@x.y");
        entryscreens::fill(driver, "inputBox20", "pass+word1");
        ASSERT_TRUE(driver.tap("loginBtn"));
        pickServer(driver, "");
        registerRole(driver);
        playerId = UserData::instance()->getPlayerId();
        endSession();
    }
    journey::Driver driver(stage, entryscreens::sampleAssets());
    reachTitle(driver);
    // The popup opens with the remembered account and password; one tap logs in.
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("loginBtn") != nullptr; }));
    driver.step(20);
    // Nothing is typed on this start, so the login can succeed only if both values were remembered
    // and filled in.
    ASSERT_TRUE(driver.tap("loginBtn"));
    pickServer(driver, "");
    expectAcceptedLogin(driver, stage, playerId);
    // The account's token is fetched from the server's book so that it can be searched for too,
    // along with the password and the Base64 form of each.
    const std::optional<std::string> token = stage.server.accounts().login("a+b@x.y", "pass+word1");
    ASSERT_TRUE(token.has_value());
    expectNowhere(stage, driver, {"pass+word1", base64("pass+word1"), *token, base64(*token)});
    endSession();
}

TEST(EntryLoginJourney, ARefusedLoginShowsItsMessageAndTheTitleStaysUsable) {
    // Built with the default, GetSampleRole, so an accepted login leads to an existing role
    // without registration.
    EntryStage stage;
    // Makes the server refuse a login command with this code and message. It is set before the
    // driver starts, so the first login meets it; the second one below is accepted.
    stage.server.control().addFault(pb::CmdTypeLogin, {standin::ReplyFault::Kind::Refuse, 9997, "The server is full"});
    journey::Driver driver(stage, entryscreens::sampleAssets());
    reachTitle(driver);
    guestLogin(driver);
    pickServer(driver, "");
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, "The server is full"); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-login-refused.png"));
    // A refused login must leave nothing half open: no connection, no session id and no loading
    // screen that would block the title.
    EXPECT_FALSE(Network::instance()->isConnected());
    EXPECT_TRUE(Network::instance()->getSid().empty());
    EXPECT_FALSE(ViewHelper::isLoading());
    ASSERT_TRUE(dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr);

    // The start button fetches the list again, and the next pick logs in.
    ASSERT_TRUE(driver.tap("macloginBtn"));
    // No guest login is needed this time, since the account from the first try still holds; only
    // the server is picked again.
    pickServer(driver, "");
    ASSERT_TRUE(awaitReply(driver, [&] { return UserData::instance()->getPlayerId() > 0; }));
    // The refused login counts as received too, which makes two with the accepted one.
    EXPECT_EQ(stage.received(pb::CmdTypeLogin), 2u);
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
    endSession();
}

TEST(EntryLoginJourney, AServerInMaintenanceShowsItsPlacardOverTheListThatStaysOpen) {
    EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    reachTitle(driver);
    // The directory's one server goes into maintenance, with its notice and page.
    pb::PbServerList list = *ServerMgr::instance().getServerList();
    // Changes the test's own copy of the list; the game sees the new status only when the bytes
    // are handed back below. Index 0 needs a list with at least one server.
    pb::PbServerInfo& server = *list.mutable_list(0);
    server.set_status(ServerMgr::SERVER_STATUS_MAINTENANCE);
    server.set_message("Back at noon");
    server.set_requrl("https://example.org/notice");
    const std::string bytes = protocol::serializePartial(list);
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
    // The login comes after the list was replaced, so that the pick which follows meets the server
    // in maintenance.
    guestLogin(driver);
    pickServer(driver, "");
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.hasText("Back at noon"); }));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-maintenance-placard.png"));
    engine::Node* more = driver.find("moreInfoBtn");
    ASSERT_NE(more, nullptr);
    // The placard's own close button sits beside its more-information button.
    engine::Node* close = nullptr;
    // Searching among the siblings of moreInfoBtn ties the button to this placard, whatever other
    // node may bear the same name.
    for (const auto& child : more->getParent()->getChildren()) {
        if (child->getName() == "closePlacardBtn") close = child.get();
    }
    ASSERT_NE(close, nullptr);
    // The point (0, 0) relative to the anchor is turned into a screen position, because this tap
    // goes to one particular node and not to a name.
    driver.tapAt(close->convertToWorldSpaceAR(engine::Point(0, 0)));
    ASSERT_TRUE(awaitReply(driver, [&] { return !driver.hasText("Back at noon"); }));
    // Closing the placard must leave the list usable beneath it.
    EXPECT_NE(driver.find("bt_cell"), nullptr);
    // The status alone stopped the pick: no login command reached the server.
    EXPECT_EQ(stage.received(pb::CmdTypeLogin), 0u);
}

}  // namespace
