#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene/SceneMgr.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "loading/GotoVillageScene.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// Every site of the sample's unlock table is open at this level.
constexpr int kEverySiteLevel = 20;
// Frames after a tap for what it starts: a request, a popup's opening, a toast's delay, a scene change.
constexpr int kSettleFrames = 45;

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

bool shownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

struct HudControl {
    std::string name;
    engine::Point centre;
};

// The HUD's buttons that take a touch, where they show, by name or by tag.
void collect(const engine::Node* node, std::vector<HudControl>& out) {
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        const auto* button = dynamic_cast<const engine::Button*>(child.get());
        if (button && button->canTakeTouch() && shownWithAncestors(button)) {
            const engine::Size size = button->getContentSize();
            std::string name = button->getName();
            if (name.empty()) name = "tag " + std::to_string(button->getTag());
            out.push_back({name, button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2))});
            continue;
        }
        collect(child.get(), out);
    }
}

// What the player sees: visibility, texts and the number of nodes.
void describe(const engine::Node* node, std::ostringstream& out) {
    out << (node->isVisible() ? '+' : '-') << node->getChildrenCount();
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << '"' << label->getString() << '"';
    for (const engine::Ref<engine::Node>& child : node->getChildren()) describe(child.get(), out);
}

std::string describe(const engine::Node* node) {
    std::ostringstream out;
    describe(node, out);
    return out.str();
}

// The town as a player of every site's level has it, the tutorial off, the bars slid out.
void openEverySite(journey::Driver& driver) {
    UserData::instance()->mutableStatus().level = kEverySiteLevel;
    Village::instance()->refreshPlayerStatus();
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    // The last new site's word goes too: a toast that fades while a button's popup opens leaves the count of the
    // scene's layers as it was.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo() && entryscreens::toastTexts(driver).empty();
    }));
    GuideMgr::instance().closeGuide();
}

void showBars(journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    if (!bars->getIsShowingMenu()) driver.tap("menuBtn");
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    driver.step(15);
}

// Back in the town as it was: popups closed, the HUD shown, the bars out; a scene that a button opened is left
// for the town again.
void backToTown(journey::Driver& driver) {
    if (!picks::town(driver)) {
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
        ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); })) << townjourney::describeScreen(driver);
    }
    townjourney::closePopups(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); })) << townjourney::describeScreen(driver);
    driver.step(30);
    GuideMgr::instance().closeGuide();
    showBars(driver);
}

// Each button of the town HUD, tapped where it shows: a request to the server, a scene change or a change of what
// the scene shows (a popup, a toast, the bars sliding) must follow; the town is then put back as it was.
TEST(WholeTownHud, EveryButtonOfTheHudLeadsSomewhere) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    openEverySite(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    showBars(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    std::vector<HudControl> controls;
    collect(picks::hud(driver), controls);
    ASSERT_FALSE(controls.empty());
    std::vector<std::string> dead;
    for (const HudControl& control : controls) {
        if (control.name == "menuBtn") continue;  // it slides the bars, which every other tap needs out
        const size_t received = townjourney::receivedCommands(stage).size();
        engine::Scene* scene = driver.runningScene();
        const size_t layers = scene->getChildrenCount();
        const std::string before = describe(picks::hud(driver));
        driver.tapAt(control.centre);
        driver.step(kSettleFrames);
        const bool followed = townjourney::receivedCommands(stage).size() != received ||
                              driver.runningScene() != scene || scene->getChildrenCount() != layers ||
                              describe(picks::hud(driver)) != before;
        if (!followed) dead.push_back(control.name);
        backToTown(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "after " << control.name;
    }
    std::ostringstream list;
    for (const std::string& name : dead) list << "\n  " << name;
    EXPECT_TRUE(dead.empty()) << dead.size() << " of " << controls.size() << " HUD buttons do nothing:" << list.str();
    std::cout << controls.size() << " HUD buttons tapped\n";
    townjourney::endSession();
}

}  // namespace
