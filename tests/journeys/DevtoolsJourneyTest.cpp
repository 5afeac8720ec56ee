#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/SceneMgr.h"
#include "app/util/DESUtil.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/stat/StatScene.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBMainTest.h"
#include "ccb/test/CCBPopupArtResTest.h"
#include "ccb/test/CCBPopupGameSpriteTest.h"
#include "ccb/test/CCBTableMenu.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "ccb/village/VillageScene.h"
#include "devtools/BaseTest.h"
#include "devtools/DebugScene.h"
#include "devtools/DevSettings.h"
#include "devtools/TestMgr.h"
#include "devtools/TestScene.h"
#include "devtools/character/StatTest.h"
#include "devtools/draw/ModelSpriteTest.h"
#include "devtools/draw/SpriteTest.h"
#include "devtools/town/FriendTest.h"
#include "devtools/unit/GameUnitTest.h"
#include "devtools/viewer/ArtResTest.h"
#include "devtools/viewer/GameSpriteTest.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "net/SocketManager.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;
using entrytest::EntryStage;

constexpr int kFrames = 600;
constexpr int kRandomDraws = 1000;
// The table rows lie between these heights of the screen; a row outside them is scrolled in first.
constexpr float kRowsBottom = 60;
constexpr float kRowsTop = 580;
constexpr float kRowsMiddle = 300;

// The developer build as the launcher's --developer makes it, for one journey: the developer servers are on
// loopback ports where nothing listens, and the public page is the stand-in's.
class DeveloperBuild {
public:
    explicit DeveloperBuild(const std::string& webPage) {
        DevSettings::instance().setMenuEnabled(true);
        DevSettings::instance().setServerHost("127.0.0.1");
        DevSettings::instance().setWebPage(webPage);
        DESUtil::setNativeKey("k5native");
        // The random check draws a thousand numbers instead of its hundred million.
        DevSettings::instance().setRandomCheckDraws(kRandomDraws);
    }
    ~DeveloperBuild() {
        DevSettings::instance().setMenuEnabled(false);
        DevSettings::instance().setServerHost("");
        DevSettings::instance().setWebPage("");
        DESUtil::setNativeKey("");
        DevSettings::instance().setRandomCheckDraws(DevSettings::kRandomCheckDraws);
        // The socket checks leave requests queued on the unconnected manager; the next journey of the process
        // must not send them ahead of its login.
        SocketManager::instance()->initSocket();
        SocketManager::instance()->disConnect();
    }
};

engine::Label* visibleLabel(engine::Node* node, const std::string& text) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return label;
    for (const auto& child : node->getChildren()) {
        if (engine::Label* found = visibleLabel(child.get(), text)) return found;
    }
    return nullptr;
}

engine::Point centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Where a node is drawn, in design points.
engine::Rect drawnRect(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point low = node->convertToWorldSpace({0, 0});
    const engine::Point high = node->convertToWorldSpace({size.width, size.height});
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

// The table of the running menu or test scene.
engine::Node* rowsOf(journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (auto* test = dynamic_cast<BaseTest*>(scene)) return test->getView() ? test->getView()->getTableMenu() : nullptr;
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* menu = dynamic_cast<CCBMainTest*>(child.get())) return menu->getTableMenu();
    }
    return nullptr;
}

// Taps the row of a table that shows the text, scrolling the table (by dragging it) until the row is in view. A
// table makes the cells of the rows in view only: a row without a cell is looked for further down first, then up.
bool tapRow(journey::Driver& driver, const std::string& text, float tableX) {
    constexpr int kAttempts = 24;
    constexpr int kDownwardSearch = 10;
    // A fast drag flings the table on; a slow one moves it about as far as the finger.
    constexpr int kFastDrag = 12;
    constexpr int kSlowDrag = 90;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        engine::Label* label = visibleLabel(rowsOf(driver), text);
        float by = attempt < kDownwardSearch ? 300 : -300;
        int steps = kFastDrag;
        if (label) {
            const engine::Point at = centreOf(label);
            if (at.y >= kRowsBottom && at.y <= kRowsTop) {
                driver.tapAt(at);
                driver.step(2);
                return true;
            }
            // A row out of view is dragged to the middle of the table.
            by = kRowsMiddle - at.y;
            steps = kSlowDrag;
        }
        driver.drag({tableX, kRowsMiddle - by / 2}, {tableX, kRowsMiddle + by / 2}, steps);
        driver.step(30);
    }
    return false;
}

