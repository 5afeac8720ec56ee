#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/scene/SceneMgr.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/test/CCBMainTest.h"
#include "devtools/BaseTest.h"
#include "devtools/TestScene.h"
#include "devtools/battle/WorldTest.h"
#include "entry/EntryStage.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/paths/SamplePaths.h"

namespace {

using entryscreens::awaitReply;
using entrytest::EntryStage;

constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60;
// A recorded battle that has not ended after ten minutes of play is recorded as still running.
constexpr int kReplayFrames = 60 * 600;

CCBMainTest* menuOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* menu = dynamic_cast<CCBMainTest*>(child.get())) return menu;
    return nullptr;
}

// The test menu, reached from the title as its debug button reaches it.
void openMenu(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    SceneMgr::instance()->gotoScene(TestScene::create().get());
    ASSERT_TRUE(driver.await([&] { return menuOf(driver.runningScene()) != nullptr; }, kFrames));
}

// A scene chosen in the menu by its name, as a touched row chooses it.
BaseTest* openScene(journey::Driver& driver, const std::string& name) {
    CCBMainTest* menu = menuOf(driver.runningScene());
    if (!menu) return nullptr;
    CCBCellMenuData row(name);
    menu->cellSelected(&row);
    if (!driver.await([&] { return dynamic_cast<BaseTest*>(driver.runningScene()) != nullptr; }, kFrames))
        return nullptr;
    auto* test = dynamic_cast<BaseTest*>(driver.runningScene());
    return driver.await([&] { return test->getView() != nullptr; }, kFrames) ? test : nullptr;
}

void choose(BaseTest& test, const std::string& entry) {
    CCBCellMenuSmallData row(entry);
    test.cellSelected(&row);
}

engine::Point centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The test screen's own back button, not one of a view shown in its display area.
engine::Node* backButtonOf(engine::Node* node, const engine::Node* display) {
    if (!node || node == display) return nullptr;
    if (node->getName() == "backBtn") return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = backButtonOf(child.get(), display)) return found;
    return nullptr;
}

void leave(journey::Driver& driver, BaseTest& test, const std::string& name) {
    engine::Node* back = backButtonOf(test.getView(), test.getView()->getDisplayLayer());
    ASSERT_NE(back, nullptr);
    driver.tapAt(centreOf(back));
    ASSERT_TRUE(driver.await([&] { return menuOf(driver.runningScene()) != nullptr; }, kFrames)) << name;
}

// Opens the scene from the menu, runs each of its entries and the further names it takes, and leaves it.
// What an entry showed is checked while its scene is still running.
using EntryCheck = std::function<void(const std::string& entry)>;

void runScene(journey::Driver& driver, const std::string& name, const std::vector<std::string>& unlisted = {},
              const EntryCheck& check = {}) {
    BaseTest* test = openScene(driver, name);
    ASSERT_NE(test, nullptr) << name;
    std::vector<std::string> entries = test->getTestNames();
    ASSERT_FALSE(entries.empty()) << name;
    entries.insert(entries.end(), unlisted.begin(), unlisted.end());
    for (const std::string& entry : entries) {
        choose(*test, entry);
        driver.step(5);
        ASSERT_EQ(driver.runningScene(), test) << name << ": " << entry << " left the scene";
        if (check) check(entry);
    }
    leave(driver, *test, name);
}

TEST(DevtoolsScenesJourney, EachEntryAndBattleSceneOpensRunsItsEntriesAndIsLeft) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    for (const char* name :
         {"Title", "TitleView", "Texture", "MemTest", "Battle", "Camera", "Campaign", "MapCamera", "MapTest"}) {
        runScene(driver, name);
        if (HasFatalFailure()) return;
    }
    // The attack types of the sample tables carry no monster: each try names the type it tried.
    runScene(driver, "World",
             {"testAddModel", "testRemoveModel", "testAddMonster", "moveByCameraX", "negativeMoveByCameraX",
              "moveByCameraY", "negativeMoveByCameraY"},
             [&](const std::string& entry) {
                 if (entry != "testAddMonster") return;
                 EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "找不到这种攻击类型的怪物 attType = 1"));
             });
    if (HasFatalFailure()) return;

    // The registration scene's entry leaves for it; it has no way back of its own.
    BaseTest* registration = openScene(driver, "RegisterUser");
    ASSERT_NE(registration, nullptr);
    choose(*registration, "jump");
    EXPECT_TRUE(driver.awaitScene<RegisterUserScene>(kFrames));
}

