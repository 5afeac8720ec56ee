#include "journeys/TownStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <typeinfo>

#include "battle/world/Camera.h"
#include "ccb/title/CCBRegisterUser.h"
#include "ccb/village/VillageScene.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/ScenePicks.h"
#include "scene/Scene.h"
#include "story/OpeningStoryScene.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

namespace townjourney {

using entryscreens::awaitReply;

void loginAsGuest(journey::Driver& driver) { ASSERT_TRUE(entryscreens::loginAsGuest(driver)) << driver.error(); }

void enterTown(journey::Driver& driver) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

void registerAndEnterTown(journey::Driver& driver, const char* genderButton) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<RegisterUserScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
    // As a new player does, the hero is tapped at once, under the screen's tip: the one tap takes the tip away and
    // chooses him.
    ASSERT_NE(driver.find("popup_text"), nullptr);
    ASSERT_TRUE(driver.tap(genderButton));
    EXPECT_EQ(driver.find("popup_text"), nullptr) << "the tip stayed over the heroes";
    const CCBRegisterUser* view = static_cast<RegisterUserScene*>(driver.runningScene())->getView();
    ASSERT_NE(view->getGender(), CCBRegisterUser::GENDER_NONE) << "the first tap on a hero only took the tip away";
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<OpeningStoryScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(driver.awaitNode("skipBtn", 30 * 20));
    driver.step(30);
    ASSERT_TRUE(driver.tap("skipBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

namespace {

// Whether a town walk from one map point to the other goes through: a walk goes straight and stops at the first tile
// it cannot cross, without arriving.
bool walksThrough(engine::Point from, engine::Point to) {
    constexpr float kStride = 8;
    Village* village = Village::instance();
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, static_cast<int>(length / kStride));
    for (int step = 0; step <= steps; ++step) {
        const float k = static_cast<float>(step) / static_cast<float>(steps);
        const engine::Point tile = village->mapToTilePoint(from + (to - from) * k);
        if (!village->canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y))) return false;
    }
    return true;
}

// Random taps may leave the leader where a tile that stops him stands between him and the goal. He goes round it as
// a player would, by a corner from which the goal lies open: one leg along each axis, either way round.
void walkRoundTowards(journey::Driver& driver, engine::Point goal) {
    constexpr int kLegTaps = 4;
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    if (!leader || walksThrough(leader->getPosition(), goal)) return;
    const engine::Point from = leader->getPosition();
    for (const engine::Point corner : {engine::Point{from.x, goal.y}, engine::Point{goal.x, from.y}}) {
        if (!walksThrough(from, corner) || !walksThrough(corner, goal)) continue;
        // A corner off the screen is reached in a few taps, each as far along the leg as the screen shows.
        for (int tap = 0; tap < kLegTaps && leader->getPosition().distance(corner) > 1; ++tap) {
            const engine::Point at = picks::onScreen(corner);
            driver.tapAt(
                {std::clamp(at.x, 1.0f, Camera::kDesignWidth - 1), std::clamp(at.y, 1.0f, Camera::kDesignHeight - 1)});
            driver.await([&] { return leader->getState() != VillagePlayer::kStateWalk; }, 60 * 10);
        }
        return;
    }
}

}  // namespace

void openChapters(journey::Driver& driver) {
    constexpr int kCaptainIlse = 503;
    constexpr float kMargin = 60;
    constexpr int kWalks = 20;
    auto* captain = picks::npc(kCaptainIlse);
    ASSERT_NE(captain, nullptr);
    // Where the captain stands on the screen; a leader who has walked away first walks back towards him.
    auto captainOnScreen = [&] {
        const engine::Point feet = captain->getPosition();
        return picks::onScreen({feet.x, feet.y - 30});
    };
    for (int walk = 0; walk < kWalks; ++walk) {
        const engine::Point at = captainOnScreen();
        if (at.x > kMargin && at.x < Camera::kDesignWidth - kMargin) break;
        driver.tapAt({std::clamp(at.x, kMargin, Camera::kDesignWidth - kMargin), at.y});
        driver.step(45);
    }
    // A tap while the leader already stands against the captain, one that lands on another player or NPC passing
    // in front of him, or one whose chapter status a reconnect dropped, may open nothing or something else: the
    // player closes it, steps aside and taps him again.
    constexpr int kApproaches = 3;
    constexpr int kApproachTries = 800;
    constexpr float kStepAside = 150;
    auto chaptersOpen = [&] { return driver.find("chapterButton") && !ViewHelper::isLoading(); };
    // Stepping aside is a tap on open ground: Old Tobin stands a step to the captain's left, and a tap on him opens
    // his mission dialog, whose first row then takes the tap meant for the captain.
    auto besideCaptain = [&] {
        const engine::Point at = captainOnScreen();
        engine::Point beside = at;
        for (float offset : {-kStepAside, kStepAside, -kStepAside / 2, kStepAside / 2}) {
            beside = {std::clamp(at.x + offset, kMargin, Camera::kDesignWidth - kMargin), at.y};
            if (!Village::instance()->getTouchingModel(picks::onMap(beside), nullptr)) break;
        }
        return beside;
    };
    for (int approach = 0; approach < kApproaches && !chaptersOpen(); ++approach) {
        if (approach > 0) {
            closePopups(driver);
            driver.tapAt(besideCaptain());
            driver.step(45);
        }
        walkRoundTowards(driver, Village::instance()->getNPCPointInVillage(captain));
        driver.tapAt(captainOnScreen());
        for (int tries = 0; tries < kApproachTries && !chaptersOpen(); ++tries) {
            driver.step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_TRUE(awaitReply(driver, chaptersOpen)) << describeScreen(driver);
}

void enterChapterFight(journey::Driver& driver) {
    openChapters(driver);
    if (::testing::Test::HasFatalFailure()) return;
    driver.step(30);
    // Meadow Path, the first section after the training field.
    ASSERT_TRUE(picks::tapSection(driver, 101)) << describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("button") != nullptr; })) << describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(driver.tap("button")) << describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("fightBtn") != nullptr; })) << describeScreen(driver);
    driver.step(30);
    ASSERT_TRUE(driver.tap("fightBtn")) << describeScreen(driver);
    // The fight comes with the server's answer: frames alone may run out before a busy machine delivers it.
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* battle = dynamic_cast<GameScene*>(driver.runningScene());
        return battle && battle->getGameView();
    })) << describeScreen(driver);
}