std::vector<std::string> menuRows(journey::Driver& driver) {
    std::vector<std::string> rows;
    auto* scene = driver.runningScene();
    if (!scene) return rows;
    for (const auto& child : scene->getChildren()) {
        auto* menu = dynamic_cast<CCBMainTest*>(child.get());
        if (!menu || !menu->getTableMenu()) continue;
        const int count = menu->getTableMenu()->getRowCount();
        for (int i = 0; i < count; ++i) rows.push_back(std::to_string(i));
    }
    return rows;
}

std::string searchText(journey::Driver& driver) {
    auto* box = dynamic_cast<engine::EditBox*>(driver.find(CCBMainTest::kSearchBoxName));
    return box ? box->getText() : "(none)";
}

void search(journey::Driver& driver, const std::string& text) {
    entryscreens::fill(driver, CCBMainTest::kSearchBoxName, text);
    ASSERT_TRUE(driver.tap("searchBtn"));
    driver.step(2);
}

void openMenu(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.await([&] { return driver.find("backBtn") == nullptr; }, kFrames));
    ASSERT_TRUE(driver.tap("debugBtn"));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
}

// A node of that name in the tree, depth first, leaving out one branch.
engine::Node* namedOutside(engine::Node* node, const std::string& name, const engine::Node* skipped) {
    if (!node || node == skipped || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = namedOutside(child.get(), name, skipped)) return found;
    }
    return nullptr;
}

// Taps the test screen's own back button: the screens shown in its display area may have buttons of that name.
bool tapTestBack(journey::Driver& driver, BaseTest* test) {
    if (!test) return false;
    engine::Node* back = namedOutside(test->getView(), "backBtn", test->getView()->getDisplayLayer());
    if (!back) return false;
    driver.tapAt(centreOf(back));
    return true;
}

// The scenes of the registry in menu order; the walks below take them in ranges of this list.
std::vector<std::string> registered() {
    TestScene::setupTests();
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names);
    return names;
}

// From the menu into the test scene by its row; true once its entries are shown.
bool enterScene(journey::Driver& driver, const std::string& name) {
    search(driver, name);
    if (::testing::Test::HasFatalFailure()) return false;
    EXPECT_TRUE(tapRow(driver, name, 390))
        << name << " rows " << menuRows(driver).size() << " box '" << searchText(driver) << "'";
    const bool entered =
        driver.await([&] { return dynamic_cast<BaseTest*>(driver.runningScene()) != nullptr; }, kFrames) &&
        driver.awaitNode("toggleBtn", kFrames);
    EXPECT_TRUE(entered) << name;
    return entered;
}

// Back to a new menu from wherever an entry went, as a test scene's back button goes.
void backToMenu(journey::Driver& driver) {
    // The scene an entry went to settles first.
    driver.step(30);
    engine::Ref<TestScene> menu = TestScene::create();
    SceneMgr::instance()->gotoScene(menu.get());
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
}

// Into a test scene, each of its entries by its row, and back to a new menu. An entry that leaves the scene (for
// the resource update, say) is followed back to the menu and the scene entered again for the next entry.
void runScene(journey::Driver& driver, const std::string& name) {
    if (!enterScene(driver, name)) return;
    const std::vector<std::string> entries = dynamic_cast<BaseTest*>(driver.runningScene())->getTestNames();
    for (const std::string& entry : entries) {
        auto* test = dynamic_cast<BaseTest*>(driver.runningScene());
        ASSERT_NE(test, nullptr) << name << ": before " << entry;
        ASSERT_TRUE(tapRow(driver, entry, 110)) << name << ": " << entry;
        driver.step(5);
        if (driver.runningScene() == test) continue;
        std::printf("[ devtools ] %s: %s left the scene; back through the menu\n", name.c_str(), entry.c_str());
        backToMenu(driver);
        if (::testing::Test::HasFatalFailure() || !enterScene(driver, name)) return;
    }
    driver.step(30);
    ASSERT_TRUE(tapTestBack(driver, dynamic_cast<BaseTest*>(driver.runningScene())));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames)) << name;
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
    driver.step(30);
}

