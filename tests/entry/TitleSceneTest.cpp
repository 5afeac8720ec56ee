/*
 * Drives a title scene through its loading sequence by hand and checks the step it stands at, the
 * session it leaves behind and the bulletin it opens. Actions enter through handleAction or
 * actionDidExecute, server answers through handleResponse, and the steps advance through
 * doLoadingLogic or update. The tests share process-wide state (server list, session, queued
 * actions, loading view, player names), so the fixtures reset what their tests touch. One fixture
 * works without a live server, while the other runs a local one and checks which connection the
 * login travels on. The last test needs no scene and checks a plain rule.
 */
#include <gtest/gtest.h>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "entry/TitleScene.h"
#include "io/FileUtils.h"
#include "net/NetConnectionFixture.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "net/update/ServerMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "support/paths/SamplePaths.h"
#include "ui/UiTestSupport.h"
#include "ui/view/ViewHelper.h"

namespace {

// One server entry, by default at a port where nothing listens, so a connect fails at once.
void listOneServer(int id, const std::string& bulletin = {}, int port = 1) {
    pb::PbServerList list;
    pb::PbServerInfo& server = *list.add_list();
    server.set_serverid(id);
    server.set_ip("127.0.0.1");
    server.set_port(port);
    server.set_name("Closed");
    server.set_status(0);
    server.set_tag(0);
    server.set_serveruri("");
    server.set_artres("");
    server.set_tableres("");
    server.set_serverlisturl("");
    server.set_accounthistoryurl("");
    // An empty bulletin leaves the field unset instead of storing an empty string, so the default
    // entry has no bulletin address at all.
    if (!bulletin.empty()) server.set_requrl(bulletin);
    list.set_enforceupdate(false);
    list.set_moregameflag(false);
    // The list is handed over as serialized bytes, so it passes through the parsing of ServerMgr.
    // The string has to stay alive until setPbServerList returns, because only a pointer into it
    // is passed.
    const std::string bytes = protocol::serializePartial(list);
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
    // Listing a server does not choose it here; the id is set as current separately, and it must
    // match the entry for the connect step to find it.
    ServerMgr::instance().setCurServerID(id);
}

// Builds the action that reports a closed server list, with the sub code in iParam1. It is
// returned by value, so a test keeps it in a local variable before passing its address to the
// scene.
Action serverChosen(int subCode = TITLE_FLOW_SERVER_CHOSEN) {
    Action action(ACTION_TITLE_FLOW);
    action.iParam1 = subCode;
    return action;
}

// Holds a scene whose steps run only when a test asks for them, so the step number can be checked
// between two calls.
class EntryTitleScene : public ::testing::Test {
protected:
    EntryTitleScene() {
        // The search path and the reset come before create, so the scene is built with the sample
        // assets in reach and with no server list from an earlier test.
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true);
        ServerMgr::instance().reset();
        scene = TitleScene::create();
    }
    ~EntryTitleScene() override {
        // The loop body is empty, so it ends only because getFirstAction takes each action it
        // returns off the queue. Actions left behind would reach the next test.
        while (ActionManager::instance()->getFirstAction()) {
        }
        ServerMgr::instance().reset();
        ViewHelper::stopLoading();
    }
    // Runs the sequence as the executed actions and frames do.
    void runSteps(int count) {
        for (int i = 0; i < count; ++i) scene->doLoadingLogic();
    }

    ui_testing::ScreenFiles files;
    engine::Ref<TitleScene> scene;
};

