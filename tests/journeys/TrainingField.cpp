#include "journeys/TrainingField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/drop/ItemObj.h"
#include "battle/touch/MapTouchHandler.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/VillageScene.h"
#include "core/Clock.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/HintPlaces.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "world/GameState.h"

namespace trainingfield {

namespace {

using entryscreens::awaitReply;
using townjourney::sentGuideEvent;
using S = BattleGuideMgr;
using picks::battle;
using picks::onScreen;
using picks::tapNode;

constexpr int kFps = 30;
constexpr int kScreenDragMark = 88;
constexpr int kCaptainIlse = 503;

bool awaitState(journey::Driver& driver, int state, int seconds) {
    return driver.await([state] { return BattleGuideMgr::instance().mGuideStep == state; }, kFps * seconds);
}

// A slow reader reads the tip of the state for the seconds given before he does what it asks; the fight goes on
// meanwhile, and is still on, the state still waiting for him, when he has read it.
void readTheTip(journey::Driver& driver, int state, int seconds) {
    if (seconds <= 0) return;
    driver.step(kFps * seconds);
    ASSERT_FALSE(World::instance()->isGameOver())
        << "the fight ended while a player read the tip of state " << state << " for " << seconds << " s";
    ASSERT_EQ(BattleGuideMgr::instance().mGuideStep, state) << "the tip went on without the player";
}

// A tap where the tutorial's pointer is drawn, once it has come to rest.
void tapThePointer(journey::Driver& driver, int state) {
    driver.step(kFps);
    ASSERT_TRUE(driver.tapDrawn(hintplaces::battlePointer(), kFps)) << "state " << state << " shows no pointer";
    driver.await([&] { return BattleGuideMgr::instance().mGuideStep != state; }, kFps);
    EXPECT_NE(BattleGuideMgr::instance().mGuideStep, state)
        << "the pointer of state " << state << " is not on its skill";
}

// The mark the carry asks for is drawn inside the window, under the hand's last place, where the hero's feet go.
void expectTheMarkWhereTheHandEnds(engine::Point mark, engine::Point handEnd, int hint) {
    constexpr float kWidth = 1066, kHeight = 640, kSameX = 2;
    EXPECT_TRUE(mark.x > 0 && mark.x < kWidth && mark.y > 0 && mark.y < kHeight)
        << "hint " << hint << "'s mark is drawn off the window, at " << mark.x << ", " << mark.y;
    EXPECT_NEAR(mark.x, handEnd.x, kSameX) << "hint " << hint << "'s mark is not where its hand ends";
    EXPECT_LT(mark.y, handEnd.y) << "hint " << hint << "'s mark is not under its hand";
}

// The hero carried as the hint's hand shows: pressed where its first step is drawn, let go where its last is, which
// is where the carry's mark stands.
void carryByTheHand(journey::Driver& driver, int hint) {
    const std::optional<engine::Point> mark = driver.awaitDrawn(hintplaces::battleCarryMark(), kFps);
    ASSERT_TRUE(mark) << "the carry of hint " << hint << " draws no mark";
    engine::Point from, to;
    ASSERT_TRUE(driver.dragDrawn(hintplaces::battleHand(hint, false), hintplaces::battleHand(hint, true), kFps * 3, 30,
                                 &from, &to))
        << "hint " << hint << " draws no hand";
    EXPECT_GT(to.x, from.x) << "hint " << hint << "'s hand carries the hero to the left";
    expectTheMarkWhereTheHandEnds(*mark, to, hint);
    driver.step(kFps);
}

// The tutorial's speech box, once its entrance has ended, stands whole inside the window and clear of its bottom
// edge: each picture it shows keeps a margin from the window's edges, and covers none of the team-skill buttons,
// nor the timer's caption and time.
void expectTheTipInside(journey::Driver& driver, const char* tip) {
    constexpr float kMargin = 8, kWidth = 1066, kHeight = 640;
    ASSERT_TRUE(driver.await([] { return BattleGuideMgr::instance().mAniDone; }, kFps * 2)) << tip;
    const auto* dialog = dynamic_cast<const CCBGuideDialog*>(BattleGuideMgr::instance().existingGuideDialog());
    ASSERT_NE(dialog, nullptr) << tip;
    const engine::Node* box = dialog->getSpeechBox();
    ASSERT_TRUE(box->isVisible()) << tip << " is not shown";
    for (const auto& part : box->getChildren()) {
        if (!part->isVisible()) continue;
        const engine::Rect at = tutorialroad::worldBox(part.get());
        EXPECT_TRUE(at.minX() >= kMargin && at.minY() >= kMargin && at.maxX() <= kWidth - kMargin &&
                    at.maxY() <= kHeight - kMargin)
            << tip << "'s box has a part at [" << at.minX() << ", " << at.minY() << " - " << at.maxX() << ", "
            << at.maxY() << "], on or past the window's edge";
        const CCBGameView* hud = battle(driver)->getGameView();
        for (const engine::Label* timer : {hud->getRemainStrText(), hud->getRemainTimeText()}) {
            ASSERT_NE(timer, nullptr) << "the battle has no timer";
            const engine::Rect text = tutorialroad::worldBox(timer);
            EXPECT_FALSE(at.intersects(text))
                << tip << "'s box has a part at [" << at.minX() << ", " << at.minY() << " - " << at.maxX() << ", "
                << at.maxY() << "] over the timer's \"" << timer->getString() << "\" at [" << text.minX() << ", "
                << text.minY() << " - " << text.maxX() << ", " << text.maxY() << "]";
        }
        const TeamSkillView* row = hud->getTeamSkillView();
        for (const auto& button : row ? row->getIcons() : std::vector<engine::Ref<CCBTeamSkillIcon>>{}) {
            const engine::Rect skill = tutorialroad::worldBox(button.get());
            EXPECT_FALSE(at.intersects(skill))
                << tip << "'s box has a part at [" << at.minX() << ", " << at.minY() << " - " << at.maxX() << ", "
                << at.maxY() << "] over the team-skill button at [" << skill.minX() << ", " << skill.minY() << " - "
                << skill.maxX() << ", " << skill.maxY() << "]";
        }
    }
}

// The seconds the battle's timer reads ("MM:SS").
int secondsLeft(journey::Driver& driver) {
    const engine::Label* timer = battle(driver)->getGameView()->getRemainTimeText();
    const std::string text = timer ? timer->getString() : std::string();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return -1;
    return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
}

// From the fight's start to the first carry's tip: a tap on the first tip, the skill where its pointer is drawn,
// a tap on the coin's tip; the hero then walks over the coin and the tutorial asks for the carry.
void playToTheFirstCarry(journey::Driver& driver, const std::string& shots, int readingSeconds = 0) {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    // The first tip waits for a tap anywhere.
    ASSERT_TRUE(awaitState(driver, S::E_GS_INTRO, 20));
    driver.step(kFps);
    expectTheTipInside(driver, "the first tip");
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "intro.png"));
    // The field's time limit counts down from the start.
    const int atStart = secondsLeft(driver);
    EXPECT_GT(atStart, 0) << "the training field's timer reads no time left";
    readTheTip(driver, S::E_GS_INTRO, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.tapAt({533, 320});
    driver.step(2);

    // Contact, then the skill: the pointer stands on the first member's portrait.
    ASSERT_TRUE(awaitState(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT, 60));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "skill.png"));
    readTheTip(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapThePointer(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The first monster falls and drops a coin, which the tip presents; a tap, and the hero walks over it.
    ASSERT_TRUE(awaitState(driver, S::E_GS_ITEM_INTRO, 60));
    ASSERT_NE(tutorial.getItemObj(), nullptr) << "the first monster dropped no coin";
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "coin.png"));
    driver.tapAt({533, 320});
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_WAIT, 60));
    EXPECT_TRUE(sentGuideEvent("Step_014=第一关教程-拾起金币"));
    driver.step(kFps);
    expectTheTipInside(driver, "the carry's tip");
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "drag.png"));
    EXPECT_LT(secondsLeft(driver), atStart) << "the training field's timer does not count down";
    readTheTip(driver, S::E_GS_DRAG_WAIT, readingSeconds);
}