// What a scene's entries write when they run: each walked scene's work must have reached the log.
struct Trace {
    const char* scene;
    const char* line;
};
constexpr Trace kTraces[] = {
    {"GameUnit", "CopyDir = 1"},
    {"FileReader", "filesize = "},
    {"FileReader", "spriteFrameName = "},
    {"FileReader", "==============check Union Data"},
    {"ResUpdate", "getLoaclVersion localOtherVersion = "},
    {"Network", "SOCKET isConnected 0"},
    {"Proto", "Output:\nThe new road runs from the harbour"},
    {"Network", "After decrypting"},
    {"pthread", "waiting....."},
    {"Url", "url =http://127.0.0.1:9063/mq8/dist/delta_default_204_205.zip"},
    {"Network", "testHTTPSendBlocking response data len = "},
    {"SimpleUI", "23pp1234pp134"},
    {"SimpleUI", "actionDidExecute: type=1"},
    {"SimpleUI", "test str = "},
};

// The developer menu from the title, every scene of a range of the registry opened, each of its entries run and
// the scene left again.
void walkRange(journey::Driver& driver, std::size_t first, std::size_t last) {
    const std::vector<std::string> names = registered();
    ASSERT_EQ(names.size(), 47u);
    std::vector<std::string> walked;
    for (std::size_t i = first; i < last && i < names.size(); ++i) {
        runScene(driver, names[i]);
        if (::testing::Test::HasFatalFailure()) return;
        walked.push_back(names[i]);
    }
    const std::vector<std::string> lines = driver.logLines();
    for (const Trace& trace : kTraces) {
        if (std::find(walked.begin(), walked.end(), trace.scene) == walked.end()) continue;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(trace.line) != std::string::npos; }))
            << trace.scene << ": " << trace.line;
    }
}

TEST(DevtoolsJourney, TheTitleOffersTheDeveloperMenuOnlyToADeveloperBuild) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(driver.awaitText("VELTRANE", kFrames));
    EXPECT_EQ(driver.find("debugBtn"), nullptr);
}

// The developer build at its menu, for one walk.
class DevtoolsMenuWalk : public ::testing::Test {
protected:
    DevtoolsMenuWalk() : developer(stage.httpBase() + "/"), driver(stage, journey::sampleAssets()) {}
    void SetUp() override {
        ASSERT_TRUE(driver.started()) << driver.error();
        openMenu(driver);
    }

    EntryStage stage;
    DeveloperBuild developer;
    journey::Driver driver;
};

