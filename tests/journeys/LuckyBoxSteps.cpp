#include "journeys/LuckyBoxSteps.h"

#include <gtest/gtest.h>

#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "widget/Button.h"

namespace luckyjourney {

namespace {

constexpr int kFps = 30;

CCBPopupUnlockAnimation* celebration(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<CCBPopupUnlockAnimation*>(child.get())) return found;
    return nullptr;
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
    for (int round = 0; round < 20 && screen->getRewardView(); ++round) {
        FragmentRewardView* view = screen->getRewardView();
        ASSERT_TRUE(driver.await(
            [&] {
                CCBPopupUnlockAnimation* party = celebration(driver);
                return (party && party->isBackShown()) ||
                       (view->isStarted() && view->getOkButton()->isVisible() && !view->isFiling());
            },
            kFps * 20));
        if (CCBPopupUnlockAnimation* party = celebration(driver)) {
            driver.step(10);
            picks::tapNode(driver, party->getBackButton());
            driver.step(5);
            continue;
        }
        driver.step(10);
        if (detailShot && view->getDetailLabel()->isVisible()) {
            ASSERT_TRUE(entryscreens::shoot(driver, detailShot));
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
    const engine::Point before = leader->getMovingTarget();
    driver.tapAt({560, 200});
    driver.step(2);
    EXPECT_NE(leader->getMovingTarget(), before) << "the town took no tap";
}

}  // namespace luckyjourney