// Whether the node and every node above it are visible.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The first card of the draw whose name, face up and at rest, a card drawn above it covers; null when every such
// name reads. The cards are siblings, drawn in their parent's drawing order.
const CCBDropBox* coveredName(CCBDropBoxView& draw) {
    draw.sortAllChildren();
    const auto& order = draw.getChildren();
    auto place = [&](const CCBDropBox* card) {
        return std::find_if(order.begin(), order.end(), [&](const auto& child) { return child.get() == card; }) -
               order.begin();
    };
    for (const auto& below : draw.getCards()) {
        const engine::Label* name = below->getItemNameLabel();
        if (!shown(name) || name->getString().empty() || below->isAnimating() || !below->isFrontShown()) continue;
        const engine::Rect text = tutorialroad::worldBox(name);
        for (const auto& above : draw.getCards()) {
            if (above != below && shown(above.get()) && place(above.get()) > place(below.get()) &&
                tutorialroad::worldBox(above.get()).intersects(text))
                return below.get();
        }
    }
    return nullptr;
}

// The draw's cards are dealt: frame by frame from the first card until the deal is over, no card drawn above a card
// at rest hides that card's name. A frame while the cards fly is saved.
void watchTheDeal(journey::Driver& driver, const std::string& shot) {
    ASSERT_TRUE(driver.await(
        [&] {
            CCBDropBoxView* draw = picks::cardDraw(driver);
            return draw && !draw->getCards().empty();
        },
        kFps * 240))
        << "the fight left to the team does not end";
    CCBDropBoxView* draw = picks::cardDraw(driver);
    constexpr int kFlying = 8;
    auto dealt = [&] {
        return draw->isReady() && std::none_of(draw->getCards().begin(), draw->getCards().end(),
                                               [](const auto& card) { return card->isAnimating(); });
    };
    for (int frame = 0; frame < kFps * 8 && !dealt(); ++frame) {
        driver.step(1);
        if (frame == kFlying) {
            ASSERT_TRUE(entryscreens::shoot(driver, shot));
        }
        if (const CCBDropBox* hidden = coveredName(*draw)) {
            entryscreens::shoot(driver, shot);
            FAIL() << "at frame " << frame << " of the deal a card is drawn over the name \""
                   << hidden->getItemNameLabel()->getString() << "\"";
        }
    }
    EXPECT_TRUE(dealt()) << "the cards are not dealt";
}

}  // namespace