// The first close sets step 1 and the second leaves it there instead of starting over or moving
// on. Two runs then lead from 1 to 3, and two more lead through the connect to the waiting step.
TEST_F(EntryTitleScene, ClosingTheServerListTwiceStartsOneSequenceThatConnectsOnTheFourthStep) {
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getTitleView(), nullptr);
    EXPECT_EQ(Network::instance()->getThirdParty(), TitleScene::kTitleLoginType);
    listOneServer(3);
    Action first = serverChosen();
    Action second = serverChosen(TITLE_FLOW_SERVER_CHOSEN_2);
    scene->handleAction(&first);
    scene->handleAction(&second);
    EXPECT_EQ(scene->getLoadingStep(), 1);
    EXPECT_TRUE(scene->isLoadingStarted());
    runSteps(2);
    EXPECT_EQ(scene->getLoadingStep(), 3);
    // The capture starts just before the last two steps, so the count of one covers exactly the
    // stretch in which the connect happens.
    ui_testing::LogCapture log;
    runSteps(2);
    // The connect was tried once (and refused: nothing listens there); the sequence waits at step 5.
    EXPECT_EQ(scene->getLoadingStep(), TitleScene::STEP_CONNECTING);
    EXPECT_FALSE(scene->isLoadingStarted());
    EXPECT_EQ(log.count("connectToServer Closed 127.0.0.1:1"), 1u);
    EXPECT_FALSE(ViewHelper::isLoading());
}

// The fixture has emptied the server list, so id 42 matches no entry. The sequence must fall back
// to idle rather than wait for a connection, or the second close could not bring it to step 1
// again.
TEST_F(EntryTitleScene, WithoutAServerEntryTheConnectStepLogsAndALaterCloseStartsAgain) {
    ServerMgr::instance().setCurServerID(42);
    Action chosen = serverChosen();
    scene->handleAction(&chosen);
    ui_testing::LogCapture log;
    runSteps(4);
    EXPECT_EQ(scene->getLoadingStep(), TitleScene::STEP_IDLE);
    EXPECT_FALSE(scene->isLoadingStarted());
    EXPECT_TRUE(log.has("no server entry for server id 42"));
    scene->handleAction(&chosen);
    EXPECT_EQ(scene->getLoadingStep(), 1);
}

TEST_F(EntryTitleScene, ARefusalOfAnyCommandDisconnectsAndClearsTheSession) {
    for (const int cmd : {static_cast<int>(pb::CmdTypeLogin), static_cast<int>(pb::CmdTypePlayerCharacterStatus)}) {
        // The session and the loading view are set up anew in each pass; otherwise the second
        // command would find them already cleared and prove nothing.
        Network::instance()->setSid("live-session");
        ViewHelper::startLoading();
        pb::Result refused;
        refused.set_cmd(cmd);
        refused.set_code(9997);
        refused.set_msg("not now");
        scene->handleResponse(&refused);
        EXPECT_EQ(Network::instance()->getSid(), "") << cmd;
        EXPECT_FALSE(ViewHelper::isLoading()) << cmd;
        EXPECT_FALSE(Network::instance()->isConnected()) << cmd;
    }
}

// Three near misses are tried: the right sub code on another action type, the right type with the
// unknown sub code 7, and a null action, which must be tolerated.
TEST_F(EntryTitleScene, OtherActionsAndSubCodesLeaveTheSequenceAlone) {
    Action other(ACTION_GOTO_VILLAGE_LOADING);
    other.iParam1 = TITLE_FLOW_SERVER_CHOSEN;
    scene->actionDidExecute(&other);
    Action unknown = serverChosen(7);
    scene->actionDidExecute(&unknown);
    scene->actionDidExecute(nullptr);
    EXPECT_EQ(scene->getLoadingStep(), TitleScene::STEP_IDLE);
    EXPECT_FALSE(scene->isLoadingStarted());
}

TEST_F(EntryTitleScene, WithoutARoleOnAServerWithABulletinTheBulletinOpensInRegistrationMode) {
    listOneServer(3, "http://127.0.0.1:1/bulletin");
    // The login answer with code 9994 is handled apart from the refusal above: with a bulletin
    // address on the current server it leads to a popup.
    pb::Result noRole;
    noRole.set_cmd(pb::CmdTypeLogin);
    noRole.set_code(9994);
    ViewHelper::startLoading();
    scene->handleResponse(&noRole);
    EXPECT_FALSE(ViewHelper::isLoading());
    CCBPopupGameBulletinView* bulletin = nullptr;
    // The popup is reached only as a child of the scene, so it is looked up by its type; a null
    // result means that it was never opened.
    for (const auto& child : scene->getChildren()) {
        if (auto* found = dynamic_cast<CCBPopupGameBulletinView*>(child.get())) bulletin = found;
    }
    ASSERT_NE(bulletin, nullptr);
    EXPECT_TRUE(bulletin->getNeedRegister());
}

