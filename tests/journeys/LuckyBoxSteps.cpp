/*
 * Drives the lucky-box screen for the journeys: finds it, works through its reveal, and checks
 * that the town takes taps again afterwards. The reveal loop looks the reward view up afresh each
 * round and handles a celebration before the card beneath it. Two geometry helpers let it check
 * that the celebration hides that card. The steps report through gtest assertions, and a fatal one
 * only leaves the step itself, so a caller has to test HasFatalFailure before going on.
 */
#include "journeys/LuckyBoxSteps.h"

#include <gtest/gtest.h>

#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "widget/Button.h"

namespace luckyjourney {

namespace {

constexpr int kFps = 30;

// Looks only at the running scene's direct children, so a celebration nested deeper would not be
// found.
CCBPopupUnlockAnimation* celebration(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<CCBPopupUnlockAnimation*>(child.get())) return found;
    return nullptr;
}

// A node's box on the screen, in design points.
engine::Rect worldBox(const engine::Node& node) {
    // Converting both corners carries the scale of the node and its parents into the size; the
    // result is a true box only while nothing is rotated.
    const engine::Point low = node.convertToWorldSpace({0, 0});
    const engine::Point high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    return {low, {high.x - low.x, high.y - low.y}};
}

// Whether a shown picture under the node, short of a dimming of the whole screen, covers the box whole.
bool coveredWhole(const engine::Node& node, const engine::Rect& box) {
    constexpr float kScreenWidth = 1066;
    for (const auto& child : node.getChildren()) {
        // A hidden child is skipped with its whole subtree.
        if (!child->isVisible()) continue;
        const engine::Rect picture = worldBox(*child);
        // One picture must hold both corners: two that each cover half do not count. The width
        // test is strict, so a sprite 1066 wide is taken as dimming and one 1065 wide can cover.
        if (dynamic_cast<const engine::Sprite*>(child.get()) && picture.size.width < kScreenWidth &&
            picture.contains(box.origin) && picture.contains({box.maxX(), box.maxY()}))
            return true;
        if (coveredWhole(*child, box)) return true;
    }
    return false;
}

}  // namespace

CCBFragmentGetView* drawScreen(const journey::Driver& driver) {
    return picks::popupOf<CCBFragmentGetView>(driver, CCBFragmentGetView::kTownTag);
}

CCBFragmentSection* sectionOf(const CCBFragmentGetView* screen, int boxId) {
    for (CCBFragmentSection* section : screen->getSections())
        if (section->getBoxId() == boxId) return section;
    return nullptr;
}

void confirmEveryCard(journey::Driver& driver, const char* shot, const char* detailShot) {
    CCBFragmentGetView* screen = drawScreen(driver);
    ASSERT_NE(screen, nullptr);
    // A celebration uses up a round just as a card does, so 20 bounds both together; a reveal
    // still open after that fails the check below the loop.
    for (int round = 0; round < 20 && screen->getRewardView(); ++round) {
        FragmentRewardView* view = screen->getRewardView();
        ASSERT_TRUE(driver.await(
            [&] {
                CCBPopupUnlockAnimation* party = celebration(driver);
                // Either state can be acted on: a celebration whose back button shows, or a
                // started reveal with OK visible and no card still being filed.
                return (party && party->isBackShown()) ||
                       (view->isStarted() && view->getOkButton()->isVisible() && !view->isFiling());
            },
            kFps * 20));
        if (CCBPopupUnlockAnimation* party = celebration(driver)) {
            driver.step(10);
            // The celebration stands its hero on a stage that hides the reveal's card of the same hero, whose
            // portrait would otherwise show behind his figure.
            ASSERT_NE(view->getCurrentCard(), nullptr);
            EXPECT_TRUE(coveredWhole(*party, worldBox(*view->getCurrentCard())))
                << "the reveal's card shows through the celebration";
            // Its line naming the new hero is read once, on the card after the celebration, not through it too.
            if (view->getDetailLabel()->isVisible()) {
                EXPECT_TRUE(coveredWhole(*party, worldBox(*view->getDetailLabel())))
                    << "the reveal's line \"" << view->getDetailLabel()->getString()
                    << "\" shows through the celebration";
            }
            // Its footer, under the new hero, says what it celebrates.
            EXPECT_TRUE(driver.hasText("A new hero is unlocked!"));
            if (shot) {
                ASSERT_TRUE(entryscreens::shoot(driver, "lucky-celebration.png"));
            }
            picks::tapNode(driver, party->getBackButton());
            driver.step(5);
            // Closing the celebration leaves the reveal open, so the next round waits for its OK.
            continue;
        }
        driver.step(10);
        if (detailShot && view->getDetailLabel()->isVisible()) {
            ASSERT_TRUE(entryscreens::shoot(driver, detailShot));
            // Cleared so that later cards with a detail line do not take the shot again.
            detailShot = nullptr;
        }
        if (view->getPendingCards().empty() && shot) {
            ASSERT_TRUE(entryscreens::shoot(driver, shot));
        }
        ASSERT_TRUE(driver.tap("fragmentRewardOk"));
        driver.step(5);
    }
    EXPECT_EQ(screen->getRewardView(), nullptr);
}

void expectTheTownWalks(journey::Driver& driver) {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    driver.step(10);
    // The walking target is compared, not the position, so two steps after the tap are enough and
    // the leader need not arrive.
    const engine::Point before = leader->getMovingTarget();
    driver.tapAt({560, 200});
    driver.step(2);
    EXPECT_NE(leader->getMovingTarget(), before) << "the town took no tap";
}

}  // namespace luckyjourney