void playByItsPointers(journey::Driver& driver, const std::string& shots, int readingSeconds) {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    playToTheFirstCarry(driver, shots, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Let go far beyond where the hand ends, the hero is put back where he was; let go where it ends, the step is
    // done.
    const engine::Point start = tutorial.mDragPoint1;
    const std::optional<engine::Point> from = driver.awaitDrawn(hintplaces::battleHand(1, false), kFps * 3);
    const std::optional<engine::Point> to = driver.awaitDrawn(hintplaces::battleHand(1, true), kFps * 3);
    ASSERT_TRUE(from && to) << "the first carry draws no hand";
    driver.drag(*from, {to->x + 350, to->y}, 30);
    driver.step(kFps);
    EXPECT_EQ(tutorial.mGuideStep, S::E_GS_DRAG_WAIT);
    EXPECT_NEAR(World::instance()->getMyModel(1)->getPosition().x, start.x, 1) << "the wrong drop is put back";
    carryByTheHand(driver, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitState(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2, 10)) << "the drop where the hand ends is refused";
    EXPECT_TRUE(sentGuideEvent("Step_015=第一关教程-第一次拖动完成"));
    readTheTip(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapThePointer(driver, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The second monster falls; the map is dragged once as the hand swipes it, which takes its left edge past the
    // mark, and it settles there.
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_SCREEN, 60));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "map.png"));
    readTheTip(driver, S::E_GS_DRAG_SCREEN, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const float screenMark = ChapterObjMgr::instance().getLocation(kScreenDragMark).x;
    // One drag from the hand's first place to its last, at a player's pace: the map's swipe then carries no fling
    // on, so the hand's own length must bring the mark into view.
    MapTouchHandler::instance().setClock([] { return engine::Clock::instance().now(); });
    const bool dragged =
        driver.dragDrawn(hintplaces::battleHand(3, false), hintplaces::battleHand(3, true), kFps * 3, kFps);
    MapTouchHandler::instance().setClock({});
    ASSERT_TRUE(dragged) << "the map's drag draws no hand";
    ASSERT_TRUE(awaitState(driver, S::E_GS_DRAG_WAIT2, 10))
        << "one drag of the map as the hand shows did not pass the mark";
    EXPECT_TRUE(sentGuideEvent("Step_017=第一关教程-拖动屏幕完成"));
    driver.step(kFps);
    EXPECT_NEAR(Camera::instance().getX(), screenMark, 1) << "the map did not settle on its mark";

    // The second carry by its hand; then nothing is touched until the fight is won.
    readTheTip(driver, S::E_GS_DRAG_WAIT2, readingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    carryByTheHand(driver, 2);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitState(driver, S::E_GS_NONE, 10)) << "the drop where the second hand ends is refused";
    EXPECT_TRUE(sentGuideEvent("Step_018=第一关教程-第二次拖动完成"));
    EXPECT_FALSE(World::instance()->getMyModel(1)->attack().noAttack) << "the hero fights on by himself";
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "done.png"));
    watchTheDeal(driver, shots + "cards-dealt.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The cards, then the result.
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "cards.png"));
    tapNode(driver, battle(driver)->getDropBoxView()->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver) && !ViewHelper::isLoading(); }));
}