namespace {

// The last visible node of the name in drawing order (children after their parent, later siblings after earlier).
engine::Node* topmostNamed(engine::Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    engine::Node* found = node->getName() == name ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (engine::Node* below = topmostNamed(child.get(), name)) found = below;
    return found;
}

}  // namespace

void closePopups(journey::Driver& driver) {
    constexpr int kRounds = 10;
    // A draw's reveal lies over the lucky boxes' back button and ends with its OK, once a celebration over it has
    // gone with its back button.
    static const char* const kCloseButtons[] = {"bt_close",     "closeButton",    "closeBtn",         "closeBut",
                                                "butClose",     "backBtn",        "fragmentRewardOk", "backButton",
                                                "cancelButton", "closePlacardBtn"};
    // A popup opened over another takes the touches meant for the one below, so each round tries every button, and
    // of two buttons of one name (a popup over another of its kind) the one drawn last, on top.
    for (int round = 0; round < kRounds; ++round) {
        bool any = false;
        for (const char* name : kCloseButtons) {
            engine::Node* button = topmostNamed(driver.runningScene(), name);
            if (button == nullptr) continue;
            any = true;
            const engine::Size size = button->getContentSize();
            driver.tapAt(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
            awaitReply(driver, [] { return !ViewHelper::isLoading(); });
            driver.step(30);
        }
        if (!any) return;
    }
}

namespace {

void collectNames(const engine::Node* node, std::vector<std::string>& names) {
    if (!node || !node->isVisible()) return;
    if (!node->getName().empty()) names.push_back(node->getName());
    for (const auto& child : node->getChildren()) collectNames(child.get(), names);
}

}  // namespace

bool uncovered(const journey::Driver& driver) {
    const engine::Scene* scene = driver.runningScene();
    return scene && scene->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

std::string describeScreen(const journey::Driver& driver) {
    // Popups come last among the scene's children, so the last names are the ones on top.
    constexpr std::size_t kNames = 40;
    engine::Scene* scene = driver.runningScene();
    std::string out = std::string("scene ") + (scene ? typeid(*scene).name() : "none") +
                      (ViewHelper::isLoading() ? ", busy" : "") + "; toasts:";
    for (const std::string& toast : entryscreens::toastTexts(driver)) out += " \"" + toast + "\"";
    out += "; layers:";
    if (scene) {
        for (const auto& child : scene->getChildren()) {
            const engine::Node& layer = *child;
            out += std::string(" ") + typeid(layer).name();
        }
    }
    std::vector<std::string> names;
    collectNames(scene, names);
    out += "; last nodes:";
    for (std::size_t i = names.size() > kNames ? names.size() - kNames : 0; i < names.size(); ++i)
        out += " " + names[i];
    return out;
}

std::vector<int> receivedCommands(entrytest::EntryStage& stage) {
    std::vector<int> ids;
    for (const auto& command : stage.server.control().received()) ids.push_back(command.cmd);
    return ids;
}

std::vector<int> receivedAmong(entrytest::EntryStage& stage, const std::vector<int>& wanted) {
    std::vector<int> ids;
    for (int id : receivedCommands(stage))
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) ids.push_back(id);
    return ids;
}

bool changeRole(entrytest::EntryStage& stage, const std::function<void(standin::world::Role&)>& change) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    return account && stage.server.state().updateRole(*account, change);
}

bool sentGuideEvent(const std::string& step) {
    for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onEvent" && report.arguments.size() == 2 && report.arguments[0] == "Guide" &&
            report.arguments[1] == step)
            return true;
    return false;
}

}  // namespace townjourney
