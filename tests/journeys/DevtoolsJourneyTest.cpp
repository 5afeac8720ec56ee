#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/util/DESUtil.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/stat/StatScene.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBMainTest.h"
#include "ccb/test/CCBTableMenu.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "devtools/BaseTest.h"
#include "devtools/DebugScene.h"
#include "devtools/DevSettings.h"
#include "devtools/TestScene.h"
#include "devtools/character/StatTest.h"
#include "devtools/unit/GameUnitTest.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "journeys/TownStage.h"
#include "net/SocketManager.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "widget/EditBox.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;
using entrytest::EntryStage;

constexpr int kFrames = 600;
// The table rows lie between these heights of the screen; a row outside them is scrolled in first.
constexpr float kRowsBottom = 60;
constexpr float kRowsTop = 580;

// The developer build as the launcher's --developer makes it, for one journey: the developer servers are on
// loopback ports where nothing listens, and the public page is the stand-in's.
class DeveloperBuild {
public:
    explicit DeveloperBuild(const std::string& webPage) {
        DevSettings::instance().setMenuEnabled(true);
        DevSettings::instance().setServerHost("127.0.0.1");
        DevSettings::instance().setWebPage(webPage);
        DESUtil::setNativeKey("k5native");
    }
    ~DeveloperBuild() {
        DevSettings::instance().setMenuEnabled(false);
        DevSettings::instance().setServerHost("");
        DevSettings::instance().setWebPage("");
        DESUtil::setNativeKey("");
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

// Taps the row of a table that shows the text, scrolling the table (by dragging it) until the row is in view.
bool tapRow(journey::Driver& driver, const std::string& text, float tableX) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        engine::Label* label = visibleLabel(rowsOf(driver), text);
        if (!label) return false;
        const engine::Point at = centreOf(label);
        if (at.y >= kRowsBottom && at.y <= kRowsTop) {
            driver.tapAt(at);
            driver.step(2);
            return true;
        }
        // A row below the view is brought up by a drag upwards, one above by a drag downwards.
        const float by = at.y < kRowsBottom ? 300 : -300;
        driver.drag({tableX, 300 - by / 2}, {tableX, 300 + by / 2}, 12);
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
    engine::Node* back = namedOutside(test->getView(), "backBtn", test->getView()->getDisplayLayer());
    if (!back) return false;
    driver.tapAt(centreOf(back));
    return true;
}

// From the menu into a test scene by its row, each entry by its row, and back to a new menu.
void runScene(journey::Driver& driver, const std::string& name) {
    search(driver, name);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(tapRow(driver, name, 390))
        << name << " rows " << menuRows(driver).size() << " box '" << searchText(driver) << "'";
    ASSERT_TRUE(driver.await([&] { return dynamic_cast<BaseTest*>(driver.runningScene()) != nullptr; }, kFrames))
        << name;
    auto* test = dynamic_cast<BaseTest*>(driver.runningScene());
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames)) << name;
    for (const std::string& entry : test->getTestNames()) {
        // The entries that leave the scene (for the resource update, for the result scene) run outside this walk.
        if (entry == "downloadNewOther" || entry == "testToStatScene") continue;
        ASSERT_TRUE(tapRow(driver, entry, 110)) << name << ": " << entry;
        driver.step(5);
        ASSERT_EQ(driver.runningScene(), test) << name << ": " << entry << " left the scene";
    }
    ASSERT_TRUE(tapTestBack(driver, test));
    ASSERT_TRUE(driver.awaitScene<TestScene>(kFrames)) << name;
    ASSERT_TRUE(driver.awaitNode("searchBtn", kFrames));
    driver.step(30);
}

TEST(DevtoolsJourney, TheTitleOffersTheDeveloperMenuOnlyToADeveloperBuild) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(driver.awaitText("VELTRANE", kFrames));
    EXPECT_EQ(driver.find("debugBtn"), nullptr);
}

TEST(DevtoolsJourney, TheMenuListsSearchesAndRunsEveryWrittenSceneAndItsEntries) {
    EntryStage stage;
    DeveloperBuild developer(stage.httpBase() + "/");
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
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
    // A scene not written yet leaves the menu where it is.
    ASSERT_TRUE(tapRow(driver, "SimpleUI", 390));
    driver.step(40);
    EXPECT_NE(dynamic_cast<TestScene*>(driver.runningScene()), nullptr);

    for (const char* name :
         {"GameUnit", "FileReader", "ResUpdateUI", "ResUpdate", "Network", "Proto", "pthread", "Url"}) {
        runScene(driver, name);
        if (HasFatalFailure()) return;
    }

    // What the entries wrote: each scene's work reached the log.
    const std::vector<std::string> lines = driver.logLines();
    const auto logged = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(start) != std::string::npos; });
    };
    for (const char* line :
         {"CopyDir = 1", "filesize = ", "spriteFrameName = ", "==============check Union Data",
          "getLoaclVersion localOtherVersion = ", "Output:\nThe new road runs from the harbour", "SOCKET isConnected 0",
          "After decrypting", "waiting.....", "url =http://127.0.0.1:9063/mq8/dist/delta_default_204_205.zip",
          "testHTTPSendBlocking response data len = "}) {
        EXPECT_TRUE(logged(line)) << line;
    }

    // The runner's report, and the entry that leaves for the resource update of the other package.
    search(driver, "GameUnit");
    ASSERT_TRUE(tapRow(driver, "GameUnit", 390));
    ASSERT_TRUE(driver.awaitScene<GameUnitTest>(kFrames));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    EXPECT_TRUE(driver.hasText("Success: 1 tests passed."));
    ASSERT_TRUE(entryscreens::shoot(driver, "devtools-unit-runner.png"));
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

// The screen scenes of the town, the social screens, the character screens, the draws and the results: each opened
// from the menu, each entry run and the scene left; then the result test leaves for the result scene.
TEST(DevtoolsJourney, TheScreenScenesRunEveryEntryAndTheResultTestLeavesForTheResults) {
    EntryStage stage;
    DeveloperBuild developer(stage.httpBase() + "/");
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    for (const char* name : {"Village", "UnionUI", "Friend", "Chat", "Mission", "Shop", "PubView", "Runnings", "Bag",
                             "Equip", "Skill", "Fragment", "LuckyTest", "Stat", "PVP"}) {
        runScene(driver, name);
        if (HasFatalFailure()) return;
    }
    const std::vector<std::string> lines = driver.logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("result = ") != std::string::npos; }));

    search(driver, "Stat");
    ASSERT_TRUE(tapRow(driver, "Stat", 390));
    ASSERT_TRUE(driver.awaitScene<StatTest>(kFrames));
    ASSERT_TRUE(driver.awaitNode("toggleBtn", kFrames));
    driver.step(30);
    ASSERT_TRUE(tapRow(driver, "testToStatScene", 110));
    EXPECT_TRUE(driver.awaitScene<StatScene>(kFrames));
}

}  // namespace
