#include "journeys/TownStage.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <typeinfo>

#include "battle/world/Camera.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/title/CCBRegisterUser.h"
#include "ccb/village/CCBVillage.h"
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
#include "ui/screen/CCBBasePopup.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/CCBPopupCoverView.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace townjourney {

using entryscreens::awaitReply;

// The captain of Brightwater, whose dialog opens the chapter select.
constexpr int kCaptainIlse = 503;

void loginAsGuest(journey::Driver& driver) { ASSERT_TRUE(entryscreens::loginAsGuest(driver)) << driver.error(); }

void enterTown(journey::Driver& driver) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

void registerAndEnterTown(journey::Driver& driver, const char* genderButton) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    registerTheGuestAndEnterTown(driver, genderButton);
}

void registerTheGuestAndEnterTown(journey::Driver& driver, const char* genderButton) {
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

void sweepOnce(journey::Driver& driver, int sectionId) {
    // A round and its result shown, at 30 frames a second.
    constexpr int kSweepFrames = 30 * 6;
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(picks::tapSection(driver, sectionId, true));
    const auto sweep = [&] { return picks::popupOf<CCBPopupFastBattle>(driver, CCBPopupFastBattle::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep() != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("startButton2"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep()->getResultLayer()->getChildren().size() == 1; }));
    ASSERT_TRUE(driver.await([&] { return !sweep()->isShowingResults() && !sweep()->isRunning(); }, kSweepFrames));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep() == nullptr && townjourney::uncovered(driver); }));
}

void openChapters(journey::Driver& driver) {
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

bool shownWithAncestors(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return node != nullptr;
}

// The layers that take every touch over what lies below: the popups, and the help page and a draw's celebration,
// which are not popups. The busy indicator and the touch cover take every touch too, but go by themselves; a big pet
// card takes only the touches on it, and one beside it goes on below.
bool takesEveryTouch(const engine::Node* node) {
    if (dynamic_cast<const CCBPopupUILoadingView*>(node) || dynamic_cast<const CCBPopupCoverView*>(node) ||
        dynamic_cast<const CCBPetCardView*>(node))
        return false;
    return dynamic_cast<const CCBBasePopup*>(node) || dynamic_cast<const HelperView*>(node) ||
           dynamic_cast<const FragmentRewardView*>(node);
}

void collectPopups(engine::Node* node, std::vector<engine::Layer*>& popups) {
    if (!node || !node->isVisible()) return;
    if (auto* layer = dynamic_cast<engine::Layer*>(node); layer && takesEveryTouch(layer) && layer->isTouchEnabled() &&
                                                          engine::TouchDispatcher::instance().isRegistered(layer))
        popups.push_back(layer);
    for (const auto& child : node->getChildren()) collectPopups(child.get(), popups);
}

// Whether the popup still takes the touches first: gone, or with another over it, it does not.
bool onTop(const journey::Driver& driver, const engine::Layer* popup) {
    const std::vector<engine::Layer*> open = popupsOnTop(driver);
    return !open.empty() && open.front() == popup;
}

}  // namespace

bool isCloseControl(const engine::Node* node) {
    const auto* button = dynamic_cast<const engine::Button*>(node);
    if (!button || !button->isEnabled()) return false;
    std::string name = node->getName();
    if (name.empty()) {
        // A button made in code without a name: the cross of the small cancel button, or the title of the screen
        // files' cancel button (the union's name input has only that one besides its OK).
        const std::string& title = button->getCurrentTitle();
        return title == "X" || title == "Cancel" || title == "Back" || title == "Close";
    }
    // The mission's cancel gives the mission up, and a fragment card's turn flips it over.
    if (name == "cancelMissionBut" || name == "backTurn") return false;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string_view word : {"close", "back", "cancel", "leave"})
        if (name.find(word) != std::string::npos) return true;
    // A draw's reveal ends with its OK.
    return name == "fragmentrewardok";
}

engine::Node* topmostCloseControl(engine::Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    engine::Node* found = isCloseControl(node) ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (engine::Node* above = topmostCloseControl(child.get())) found = above;
    return found;
}

bool putAFighterBack(journey::Driver& driver, engine::Node* lineUp) {
    constexpr int kJobs = 8;
    auto* team = dynamic_cast<CCBPopupSelectPlayer*>(lineUp);
    if (!team) return false;
    for (int job = 0; job < kJobs; ++job) {
        if (ScrollItem* card = team->getListItem(job); card && shownWithAncestors(card)) {
            picks::tapNode(driver, card);
            driver.step(30);
            return true;
        }
    }
    return false;
}

engine::Node* awaitCloseControl(journey::Driver& driver, engine::Layer* popup) {
    // The longest a popup of the town plays before its controls show: an unlock's celebration, about five seconds.
    constexpr int kShowFrames = 600;
    engine::Node* control = nullptr;
    driver.await([&] { return !onTop(driver, popup) || (control = topmostCloseControl(popup)) != nullptr; },
                 kShowFrames);
    return onTop(driver, popup) ? control : nullptr;
}

std::vector<engine::Layer*> popupsOnTop(const journey::Driver& driver) {
    std::vector<engine::Layer*> popups;
    collectPopups(driver.runningScene(), popups);
    // Collected in drawing order; the lowest priority is asked first, and of equal priorities the one that came
    // on stage last, which is drawn later.
    std::reverse(popups.begin(), popups.end());
    std::stable_sort(popups.begin(), popups.end(), [](const engine::Layer* a, const engine::Layer* b) {
        return a->getTouchPriority() < b->getTouchPriority();
    });
    return popups;
}

std::string popupName(const engine::Node& popup) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(typeid(popup).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : typeid(popup).name();
    if (!popup.getName().empty()) name += " \"" + popup.getName() + "\"";
    return name;
}

void closePopups(journey::Driver& driver) {
    constexpr int kRounds = 16;
    constexpr int kTriesEach = 3;
    constexpr int kGoneFrames = 120;
    const auto hudTakesTouches = [&] {
        CCBVillage* hud = picks::hud(driver);
        return popupsOnTop(driver).empty() && !ViewHelper::isLoading() && uncovered(driver) &&
               (!hud || !hud->getIsHidingAll());
    };
    const engine::Layer* last = nullptr;
    int tries = 0;
    for (int round = 0; round < kRounds; ++round) {
        awaitReply(driver, [&] { return !ViewHelper::isLoading() && uncovered(driver); });
        const std::vector<engine::Layer*> open = popupsOnTop(driver);
        if (open.empty()) break;
        engine::Layer* top = open.front();
        tries = top == last ? tries + 1 : 1;
        last = top;
        ASSERT_LE(tries, kTriesEach) << popupName(*top) << " stays open after its close control is tapped; "
                                     << describeScreen(driver);
        engine::Node* control = awaitCloseControl(driver, top);
        if (!onTop(driver, top)) continue;
        ASSERT_NE(control, nullptr) << popupName(*top) << " offers no close, back or cancel control; "
                                    << describeScreen(driver);
        if (tries > 1) putAFighterBack(driver, top);
        picks::tapNode(driver, control);
        // It goes with its exit animation, or once the server has answered what closing it asked; or a question
        // comes over it.
        driver.await([&] { return !onTop(driver, top); }, kGoneFrames);
        awaitReply(driver, [&] { return !ViewHelper::isLoading(); });
        driver.step(10);
    }
    ASSERT_TRUE(awaitReply(driver, hudTakesTouches))
        << "the town's HUD takes no touches with nothing left to close; " << describeScreen(driver);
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