// The registry's three ranges: each walk stays within a few minutes once every scene is written.
TEST_F(DevtoolsMenuWalk, ListsEverySceneSearchesAndRunsArtResToGesture) {
    const std::vector<std::string> names = registered();
    EXPECT_EQ(menuRows(driver).size(), 47u);
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-menu.png"));

    search(driver, "ui");
    ASSERT_EQ(menuRows(driver).size(), 4u);
    float above = 1e9f;
    for (const char* name : {"Equip", "ResUpdateUI", "SimpleUI", "UnionUI"}) {
        engine::Label* row = visibleLabel(rowsOf(driver), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_LT(centreOf(row).y, above) << name << " is not below the row before it";
        above = centreOf(row).y;
    }
    walkRange(driver, 0, 16);
}

TEST_F(DevtoolsMenuWalk, RunsLuckyTestToRunnings) { walkRange(driver, 16, 32); }

TEST_F(DevtoolsMenuWalk, RunsShopToPthread) { walkRange(driver, 32, 47); }

// The runner's report, a test scene with its entries, and the entry that leaves for the resource update.
TEST_F(DevtoolsMenuWalk, TheRunnerReportsAndATestSceneShowsItsEntries) {
    search(driver, "GameUnit");
    ASSERT_TRUE(tapRow(driver, "GameUnit", 390));
    ASSERT_TRUE(driver.awaitScene<GameUnitTest>(kFrames));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    EXPECT_TRUE(driver.hasText("Success: 1 tests passed."));
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-unit-runner.png"));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
    // The bag test's window under the scene's corner buttons: its own back button stays clear of them.
    search(driver, "Bag");
    ASSERT_TRUE(tapRow(driver, "Bag", 390));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    ASSERT_TRUE(tapRow(driver, "bagView", 110));
    ASSERT_TRUE(driver.awaitNode("bagBackButton", kFrames));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-bag.png"));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
    // The VIP levels, which only this scene shows: its back button lies clear of the scene's corner buttons, and a
    // tap on it closes the view.
    search(driver, "SimpleUI");
    ASSERT_TRUE(tapRow(driver, "SimpleUI", 390));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    ASSERT_TRUE(tapRow(driver, "addVipView", 110));
    ASSERT_TRUE(driver.awaitNode("needChargeL", kFrames));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-vip.png"));
    engine::Node* vipBack = driver.find("backButton");
    ASSERT_NE(vipBack, nullptr);
    for (const char* corner : {"toggleBtn", "backBtn"}) {
        EXPECT_FALSE(drawnRect(vipBack).intersects(drawnRect(driver.find(corner)))) << corner;
    }
    driver.tapAt(centreOf(vipBack));
    EXPECT_TRUE(driver.await([&] { return driver.find("needChargeL") == nullptr; }, kFrames));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
    search(driver, "Url");
    ASSERT_TRUE(tapRow(driver, "Url", 390));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-test-scene.png"));
    ASSERT_TRUE(tapRow(driver, "downloadNewOther", 110));
    EXPECT_TRUE(driver.await(
        [&] {
            return driver.runningScene()->getChildrenCount() > 0 &&
                   dynamic_cast<BaseTest*>(driver.runningScene()) == nullptr;
        },
        kFrames));
}

// The menu has no connection to the game server: the friends window of the friend test asks for its lists all the
// same (as it opens and on each tab), and the busy indicator its request put up goes again, so the window's tabs and
// the test's back button still take touches.
TEST_F(DevtoolsMenuWalk, TheFriendWindowsRequestsWithoutAConnectionLeaveNoBusyIndicator) {
    ASSERT_FALSE(SocketManager::instance()->isConnected());
    ASSERT_TRUE(enterScene(driver, FriendTest::getName()));
    ASSERT_TRUE(tapRow(driver, "testFriendView", 110));
    ASSERT_TRUE(driver.awaitNode("tab2", kFrames));
    driver.step(30);
    for (const char* tab : {"tab2", "tab3", "tab1"}) {
        ASSERT_TRUE(driver.tap(tab)) << tab;
        driver.step(2);
        EXPECT_FALSE(ViewHelper::isLoading()) << tab;
    }
    ASSERT_TRUE(tapTestBack(driver, dynamic_cast<BaseTest*>(driver.runningScene())));
    EXPECT_TRUE(driver.awaitScene<TestScene>(kFrames));
}

// The cheat panel against the stand-in: a number with blanks round it sends "addMoney" and the answer is toasted;
// an empty box shows the command's prompt and sends nothing, also for the commands that take no zero.
TEST(DevtoolsJourney, TheCheatPanelSendsItsCommandsAndPromptsForMissingNumbers) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    townjourney::enterTown(driver);
    if (HasFatalFailure()) return;
    auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
    ASSERT_NE(town, nullptr);
    town->getVillageView()->gotoDebug();
    ASSERT_TRUE(driver.awaitScene<DebugScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("cheat0", kFrames));

    const auto debugOps = [&] {
        std::vector<pb::DebugOp> ops;
        for (const auto& command : stage.server.control().received()) {
            pb::DebugOp op;
            if (command.cmd == pb::CmdTypeDebug && command.obj && protocol::parsePartial(op, *command.obj)) {
                ops.push_back(op);
            }
        }
        return ops;
    };
    entryscreens::fill(driver, CCBDebug::kFirstBoxName, " 500 ");
    driver.step(2);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "devtools-cheat-panel.png"));
    ASSERT_TRUE(driver.tap("cheat0"));
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, "addMoney 500: now "); }));
    const std::vector<pb::DebugOp> ops = debugOps();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].debugcode(), "addMoney");
    EXPECT_EQ(ops[0].debugnum(), 500);
    EXPECT_EQ(ops[0].debugnum2(), 0);
    EXPECT_EQ(ops[0].text(), "");

    entryscreens::fill(driver, CCBDebug::kFirstBoxName, "");

    struct Prompt {
        const char* button;
        const char* text;
    };
    for (const Prompt& prompt : {Prompt{"cheat0", "请输入要增加的金币数"}, Prompt{"cheat5", "请输入要增加的附加体力值"},
                                 Prompt{"cheat7", "请输入要增加的生命数"}, Prompt{"cheat24", "请输入要奖励的物品ID"},
                                 Prompt{"cheat30", "请输入角色id"}}) {
        ASSERT_TRUE(driver.tap(prompt.button));
        EXPECT_TRUE(driver.await([&] { return entryscreens::hasToastStartingWith(driver, prompt.text); }, 60))
            << prompt.button;
    }
    EXPECT_EQ(debugOps().size(), 1u);

    // Back, without a data reset, is the town loading.
    ASSERT_TRUE(driver.tap("backBtn"));
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
    townjourney::endSession();
}

