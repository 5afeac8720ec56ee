/*
 * Opens CCBServerList over a directory of seven sample servers and checks its layout and what a
 * tap on a server sets off. Each test first hands ServerMgr the directory, and where needed the
 * played servers and table versions, and then opens the list. A pick that goes through makes the
 * server current, brings its tables up to date, saves the choice and hands the server over, and
 * the tests look at how far it got. They read that from ServerMgr, the stored profile, the local
 * table version and whether the list still has a parent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "app/scene/SceneMgr.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBServerList.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "update/UpdateTestSupport.h"
#include "widget/TableView.h"
#include "writers/ZipWriter.h"

namespace {

using entryscreens::ScreensStage;

constexpr int kFrames = 300;
// The status that marks a server as in maintenance; listSevenServers gives only such a server a
// message and a page address.
constexpr int kClosed = 1;

// Seven servers of every status and mark; server 5 is in maintenance. Their tables come from `tables`.
void listSevenServers(const std::string& tables = {}, int gamePort = 1) {
    pb::PbServerList list;
    const struct {
        int id, status, tag;
        const char* name;
    } servers[] = {{1, 2, 2, "Aurora"},      {2, 3, 1, "Briar"}, {3, 4, 0, "Cinder"}, {4, 0, 0, "Dune"},
                   {5, kClosed, 0, "Ember"}, {6, 2, 0, "Fjord"}, {7, 2, 1, "Grove"}};
    for (const auto& s : servers) {
        pb::PbServerInfo& info = *list.add_list();
        info.set_serverid(s.id);
        info.set_name(s.name);
        info.set_status(s.status);
        info.set_tag(s.tag);
        info.set_ip("127.0.0.1");
        info.set_port(gamePort);
        // An empty address makes a server without tables of its own, for which a pick falls back
        // on the shipped ones.
        info.set_tableres(tables);
        if (s.status == kClosed) {
            info.set_message("Ember rests until dawn");
            info.set_requrl("https://example.invalid/ember");
        }
    }
    const std::string bytes = protocol::serializePartial(list);
    // The message goes in as serialized bytes with their length; the string that owns them lives
    // until the call is over.
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
}

// The ids are passed on in the given order and unchecked, so an id missing from the directory is
// left for the list to skip. The debug mark travels in the same message, so a second call sets
// both anew. ServerMgr takes over ownership of the message.
void playedOn(std::vector<int> ids, bool debugAccount) {
    auto history = std::make_unique<pb::PbHistoryServer>();
    for (int id : ids) history->add_serverid(id);
    history->set_isdebugaccount(debugAccount);
    ServerMgr::instance().setLastLoginServerIds(std::move(history));
}

void forEachButton(engine::Node* node, const std::function<void(CCBServerBtn&)>& visit) {
    // A null node is accepted, so a row that the table has not built gives an empty list of ids
    // and a failed expectation instead of a crash.
    if (!node) return;
    // A button is visited before its children and siblings in child order, which is why the ids
    // come out in the order of the row.
    if (auto* button = dynamic_cast<CCBServerBtn*>(node)) visit(*button);
    for (const auto& child : node->getChildren()) forEachButton(child.get(), visit);
}

std::vector<int> visibleIds(engine::Node* node) {
    std::vector<int> ids;
    forEachButton(node, [&](CCBServerBtn& b) {
        // Asks only the button's own flag, not those of its parents. That is enough to tell the
        // used buttons of a short row from the spare ones.
        if (b.isVisible()) ids.push_back(b.getServerInfo().serverid());
    });
    return ids;
}

// Taps the button of the server in the grid, at its centre on the screen.
bool tapServer(journey::Driver& driver, CCBServerList& list, int id) {
    bool tapped = false;
    // Only the grid is searched, because a played server has a second button in the history layer.
    // The flag stops after the first match, so one call makes at most one tap.
    forEachButton(list.getTable(), [&](CCBServerBtn& button) {
        if (tapped || !button.isVisible() || button.getServerInfo().serverid() != id) return;
        engine::Button* cell = button.getCellButton();
        // Half the size is the centre in the cell's own coordinates, which has to be converted
        // because tapAt takes a point on the screen. A cell of 300 x 80 gives (150, 40) before the
        // conversion.
        driver.tapAt(cell->convertToWorldSpace(
            engine::Point(cell->getContentSize().width / 2, cell->getContentSize().height / 2)));
        tapped = true;
    });
    return tapped;
}

// Two frames run before the list is made and five after it is added, so that it is laid out before
// a test taps it. The caller's reference keeps the list alive after it closes, so its parent can
// still be checked. A null list is returned as it is, for the caller to assert on.
engine::Ref<CCBServerList> openList(journey::Driver& driver) {
    driver.step(2);
    engine::Ref<CCBServerList> list = CCBServerList::create(100);
    if (list && driver.runningScene()) driver.runningScene()->addChild(list);
    driver.step(5);
    return list;
}

TEST(EntryServerListJourney, PlayedServersAndTheFacebookStripSitAboveAGridOfThreeToARow) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    listSevenServers();
    playedOn({3, 99, 1}, false);  // 99 is not in the directory
    UserData::instance()->setFacebookAccount("fan@social");
    engine::Ref<CCBServerList> list = openList(driver);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-server-list.png"));

    // The played servers in their order, three to a row 0.29 of the list's width apart.
    std::vector<std::pair<int, float>> played;
    forEachButton(list->getHistoryLayer(),
                  [&](CCBServerBtn& b) { played.emplace_back(b.getServerInfo().serverid(), b.getPositionX()); });
    // Server 99 is skipped and leaves no gap: server 1 takes the second place, at 0.29 * 1066 =
    // 309.14, not the third.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, 3);
    EXPECT_FLOAT_EQ(played[0].second, 0);
    EXPECT_EQ(played[1].first, 1);
    EXPECT_FLOAT_EQ(played[1].second, 0.29f * 1066);
    EXPECT_FLOAT_EQ(list->getBackground()->getScaleY(), 1.03f);
    EXPECT_TRUE(list->getLastLoginLabel()->isVisible());

    // Seven servers make three rows; the last shows one button.
    ASSERT_NE(list->getTable(), nullptr);
    // The grid fills row by row: 1 to 3, then 4 to 6, then 7 alone, so seven servers need 7 / 3
    // rounded up.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 3u);
    EXPECT_EQ(visibleIds(list->getTable()->cellAtIndex(0)), (std::vector<int>{1, 2, 3}));
    // The table may not have built its last row, in which case there is no cell to check and this
    // part is passed over.
    if (engine::TableViewCell* last = list->getTable()->cellAtIndex(2)) {
        EXPECT_EQ(visibleIds(last), (std::vector<int>{7}));
        // A reused row for the short row shows only that row's servers.
        list->fillRow(last, 0);
        EXPECT_EQ(visibleIds(last), (std::vector<int>{1, 2, 3}));
        // Going back to the short row has to hide the two buttons that filling row 0 has just
        // shown.
        list->fillRow(last, 2);
        EXPECT_EQ(visibleIds(last), (std::vector<int>{7}));
    }
    EXPECT_TRUE(driver.hasText("fan@social"));
    EXPECT_TRUE(driver.hasText("Busy"));

    // Closing picks nothing and forgets the Facebook account.
    const int current = ServerMgr::instance().getCurServerID();
    // The account set at the start of the test must be gone after this tap, while the current
    // server stays what it was.
    ASSERT_TRUE(driver.tap("closeBtn"));
    ASSERT_TRUE(driver.await([&] { return list->getParent() == nullptr; }, kFrames));
    EXPECT_EQ(UserData::instance()->getFacebookAccount(), "");
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), current);
}

TEST(EntryServerListJourney, WithoutPlayedServersTheGridHeaderMovesUpAndTheGridGrows) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    // No played servers are set here: the stage's constructor reset ServerMgr, so none are left
    // from an earlier test.
    listSevenServers();
    engine::Ref<CCBServerList> list = openList(driver);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->getLastLoginLabel()->isVisible());
    EXPECT_TRUE(list->getServerListLabel()->getPosition() == list->getLastLoginLabel()->getPosition());
    // With played servers the same background is scaled by 1.03; the larger factor fills the room
    // their rows leave free.
    EXPECT_FLOAT_EQ(list->getBackground()->getScaleY(), 1.67f);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-server-list-new.png"));
}

TEST(EntryServerListJourney, AServerInMaintenanceKeepsTheListOpenUnlessTheAccountIsADebugAccount) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    listSevenServers();
    playedOn({1}, false);
    engine::Ref<CCBServerList> list = openList(driver);
    ASSERT_NE(list, nullptr);
    // A known current server is set first, so that a switch to 5 would show in the check below.
    ServerMgr::instance().setCurServerID(1);
    ASSERT_TRUE(tapServer(driver, *list, 5));
    driver.step(2);
    // The list notes the tapped server even when the pick is turned down, so the chosen id and the
    // current id differ here: 5 against 1.
    EXPECT_EQ(list->getChosenServerId(), 5);
    EXPECT_EQ(ServerMgr::instance().getMessage(), "Ember rests until dawn");
    EXPECT_EQ(ServerMgr::instance().getReqUrl(), "https://example.invalid/ember");
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), 1);  // nothing was handed over
    EXPECT_NE(list->getParent(), nullptr);

    // The same pick by a debug account goes through: the server becomes current and is remembered.
    list->removeFromParent();
    // The debug mark is set before the new list is opened, and the old list is off the scene by
    // then, so the tap can only reach the new one.
    playedOn({1}, true);
    list = openList(driver);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isDebugAccount());
    ASSERT_TRUE(tapServer(driver, *list, 5));
    driver.step(2);
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), 5);
    // The profile is read from its file again, so the check proves that the choice was stored and
    // not merely held in memory.
    UserProfile::instance()->readFromFile();
    EXPECT_EQ(UserProfile::instance()->valueForKey(ServerMgr::kLastServerKey), "5");
}

TEST(EntryServerListJourney, AServerWithoutTablesUnpacksTheShippedOnesBeforeItIsHandedOver) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    listSevenServers();
    pb::PbTableVer versions;
    // Versions and sizes are two parallel lists, so each version needs a size at the same
    // position.
    versions.add_tablever(1);
    versions.add_tablesize(100);
    const std::string bytes = protocol::serializePartial(versions);
    ServerMgr::instance().setPbTableVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()));
    engine::Ref<CCBServerList> list = openList(driver);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapServer(driver, *list, 6));
    driver.step(2);
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), 6);
    // Version 1 is what the shipped tables carry. It is also the newest one listed, so no delta is
    // needed.
    EXPECT_EQ(ResUpdateHelper::instance().getTableLocalVersion(), 1);
    UserProfile::instance()->readFromFile();
    EXPECT_EQ(UserProfile::instance()->valueForKey(ServerMgr::kLastServerKey), "6");
}

TEST(EntryServerListJourney, OnTheTitleAServerInMaintenanceShowsItsPlacardAndAnOpenOneIsLoggedInto) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    listSevenServers({}, stage.server.tcpPort());
    SceneMgr::instance()->gotoScene(TitleScene::create().get());
    ASSERT_TRUE(driver.awaitScene<TitleScene>(kFrames));
    engine::Ref<CCBServerList> list = CCBServerList::create(100);
    ASSERT_NE(list, nullptr);
    // The list sits on the title scene this time, so a refused pick brings up the placard and an
    // accepted one leads on to a login.
    driver.runningScene()->addChild(list);
    driver.step(5);

    ASSERT_TRUE(tapServer(driver, *list, 5));
    ASSERT_TRUE(driver.awaitText("Ember rests until dawn", kFrames));
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-server-list-placard.png"));
    ASSERT_TRUE(driver.tap("closePlacardBtn"));
    driver.step(2);
    EXPECT_FALSE(driver.hasText("Ember rests until dawn"));
    // Closing the placard must leave the list in place, because the next pick is made on it.
    ASSERT_NE(list->getParent(), nullptr);

    ASSERT_TRUE(tapServer(driver, *list, 1));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] {
        for (const auto& command : stage.server.control().received()) {
            if (command.cmd == pb::CmdTypeLogin) return true;
        }
        return false;
    }));
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), 1);
}

// Every version gets the same size of 100. With {1, 2} the newest version is 2 while the shipped
// tables are at 1, so a pick has to fetch the step from 1 to 2.
void listTableVersions(std::vector<int> list) {
    pb::PbTableVer versions;
    for (int version : list) {
        versions.add_tablever(version);
        versions.add_tablesize(100);
    }
    const std::string bytes = protocol::serializePartial(versions);
    ServerMgr::instance().setPbTableVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()));
}

TEST(EntryServerListJourney, ACorruptTableDeltaLeavesTheOldTablesAndTheListOpen) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    listSevenServers(stage.httpBase() + "/res/table");
    listTableVersions({1, 2});
    const std::filesystem::path served = std::filesystem::path(stage.packages.path()) / "table" / "delta_table_1_2.zip";
    // The bytes begin like a zip file but hold no archive, so the download succeeds and the
    // failure comes when the package is opened.
    updatetest::writeFile(served, std::string("PK\3\4 this is not a package"));
    engine::Ref<CCBServerList> list = openList(driver);
    ASSERT_NE(list, nullptr);
    // Server 1 is saved first to give the profile a known value; it must still be there after the
    // failed update, although the current server is already 6.
    ServerMgr::instance().setCurServerID(1);
    ServerMgr::instance().save();

    ASSERT_TRUE(tapServer(driver, *list, 6));
    driver.step(2);
    EXPECT_NE(list->getParent(), nullptr);
    EXPECT_EQ(ServerMgr::instance().getCurServerID(), 6);  // switched, but neither saved nor handed over
    EXPECT_EQ(ResUpdateHelper::instance().getTableLocalVersion(), 1);
    UserProfile::instance()->readFromFile();
    EXPECT_EQ(UserProfile::instance()->valueForKey(ServerMgr::kLastServerKey), "1");
    const std::filesystem::path downloaded = std::filesystem::path(FileUtil::getWritableRoot()) / "download";
    EXPECT_FALSE(std::filesystem::exists(downloaded / "delta_table_1_2.zip"));  // a rejected package goes
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-server-list-update-failed.png"));

    // The same pick with a sound package brings the tables to version 2 and hands the server over.
    std::filesystem::remove(served);
    const updatetest::Bytes two = updatetest::versionFile(2);
    // The package holds a single entry, a delta for the version file, which is enough for the
    // local version to read 2 afterwards.
    ASSERT_TRUE(
        writeZip(served.string(), {{"t.ver.p", updatetest::replacingDelta(std::string(two.begin(), two.end()))}}));
    // Server 6 is already current from the failed attempt, so a pick of the current server must
    // still run the update, the save and the handing over.
    ASSERT_TRUE(tapServer(driver, *list, 6));
    driver.step(2);
    EXPECT_EQ(ResUpdateHelper::instance().getTableLocalVersion(), 2);
    UserProfile::instance()->readFromFile();
    EXPECT_EQ(UserProfile::instance()->valueForKey(ServerMgr::kLastServerKey), "6");
    EXPECT_FALSE(std::filesystem::exists(downloaded / "delta_table_1_2.zip"));  // an applied package goes too
}

}  // namespace