// Another player seen before a return to the title may be another player on the next server chosen: the title
// forgets him, so that the next session asks its own server for names.
TEST_F(EntryTitleScene, ANewTitleForgetsTheOtherPlayersOfThePreviousSession) {
    pb::PbPlayerInfos seen;
    seen.set_playerid(77);
    seen.set_characterid(1);
    seen.set_playerlevel(9);
    seen.set_playername("Brisa");
    seen.set_online(true);
    seen.set_eququality(1);
    seen.set_gender(0);
    PlayerInfoBuffer::instance()->addPlayerInfo(&seen);
    // This check comes first so that the empty name further down can only mean the entry was
    // removed, not that it was never stored.
    ASSERT_EQ(PlayerInfoBuffer::instance()->getPlayerName(77), "Brisa");
    // The fixture already created a scene before the player was added, so it is the creation of
    // this second one that must empty the buffer.
    engine::Ref<TitleScene> next = TitleScene::create();
    EXPECT_EQ(PlayerInfoBuffer::instance()->size(), 0u);
    EXPECT_EQ(PlayerInfoBuffer::instance()->getPlayerName(77), "");
}

// The title against a live game server, the connection of an earlier login still standing with its request
// unanswered, as after a reconnect at the title.
class EntryTitleLogin : public nettest::NetConnectionFixture {
protected:
    // The base fixture is set up first, so the network side is ready before the scene exists.
    void SetUp() override {
        NetConnectionFixture::SetUp();
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true);
        ServerMgr::instance().reset();
        scene = TitleScene::create();
    }
    // The scene is released by hand because the members of a test object are destroyed only after
    // TearDown, which would leave it alive while the network fixture is taken apart.
    void TearDown() override {
        scene = nullptr;
        ServerMgr::instance().reset();
        ViewHelper::stopLoading();
        NetConnectionFixture::TearDown();
    }

    ui_testing::ScreenFiles files;
    engine::Ref<TitleScene> scene;
};

// The server pick connects anew, which drops what the old connection held: the login must follow that connect and
// not be queued on the old connection before it.
TEST_F(EntryTitleLogin, APickWhileAnOldConnectionStandsSendsTheLoginOnTheNewOne) {
    ASSERT_NE(scene, nullptr);
    // Without automatic replies the first login stays unanswered, which is the state this test
    // needs.
    server->setAutoReply(false);
    connect();
    Network::instance()->login();
    // Waiting for the old login fixes the order of the recorded commands: it has index 0, so the
    // login after the pick must have index 1.
    ASSERT_TRUE(server->awaitCommands(1));
    listOneServer(3, {}, server->port());
    scene->removeServerListViewAndGoNext(nullptr);
    Action chosen = serverChosen();
    scene->handleAction(&chosen);
    constexpr float kFrame = 1.0f / 60;
    // The bound is tied to STEP_CONNECT, so it follows a renumbering of the steps. The updates
    // must cover the steps up to the connect and the sending of the login after it.
    for (int frame = 0; frame < TitleScene::STEP_CONNECT + 2; ++frame) scene->update(kFrame);
    ASSERT_TRUE(server->awaitConnections(2));
    EXPECT_EQ(scene->getLoadingStep(), TitleScene::STEP_LOGIN_SENT);
    ASSERT_TRUE(server->awaitCommands(2)) << "no login went out on the new connection";
    EXPECT_EQ(server->commands()[1].cmd(), pb::CmdTypeLogin);
}

// The rule in short: the pack must be missing, and the player must be either unlocked or outside.
// Missing, locked and inside gives false, while missing, locked and outside gives true. A pack
// that is present is not needed.
TEST(EntryTitleSceneRules, TheSecondPackIsNeededWhenMissingAndUnlockedOrOutsideTheDefaultCities) {
    const struct {
        bool missing, unlocked, inside, needed;
    } cases[] = {
        {false, false, false, false}, {false, true, false, false}, {true, false, true, false},
        {true, false, false, true},   {true, true, true, true},    {true, true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleScene::needsOtherPack(c.missing, c.unlocked, c.inside), c.needed)
            << c.missing << c.unlocked << c.inside;
    }
}

}  // namespace