// The reminder cell of that kind as the town's list draws it, or null.
LeftViewCell* drawnReminder(journey::Driver& driver, int type) {
    auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
    CCBVillageButtonView* bars = town && town->getVillageView() ? town->getVillageView()->getButtonView() : nullptr;
    CCBLeftVillageView* list = bars ? bars->getLeftView() : nullptr;
    if (!list || !list->getTable()) return nullptr;
    for (const auto& cell : list->getTable()->getContainer()->getChildren())
        for (const auto& child : cell->getChildren())
            if (auto* found = dynamic_cast<LeftViewCell*>(child.get()); found && found->getType() == type) return found;
    return nullptr;
}

// The town's reminder list slid out by its tab, once it stands still.
void expandReminders(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading() && driver.find("leftBtn") != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("leftBtn"));
    driver.step(60);
}

// The developer build's way into the cheat panel: the town's reminder list ends with the panel's cell, whose button,
// tapped where it is drawn, opens the panel; the panel then speaks on the player's connection, so the stand-in gets
// its command and the answer is toasted. Its back is the town again.
TEST(DevtoolsJourney, TheTownsCheatPanelCellOfADeveloperBuildOpensThePanelWhichSendsToTheServer) {
    EntryStage stage;
    DeveloperBuild developer(stage.httpBase() + "/");
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    townjourney::enterTown(driver);
    if (HasFatalFailure()) return;
    expandReminders(driver);
    if (HasFatalFailure()) return;
    LeftViewCell* cell = drawnReminder(driver, CELL_CHEAT_PANEL);
    ASSERT_NE(cell, nullptr) << townjourney::describeScreen(driver);
    EXPECT_EQ(cell->getTitleLabel()->getString(), "Cheat panel");
    ASSERT_TRUE(cell->getButton() && cell->getButton()->isVisible());
    ASSERT_TRUE(entryscreens::shoot(driver, "town-reminders-developer.png"));
    picks::tapNode(driver, cell->getButton());
    ASSERT_TRUE(driver.awaitScene<DebugScene>(kFrames)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(driver.awaitNode("cheat0", kFrames));
    entryscreens::fill(driver, CCBDebug::kFirstBoxName, "500");
    ASSERT_TRUE(driver.tap("cheat0"));
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, "addMoney 500: now "); }));
    std::vector<std::string> codes;
    for (const auto& command : stage.server.control().received()) {
        pb::DebugOp op;
        if (command.cmd == pb::CmdTypeDebug && command.obj && protocol::parsePartial(op, *command.obj))
            codes.push_back(op.debugcode() + " " + std::to_string(op.debugnum()));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"addMoney 500"}));
    ASSERT_TRUE(driver.tap("backBtn"));
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
    townjourney::endSession();
}