// The ends recorded beside the battles, by file number: "won", "lost", or "running" at the frame limit. The frame of
// an end is not kept: in some fights it varies from run to run by a few hundred frames even with every seed set.
std::vector<std::string> recordedEnds() {
    std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/developer/battles.txt");
    std::vector<std::string> ends;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("battle ", 0) != 0) continue;
        std::istringstream words(line);
        std::string end;
        for (std::string word; words >> word;)
            if (word.rfind("ends=", 0) == 0) end = word.substr(5);
        ends.push_back(end);
    }
    return ends;
}

// The draws that are no counted draws of the fight (damage factors, knock-ups, spawn places) seed themselves from
// the clock; a replay seeds them by the file's number.
void seedLocalDraws(int number) {
    const auto seed = static_cast<std::uint32_t>(number);
    UnitRandom::seed32(seed);
    UnitRandom::seed48(seed);
    ChapterObjMgr::instance().seedSystemRandom(seed);
}

// The started battle played headless as the battle scene plays it (the waves, then the world), frame by frame.
std::string playOut() {
    World* world = World::instance();
    for (int frame = 1; frame <= kReplayFrames; ++frame) {
        ChapterObjMgr::instance().update(kFrameTime);
        world->update(kFrameTime);
        if (world->flags().won) return "won";
        if (world->flags().lost) return "lost";
    }
    return "running";
}

TEST(DevtoolsScenesJourney, EachRecordedBattleEndsAsRecorded) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    auto* test = dynamic_cast<WorldTest*>(openScene(driver, "World"));
    ASSERT_NE(test, nullptr);
    const std::vector<std::string> recorded = recordedEnds();
    ASSERT_EQ(recorded.size(), 12u);
    // The file counter lives as long as the process: another journey of it may have moved it on.
    WorldTest::resetCounters();
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        seedLocalDraws(static_cast<int>(i) + 1);
        choose(*test, "testInitData");
        ASSERT_NE(test->getGameView(), nullptr);
        EXPECT_EQ(playOut(), recorded[i]) << "battle " << i + 1;
    }
    // The thirteenth start is the first file again, under the same HUD.
    CCBGameView* hud = test->getGameView();
    seedLocalDraws(1);
    choose(*test, "testInitData");
    EXPECT_EQ(test->getGameView(), hud);
    EXPECT_EQ(playOut(), recorded[0]);
    driver.step(5);
    leave(driver, *test, "World");
}

}  // namespace

namespace {

// An entry chosen, played for a while and kept in a screenshot, which checks that its screen stands whole on the
// screen with its texts readable.
void shootEntry(journey::Driver& driver, BaseTest& test, const std::string& scene, const std::string& entry,
                int frames) {
    choose(test, entry);
    driver.step(frames);
    EXPECT_TRUE(driver.screenshot(journey::screenshotDir(driver) / ("devtools-" + scene + "-" + entry + ".png")))
        << entry;
}

}  // namespace

TEST(DevtoolsScenesJourney, TheBattleAndArenaEntriesShowTheirScreensWholeOnTheScreen) {
    EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    openMenu(driver);
    if (HasFatalFailure()) return;
    for (const auto& [scene, entries, frames] : std::vector<std::tuple<std::string, std::vector<std::string>, int>>{
             {"Battle", {"battleReward", "battleMapView"}, 5},
             {"PVP", {"testCCBPVPResultWin", "testCCBPVPResultLose"}, 180},
         }) {
        for (const std::string& entry : entries) {
            BaseTest* test = openScene(driver, scene);
            ASSERT_NE(test, nullptr) << scene;
            shootEntry(driver, *test, scene, entry, frames);
            leave(driver, *test, scene);
            if (HasFatalFailure()) return;
        }
    }
}