void leaveTheFirstCarryWaiting(journey::Driver& driver) {
    playToTheFirstCarry(driver, "tutorial-fight-uncarried-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.awaitDrawn(hintplaces::battleHand(1, true), kFps * 3)) << "the first carry draws no hand";

    // Nothing is touched: the other heroes fight on while the first waits to be carried, until the field is clear.
    const bool ended = driver.await(
        [&] {
            CCBDropBoxView* draw = picks::cardDraw(driver);
            return draw && draw->isReady() && !draw->getCards().empty();
        },
        kFps * 240);
    if (!ended) entryscreens::shoot(driver, "tutorial-fight-uncarried-unended.png");
    ASSERT_TRUE(ended) << "the fight does not end while the carry waits, in state "
                       << BattleGuideMgr::instance().mGuideStep;
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, "tutorial-fight-uncarried-cards.png"));
    const BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    EXPECT_FALSE(tutorial.isInGuide()) << "the tutorial still waits in state " << tutorial.mGuideStep;
    for (int hint = 1; hint <= 3; ++hint) {
        EXPECT_FALSE(hintplaces::battleHand(hint, false)()) << "hint " << hint << "'s hand is drawn over the cards";
        EXPECT_FALSE(hintplaces::battleHand(hint, true)()) << "hint " << hint << "'s hand is drawn over the cards";
    }
    EXPECT_FALSE(hintplaces::battlePointer()()) << "the tutorial's pointer is drawn over the cards";
    if (const auto* dialog = dynamic_cast<const CCBGuideDialog*>(tutorial.existingGuideDialog())) {
        EXPECT_FALSE(shown(dialog->getSpeechBox())) << "the carry's tip is drawn over the cards";
        EXPECT_FALSE(shown(dialog->getTipsWindow())) << "a tutorial tip is drawn over the cards";
    }
    EXPECT_TRUE(driver.hasText("Tap a card to claim its reward"));

    // A card takes the tap: its reward is shown with its finish button, and the result follows.
    tapNode(driver, battle(driver)->getDropBoxView()->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, "tutorial-fight-uncarried-reward.png"));
    ASSERT_TRUE(driver.tap("BT_FINISH")) << "the tapped card shows no reward";
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver) && !ViewHelper::isLoading(); }));
}

void readTheEldersTalk(journey::Driver& driver) {
    GuideMgr::instance().closeGuide();
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    for (int taps = 0; taps < 8 && picks::missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(picks::missionDialog(driver), nullptr);
}

void startTheTrainingField(journey::Driver& driver, const std::function<void(CCBPopupSelectPlayer&)>& atTheTeam) {
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse));
    EXPECT_TRUE(driver.hasText("Training Field"));
    ASSERT_TRUE(driver.tap("chapterButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::sectionInfo(driver) != nullptr; }));
    EXPECT_EQ(picks::sectionInfo(driver)->getSection().sectionid(), 1);
    driver.step(20);
    ASSERT_TRUE(driver.tap("button"));
    auto team = [&] { return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer); };
    ASSERT_TRUE(awaitReply(driver, [&] { return team() != nullptr; }));
    driver.step(30);
    if (atTheTeam) atTheTeam(*team());
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 60));
}

void enterWithHeroes(entrytest::EntryStage& stage, std::optional<journey::Driver>& session,
                     const std::function<void(standin::world::Role&)>& join) {
    {
        journey::Driver first(stage, journey::newPlayerAssets());
        GuideMgr::instance().resetForTest();
        townjourney::registerAndEnterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        readTheEldersTalk(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::changeTheRole(stage, join);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    session.emplace(stage, journey::newPlayerAssets());
    journey::Driver& driver = *session;
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GuideMgr::instance().closeGuide();
    driver.step(kFps);
    for (int taps = 0; taps < 8 && picks::missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(picks::missionDialog(driver), nullptr);
}

}  // namespace trainingfield