// Without the developer build the town's reminder list is the player's own: no cell of the cheat panel is listed or
// drawn.
TEST(DevtoolsJourney, ThePlayersReminderListHasNoCheatPanelCell) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    townjourney::enterTown(driver);
    if (HasFatalFailure()) return;
    expandReminders(driver);
    if (HasFatalFailure()) return;
    auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
    ASSERT_NE(town, nullptr);
    CCBLeftVillageView* list = town->getVillageView()->getButtonView()->getLeftView();
    ASSERT_NE(list, nullptr);
    const std::vector<int>& types = list->getCellTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), CELL_CHEAT_PANEL), 0);
    EXPECT_EQ(drawnReminder(driver, CELL_CHEAT_PANEL), nullptr);
    EXPECT_FALSE(driver.hasText("Cheat panel"));
    townjourney::endSession();
}

// The result test leaves the menu for the result scene (the registry's walk follows it back without looking).
TEST(DevtoolsJourney, TheResultTestLeavesForTheResultScene) {
    EntryStage stage;
    DeveloperBuild developer(stage.httpBase() + "/");
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    search(driver, "Stat");
    ASSERT_TRUE(tapRow(driver, "Stat", 390));
    ASSERT_TRUE(driver.awaitScene<StatTest>(kFrames));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    driver.step(30);
    ASSERT_TRUE(tapRow(driver, "testToStatScene", 110));
    EXPECT_TRUE(driver.awaitScene<StatScene>(kFrames));
}

// From the menu into the test scene of that name; null when it does not come.
template <class Test>
Test* enterTest(journey::Driver& driver, const std::string& name) {
    search(driver, name);
    if (!tapRow(driver, name, 390) || !driver.awaitScene<Test>(kFrames) || !driver.awaitNode("toggleBtn", kFrames))
        return nullptr;
    return dynamic_cast<Test*>(driver.runningScene());
}

void leaveScene(journey::Driver& driver) {
    ASSERT_TRUE(tapTestBack(driver, dynamic_cast<BaseTest*>(driver.runningScene())));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
}

// The drawing, HUD, story and world-map scenes: every entry runs and the scene is left; then the two viewers page
// through sprites and pictures.
TEST(DevtoolsJourney, TheDrawingAndHudScenesRunAndTheViewersPageThroughSpritesAndPictures) {
    EntryStage stage;
    DeveloperBuild developer(stage.httpBase() + "/");
    constexpr int kShortRandomCheck = 1000;
    DevSettings::instance().setRandomCheckDraws(kShortRandomCheck);
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    for (const char* name : {"Sprite", "ModelSprite", "DrawImage", "OpenGL", "Num", "GameView", "GameTouchLayer",
                             "Gesture", "Story", "WorldMap"}) {
        runScene(driver, name);
        if (HasFatalFailure()) return;
    }
    const std::vector<std::string> lines = driver.logLines();
    const auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    for (const char* line :
         {"random count =1000", "else_int=0", "after sort", "222 ", "DrawImageTest::delayAction =  "})
        EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("else 0"));

    // The shared bounding-box switch turns over once for all listed boxes, and not while none is listed.
    auto* sprites = enterTest<SpriteTest>(driver, "Sprite");
    ASSERT_NE(sprites, nullptr);
    ASSERT_TRUE(Sprite::getDrawBoundingBox());
    ASSERT_TRUE(tapRow(driver, "testSpriteBoundingBox", 110));
    EXPECT_TRUE(Sprite::getDrawBoundingBox());
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(tapRow(driver, "testSpriteInit", 110));
    ASSERT_EQ(sprites->getSprites().size(), 11u);
    EXPECT_EQ(sprites->getSprites().back()->getPosition(), engine::Point(100, 150));
    ASSERT_TRUE(tapRow(driver, "testSpriteBoundingBox", 110));
    EXPECT_FALSE(Sprite::getDrawBoundingBox());
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-sprite-test.png"));
    leaveScene(driver);
    if (HasFatalFailure()) return;

    // Two weapon swaps, then the whole dress: the third weapon with the first helmet and armour.
    auto* model = enterTest<ModelSpriteTest>(driver, "ModelSprite");
    ASSERT_NE(model, nullptr);
    for (const char* entry : {"testLoadSprite", "testUpdateWeapon", "testUpdateWeapon", "testUpdataIcon"})
        ASSERT_TRUE(tapRow(driver, entry, 110)) << entry;
    ASSERT_NE(model->getSprite(), nullptr);
    EXPECT_EQ(model->getSprite()->getWeapon(), 4303);
    EXPECT_EQ(model->getSprite()->getHelmet(), 1301);
    EXPECT_EQ(model->getSprite()->getArmor(), 2301);
    EXPECT_GE(model->getSprite()->getSpriteData()->getFragmentIndexByFragmentFileID(4303), 0);
    leaveScene(driver);
    if (HasFatalFailure()) return;

    // The sprite viewer: the first press of "nextSprite" shows the second job; a typed number loads its file.
    auto* spriteScene = enterTest<GameSpriteTest>(driver, "GameSprite");
    ASSERT_NE(spriteScene, nullptr);
    CCBPopupGameSpriteTest* viewer = spriteScene->getViewer();
    ASSERT_NE(viewer, nullptr);
    // Job 0's later row, of the second gender, is the one kept.
    EXPECT_EQ(viewer->getFileName(), "hero_0f.spr");
    ASSERT_TRUE(driver.tap("nextSpriteBtn"));
    driver.step(2);
    EXPECT_EQ(viewer->getFileName(), "hero_1.spr");
    EXPECT_TRUE(driver.hasText("hero_1.spr"));
    for (const char* button : {"playBtn", "nextAniBtn", "pauseBtn", "nextBtn", "playOnceBtn", "stopBtn", "boundBtn",
                               "collBtn", "spotBtn", "quality1Btn", "quality2Btn", "boundBtn", "collBtn", "spotBtn"}) {
        ASSERT_TRUE(driver.tap(button)) << button;
        driver.step(3);
    }
    ASSERT_TRUE(driver.tap("playBtn"));
    driver.step(20);
    ASSERT_NE(viewer->getSprite(), nullptr);
    EXPECT_TRUE(driver.hasText("frame:" + std::to_string(viewer->getSprite()->getCurrentFrameIndex()) +
                               " / max:" + std::to_string(viewer->getSprite()->getCurrentFrameCount())));
    entryscreens::fill(driver, CCBPopupGameSpriteTest::kEditBoxName, "11008");
    driver.pressReturn();
    driver.step(5);
    EXPECT_EQ(viewer->getFileName(), "npc_11008.spr");
    ASSERT_NE(viewer->getSprite(), nullptr);
    EXPECT_NE(viewer->getSprite()->getSpriteData(), nullptr);
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-sprite-viewer.png"));
    leaveScene(driver);
    if (HasFatalFailure()) return;

    // The picture viewer: a picture of the archive is shown whole; a name it lacks is logged and changes nothing.
    auto* pictureScene = enterTest<ArtResTest>(driver, "ArtRes");
    ASSERT_NE(pictureScene, nullptr);
    CCBPopupArtResTest* pictures = pictureScene->getViewer();
    ASSERT_NE(pictures, nullptr);
    entryscreens::fill(driver, CCBPopupArtResTest::kEditBoxName, "1302");
    ASSERT_TRUE(driver.tap("actionBtn"));
    driver.step(2);
    EXPECT_EQ(pictures->getPicture()->getContentSize(), engine::Size(64, 64));
    entryscreens::fill(driver, CCBPopupArtResTest::kEditBoxName, "99999");
    ASSERT_TRUE(driver.tap("actionBtn"));
    driver.step(2);
    EXPECT_EQ(pictures->getPicture()->getContentSize(), engine::Size(64, 64));
    const std::vector<std::string> after = driver.logLines();
    EXPECT_NE(std::find(after.begin(), after.end(), "load file fail 99999.png"), after.end());
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-picture-viewer.png"));
    leaveScene(driver);
    // The debug switches outlive the scenes; the next journey of the process starts without them.
    Sprite::setDrawBoundingBox(false);
    Sprite::setDrawCollisionBox(false);
    Sprite::setDrawDirPoint(false);
    Sprite::setDrawHotSpot(false);
    DevSettings::instance().setRandomCheckDraws(DevSettings::kRandomCheckDraws);
}

}  // namespace
