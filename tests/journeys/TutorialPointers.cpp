/*
 * Plays the town's tutorial as a player would: wait until GuideMgr stands at the expected step,
 * check that the drawn pointer or hand is on its target, take a screenshot, tap, and wait for the
 * step that should follow. Small helpers read the step, the pointer and the hand; the tap helpers
 * build on them, and the longer roads through the training field and the pub chain those taps.
 * State is shared through singletons such as GuideMgr, UserData and Village, so order matters: a
 * road expects the step that the one before it leaves. enterChanged() and enterSaved() start a
 * second session on a role changed on the server. A failed ASSERT ends just the helper it stands
 * in, so a caller has to ask HasFatalFailure() before going on.
 */
#include "journeys/TutorialPointers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SampleCities.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/HintPlaces.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/GameState.h"

namespace tutorialroad {

namespace {

using entryscreens::awaitReply;
using picks::hud;
using picks::missionDialog;
using picks::npc;
using picks::popupOf;
using picks::sectionInfo;
using picks::town;
using townjourney::sentGuideEvent;

constexpr int kFps = 30;
// The longest wait for a fight to reach its reward cards: 30 * 240 = 7200 frames.
constexpr int kFightFrames = kFps * 240;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kCaptainIlse = 503;
constexpr int kWolfAtTheMill = 1;
constexpr int kTrainingField = 1;
constexpr int kEmberhold = samplecities::kEmberhold;

// The role's account: the one the last session's commands came from.
std::optional<std::string> accountOfLastSession(entrytest::EntryStage& stage) {
    // Commands are walked in the order received and a later one overwrites the account, so the
    // last command with a session id decides. Commands without one are skipped; if none has one,
    // the result is empty.
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    return account;
}

// The role as a segment of the road before leaves it, standing in Emberhold, its outfit changed.
Outfit savedAs(const SavedRole& saved, const Outfit& outfit) {
    // Both arguments are captured by copy, because the returned function is run later, inside
    // changeTheRole(), when the caller's originals need not exist any more.
    return [saved, outfit](standin::world::Role& role) {
        role.status.set_level(saved.level);
        role.status.set_teamexp(saved.experience);
        role.status.set_nextlevelreqexp(saved.nextLevelExperience);
        role.status.set_lastcityid(kEmberhold);
        role.completedMissions = {0};
        // Mission id n is bit n - 1 of the first word: handedInUpTo = 3 sets bits 0, 1 and 2,
        // which makes 7, and 0 leaves the word empty. The single 64-bit word limits this to ids up
        // to 64.
        for (int id = 1; id <= saved.handedInUpTo; ++id) role.completedMissions[0] |= std::int64_t{1} << (id - 1);
        // Replaces the whole list, so the open mission is the one mission left with a state and
        // nothing from the first session lingers.
        role.missionStates = {{saved.openMission, samplecities::kCanReceive}};
        // The outfit runs last, so it can override anything set above. An empty one is skipped,
        // since calling an empty std::function throws.
        if (outfit) outfit(role);
    };
}

// The pub's lesson brings kPubHero by play; joinTheTutorialsHeroes() writes both heroes straight
// into a saved role.
constexpr int kPubHero = 11;
constexpr int kDrawnHero = 2;
constexpr int kSecondPlace = 2;
constexpr int kFirstBox = 1;
// A bar button's pointer stands on the button just inside its top edge, pointing down at it.
constexpr float kBarPointerReach = 40;

CCBPopupPubView* pub(const journey::Driver& driver) {
    return popupOf<CCBPopupPubView>(driver, CCBPopupPubView::kTownTag);
}

// The captain's chapter select, its pointer at the training field, and the field's info that it opens.
void toTheTrainingFieldsInfo(journey::Driver& driver, const std::string& shot) {
    // Leaves the section info open at GUIDE_STEP_CHAPTER_FIGHT with its start button untapped. The
    // caller taps it, because where it leads depends on the team: to the pub's button while there
    // is no second hero, to the second place's unlock afterwards.
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter) && !ViewHelper::isLoading();
    }));
    // The hands over the field's card and over the info's start button leave the field's name and the button's
    // title readable.
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_CHAPTER_BUTTON; }));
    driver.step(kFps);
    const engine::Node* card = driver.find("chapterButton");
    ASSERT_NE(card, nullptr);
    // The name finds the button inside the card; the card itself, which owns the name label, is
    // its parent.
    const auto* section = dynamic_cast<const CCBChapterButton*>(card->getParent());
    ASSERT_NE(section, nullptr);
    expectTheHandLeaves(driver, section->getNameLabel(), "the card's name");
    follow(driver, GUIDE_STEP_CHAPTER_BUTTON, "chapterButton", GUIDE_STEP_CHAPTER_FIGHT, shot);
    // A failed ASSERT inside follow() returns from follow() alone. Without this check the lines
    // below would go on with a screen that never opened.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(sectionInfo(driver), nullptr);
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), kTrainingField);
    driver.step(kFps);
    const auto* start = dynamic_cast<const engine::Button*>(driver.find("button"));
    ASSERT_NE(start, nullptr);
    expectTheHandLeaves(driver, start->getTitleLabel(), "the start button's title");
}

// The team's second place unlocked by its pointers and the pub's hero's card put into it.
void fillTheSecondPlace(journey::Driver& driver, const std::string& shots) {
    // Takes over at GUIDE_STEP_TEAM_UNLOCK_2 with the team screen open and ends at
    // GUIDE_STEP_TEAM_FIGHT, its fight button still untapped. The steps in between are the unlock,
    // its confirmation and the hero's card.
    auto* team = popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(sectionInfo(driver), nullptr);
    driver.step(20);
    // The team's places are found by tag, 1000 plus the place's number, so the second place is
    // child 1002.
    tapThePointerOn(driver, GUIDE_STEP_TEAM_UNLOCK_2, team->getChildByTag(1000 + kSecondPlace),
                    shots + "team-second-place.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_TEAM_CONFIRM_2; }, kFps));
    driver.step(20);
    tapThePointer(driver, GUIDE_STEP_TEAM_CONFIRM_2, "confirmYes", shots + "team-second-confirm.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The slot's step is awaited before the unlock is checked: UserData and the reported event are
    // read once, without a wait of their own.
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_TEAM_SLOT_2; })) << "at step " << step();
    EXPECT_TRUE(UserData::instance()->isUnlockPoint(kSecondPlace));
    EXPECT_TRUE(sentGuideEvent("Step_027=解锁位置"));
    driver.step(kFps);
    // The pub's hero is the list's second card, the first row's right one.
    ASSERT_NE(team->getListItem(kPubHero), nullptr);
    // An x of exactly one card step puts the card in the second column. This guards the list's
    // layout before the pointer is compared with the card.
    EXPECT_EQ(team->getListItem(kPubHero)->getPosition().x, CCBPopupSelectPlayer::kCardStep);
    tapThePointerOn(driver, GUIDE_STEP_TEAM_SLOT_2, team->getCard(kPubHero), shots + "team-second-card.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The card takes time to reach its place, so the step is awaited first and the team's content
    // read after it.
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_TEAM_FIGHT; }, kFps * 2)) << "at step " << step();
    EXPECT_EQ(team->getTeam().get(kSecondPlace), kPubHero);
}

}  // namespace

// Edits the role in the server's state, not in the running client, so the change shows once the
// role enters again. It needs an earlier session that sent a command with a session id; otherwise
// the first ASSERT ends it and nothing is changed.
void changeTheRole(entrytest::EntryStage& stage, const Outfit& change) {
    const std::optional<std::string> account = accountOfLastSession(stage);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, change));
}

// Read afresh at each call, so the waiting lambdas see the step change while frames run.
int step() { return GuideMgr::instance().mGuideStep; }

// The town is at rest when its scene runs with no mission dialog, no loading and no cover node
// over it. The town is asked for first, so during a fight or on the world map this is false
// without looking further.
bool townAtRest(journey::Driver& driver) {
    return town(driver) && missionDialog(driver) == nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// The box is the node's content size set at its lower left corner in world space. Scale and
// rotation are not applied to the size, so it suits nodes that have finished scaling in; this is
// why callers let a popup rest before measuring. handPicture() maps the corners one by one
// instead.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point corner = node->convertToWorldSpace({0, 0});
    return {corner.x, corner.y, size.width, size.height};
}

void tapCentre(journey::Driver& driver, const engine::Node* node) {
    const engine::Rect box = worldBox(node);
    driver.tapAt({box.midX(), box.midY()});
}

// Returns false when the step never comes. The 20 extra frames let popups finish scaling in; the
// step is not looked at again after them.
bool settled(journey::Driver& driver, int expected) {
    if (!awaitReply(driver, [&] { return step() == expected && !ViewHelper::isLoading(); })) return false;
    driver.step(20);
    return true;
}

// For steps that are left by the tip's own next button instead of a tap at a target. The button is
// asked for visibility too, as the node may exist while the step does not show it. A wrong
// following step is recorded without stopping the caller.
void tapNext(journey::Driver& driver, int expected, int next, const std::string& name) {
    ASSERT_TRUE(driver.await([&] { return step() == expected; }, kFps * 2)) << "at step " << step();
    driver.step(kFps);
    const engine::Node* button = driver.find("nextButton");
    ASSERT_TRUE(button && button->isVisible()) << "step " << expected << " shows no next button";
    ASSERT_TRUE(entryscreens::shoot(driver, name));
    tapCentre(driver, button);
    EXPECT_TRUE(driver.await([&] { return step() == next; }, kFps)) << "step " << expected << " led to " << step();
}

// Without a drawn pointer this gives (-1, -1), which fails the on-screen check in tapThePointer()
// instead of passing for a real place.
engine::Point pointer() { return hintplaces::townPointer()().value_or(engine::Point{-1, -1}); }

// Taps where the pointer is drawn, not at the target, so a misplaced pointer shows in what the tap
// does. A null target skips the check against a node and leaves the one against the 1066 by 640
// screen. A pointer beside its target is recorded but still tapped; a wrong step or a missing node
// ends the call.
void tapThePointer(journey::Driver& driver, int expected, const char* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(at.x > 0 && at.x < 1066 && at.y > 0 && at.y < 640)
        << "step " << expected << " points off screen, at " << at.x << ", " << at.y;
    if (target) {
        const engine::Node* node = driver.find(target);
        ASSERT_NE(node, nullptr) << target;
        EXPECT_TRUE(worldBox(node).contains(at)) << "step " << expected << " points beside " << target << " at "
                                                 << worldBox(node).midX() << ", " << worldBox(node).midY();
    }
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

// Gives the fingertip and the unit direction from it back along the finger, or nothing when no
// pointer or overlay is there. With the tip at (100, 100) and the picture's middle at (103, 104),
// the distance is 5 and back is (0.6, 0.8).
std::optional<Hand> hand() {
    const std::optional<engine::Point> tip = hintplaces::townPointer()();
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    if (!tip || !overlay) return std::nullopt;
    // The sprite arrow's picture, or the pulsing image, stands up the finger from the tip.
    std::optional<engine::Point> body;
    if (overlay->getSpriteLayer()->isVisible()) {
        body = overlay->getArrowSprite()->getDrawnFirstPiece();
    } else {
        const engine::Sprite* image = overlay->getGuideImage();
        const engine::Size size = image->getContentSize();
        body = image->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Below a distance of 1 the direction means nothing, and at 0 the next line would divide by
    // zero.
    if (!body || body->distance(*tip) < 1) return std::nullopt;
    return Hand{*tip, (*body - *tip) / body->distance(*tip)};
}

// The area the hand covers on screen in the current frame. It changes from frame to frame, so one
// call says nothing about the rest of the movement; expectTheHandLeaves() asks over many frames.
std::optional<engine::Rect> handPicture() {
    const std::optional<engine::Point> tip = hintplaces::townPointer()();
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    if (!tip || !overlay) return std::nullopt;
    if (!overlay->getSpriteLayer()->isVisible()) {
        const engine::Sprite* image = overlay->getGuideImage();
        const engine::Size size = image->getContentSize();
        // The image may be turned or scaled, so all four corners are mapped to the world and the
        // smallest upright box around them is kept. It starts from the first corner, and the loop
        // widens it by the other three.
        engine::Point low = image->convertToWorldSpace({0, 0}), high = low;
        for (const engine::Point corner :
             {engine::Point(size.width, 0), engine::Point(0, size.height), engine::Point(size.width, size.height)}) {
            const engine::Point at = image->convertToWorldSpace(corner);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    // The arrow's hand is about as wide as it is long: a square around its middle that reaches the fingertip.
    const std::optional<engine::Point> body = overlay->getArrowSprite()->getDrawnFirstPiece();
    if (!body) return std::nullopt;
    // With the middle at (200, 300) and the tip at (200, 260), half is 40 and the square runs from
    // (160, 260) to (240, 340), its lower edge on the fingertip.
    const float half = body->distance(*tip);
    return engine::Rect(body->x - half, body->y - half, 2 * half, 2 * half);
}

// Watches the hand for kBobFrames frames, as it may cover the node in one part of its movement and
// not in another. The first overlap is reported and ends the watch. The node's box is measured
// once at the start, so the node must stand still by then.
void expectTheHandLeaves(journey::Driver& driver, const engine::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    const engine::Rect box = worldBox(node);
    bool drawn = false;
    for (int frame = 0; frame < kBobFrames; ++frame) {
        driver.step(1);
        const std::optional<engine::Rect> picture = handPicture();
        // A frame without a hand is passed over, but if none of the frames draws one the check
        // after the loop fails. Otherwise a missing hand would count as one that covers nothing.
        if (!picture) continue;
        drawn = true;
        if (!picture->intersects(box)) continue;
        ADD_FAILURE() << "step " << step() << "'s hand at [" << picture->minX() << ", " << picture->minY() << " - "
                      << picture->maxX() << ", " << picture->maxY() << "] covers " << what << " at [" << box.minX()
                      << ", " << box.minY() << " - " << box.maxX() << ", " << box.maxY() << "]";
        return;
    }
    EXPECT_TRUE(drawn) << "step " << step() << " draws no hand beside " << what;
}

// Each of the three checks runs its own kBobFrames frames, so up to three times that many pass
// here.
void expectTheHandLeavesTheBox(journey::Driver& driver, const CCBFragmentSection& box) {
    expectTheHandLeaves(driver, box.getCheckButton()->getTitleLabel(), "the box's draw button title");
    expectTheHandLeaves(driver, box.getDescLabel(), "the box's line");
    expectTheHandLeaves(driver, box.getPriceLabel(), "the box's price");
}

// Runs kBobFrames frames and keeps the hand from the frame where its finger reached furthest. The
// result is empty if no frame drew one.
std::optional<Hand> handAtFullReach(journey::Driver& driver) {
    std::optional<Hand> furthest;
    for (int frame = 0; frame < kBobFrames; ++frame) {
        driver.step(1);
        const std::optional<Hand> drawn = hand();
        // Further along the finger is against its way back.
        if (drawn && (!furthest || (drawn->tip - furthest->tip).dot(furthest->back) < 0)) furthest = drawn;
    }
    return furthest;
}

// Stricter than tapThePointerOn(): at full reach both the fingertip and a point kFingerSlack back
// along the finger must lie in the target, kFingerEdge inside its border. A hand that just grazes
// the edge fails even though a tap there could still work.
void tapTheFingertip(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr) << "step " << expected << " has no target; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    const std::optional<Hand> drawn = handAtFullReach(driver);
    ASSERT_TRUE(drawn.has_value()) << "step " << expected << " draws no hand";
    const engine::Rect box = worldBox(target);
    const engine::Rect inside{box.minX() + kFingerEdge, box.minY() + kFingerEdge, box.size.width - 2 * kFingerEdge,
                              box.size.height - 2 * kFingerEdge};
    const engine::Point up = drawn->tip + drawn->back * kFingerSlack;
    EXPECT_TRUE(inside.contains(drawn->tip) && inside.contains(up))
        << "step " << expected << " has its fingertip at " << drawn->tip.x << ", " << drawn->tip.y
        << ", not on its target [" << box.minX() << ", " << box.minY() << " - " << box.maxX() << ", " << box.maxY()
        << "]";
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    // The pointer function itself is passed, not the point measured above: that one belongs to an
    // earlier frame, and the hand has moved since.
    ASSERT_TRUE(driver.tapDrawn(hintplaces::townPointer(), kFps));
}

void followTheFingertip(journey::Driver& driver, int expected, const engine::Node* target, int next,
                        const std::string& shot) {
    tapTheFingertip(driver, expected, target, shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == next; }))
        << "a tap at the fingertip of step " << expected << " led to " << step() << ", not " << next;
}

// The bag's slot view that stands exactly at the bag's tutorial point. Null when the bag is closed
// or no view stands there; slots without a view are skipped. The view stays the bag's, so the
// pointer is good while the bag is open.
const engine::Node* tutorialPouch(const journey::Driver& driver) {
    const auto* bag = popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag);
    if (!bag) return nullptr;
    for (const auto& [index, view] : bag->getSlotViews())
        if (view && view->getPosition() == bag->getTutorialPoint()) return view.get();
    return nullptr;
}

// The counterpart of tapThePointer() for targets that are at hand as nodes and not looked up by
// name.
void tapThePointerOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(worldBox(target).contains(at)) << "step " << expected << " points beside its button";
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

// One whole step of the road: wait for it, let the screen rest, tap at its pointer, wait for the
// next. A step that never comes is fatal, while a wrong next step is only recorded, so
// HasFatalFailure() stays false and the caller goes on to its own waits.
void follow(journey::Driver& driver, int expected, const char* target, int next, const std::string& shot) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected; })) << "step " << expected << " never came";
    // Popups scale in; the pointer is followed once the screen has come to rest.
    driver.step(20);
    tapThePointer(driver, expected, target, shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == next; }))
        << "step " << expected << " led to " << step() << ", not " << next;
}

// May be called while the fight still loads, and leaves the player in a town at rest. Nothing is
// touched until the reward cards are ready, so the team has to win alone within kFightFrames. The
// first card is drawn, then the result is closed once its close button shows.
void winTheFight(journey::Driver& driver, const std::string& resultShot) {
    ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 60));
    ASSERT_TRUE(driver.await(
        [&] {
            return picks::cardDraw(driver) && picks::cardDraw(driver)->isReady() &&
                   !picks::cardDraw(driver)->getCards().empty();
        },
        kFightFrames))
        << townjourney::describeScreen(driver);
    driver.step(45);
    picks::tapNode(driver, picks::cardDraw(driver)->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver) && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await([&] { return picks::result(driver)->isCloseShown(); }, kFps * 60));
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, resultShot));
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
}

// Taps through the lines of an open dialog until it no longer waits for a tap, as when it shows
// its choices. Does nothing without a dialog, and the limit of 8 taps keeps one that never stops
// waiting from hanging the run.
void readDialog(journey::Driver& driver) {
    CCBMissionDialog* open = missionDialog(driver);
    for (int lines = 0; open && lines < 8 && open->isWaitingForTap(); ++lines) {
        driver.tapAt({533, 560});
        driver.step(5);
    }
}

// Serves both taking a mission and handing it in, as both go through a row of the dialog and then
// bt_accept. The dialog must already be open. The row is found by its button tag, which is the
// mission's id.
void actOnMission(journey::Driver& driver, int missionId) {
    CCBMissionDialog* open = missionDialog(driver);
    ASSERT_NE(open, nullptr);
    const MissionDialogCell* row = nullptr;
    for (const auto& view : open->getRowViews())
        if (view->getButtonTag() == missionId) row = view.get();
    ASSERT_NE(row, nullptr) << missionId;
    tapCentre(driver, row);
    driver.step(30);
    readDialog(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_accept") != nullptr; }));
    ASSERT_TRUE(driver.tap("bt_accept"));
    // Taking or handing in closes the dialog, and a next tap on the town would be lost while it or
    // the loading is still up.
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
}

// Reads the elder's talk to its end, then checks the step it starts: the tip keeps clear of the
// chat, and a touch away from the pointer does nothing. Leaves GUIDE_STEP_MISSION_BUTTON still
// waiting for its tap.
void meetTheElder(journey::Driver& driver, const std::string& shots) {
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "elder.png"));
    // The dialog is looked up anew before each tap, because here the taps themselves close it.
    // After 8 taps the loop gives up and the ASSERT below fails.
    for (int taps = 0; taps < 8 && missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(missionDialog(driver), nullptr);
    ASSERT_EQ(step(), GUIDE_STEP_MISSION_BUTTON);
    driver.step(kFps);

    const auto* overlay = dynamic_cast<CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    const CCBChatText* chat = hud(driver)->getButtonView()->getChatText();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(overlay->getSpeechBox()->isVisible());
    // The tip's lower edge must be at or above the top of the chat band; the half unit allows for
    // rounding.
    EXPECT_GE(worldBox(overlay->getSpeechBox()).minY(), chat->bandTop() - 0.5f) << "the tip covers the chat";

    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    const engine::Point before = leader->getPosition();
    // Mara is a target that would normally open a dialog or draw the leader to her. Neither may
    // happen while the step waits, and the step itself must not move on.
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    driver.step(kFps);
    EXPECT_EQ(missionDialog(driver), nullptr);
    EXPECT_FLOAT_EQ(leader->getPosition().x, before.x) << "a touch beside the pointer walked the leader";
    EXPECT_EQ(step(), GUIDE_STEP_MISSION_BUTTON);
}

// Runs from the elder's talk to the town after the first fight. The training field is opened twice
// on the way: the first time the missing second hero sends the player to the pub, the second time
// the team can be filled and the fight begun. The order is fixed, as each part checks the step
// left by the one before.
void followTheRoadIntoTheTrainingFieldAndBack(journey::Driver& driver, const std::string& shots) {
    meetTheElder(driver, shots);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The mission button opens the list, which ends the step; the first mission is walked to and taken, then
    // handed in where the mission button leads.
    follow(driver, GUIDE_STEP_MISSION_BUTTON, "missionLayer", GUIDE_STEP_NONE, shots + "mission-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-list.png"));
    ASSERT_TRUE(driver.tap("goButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kOldTobin));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-take.png"));
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(sentGuideEvent("Step_011=接第一个任务"));
    // The world map opens with the third mission, not with this one.
    EXPECT_FALSE(sentGuideEvent("Step_039=弹出世界地图"));
    // The same button first opened the mission list and now has to lead to the hand-in. Tapping
    // before its type has changed would do the old action.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return hud(driver)->getButtonView()->getMissionButtonType() == CCBVillageButtonView::BUTTON_CUR_MISSION;
    }));
    ASSERT_TRUE(driver.tap("missionLayer"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kMara));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-hand-in.png"));
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    // The hand-in's reward plays over the town for a moment.
    driver.step(kFps);

    // The captain's chapter select points at the training field, whose info points at the team; the team, which
    // has no second hero yet, closes with the chapters and sends the player to the pub's button.
    toTheTrainingFieldsInfo(driver, shots + "chapter-select.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    follow(driver, GUIDE_STEP_CHAPTER_FIGHT, "button", GUIDE_STEP_PUB_BUTTON, shots + "section-info.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // All three popups must be gone, since the pub's button lies in the town beneath them.
    EXPECT_TRUE(awaitReply(driver, [&] {
        return !popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) &&
               !popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter) && !sectionInfo(driver);
    })) << townjourney::describeScreen(driver);
    playThePubsLesson(driver, shots);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(PlayerInfoMgr::instance()->isJobUnlocked(kPubHero)) << "the pub's lesson brought no hero";

    // The training field again: its team points at the second place's unlock, the confirm, and the pub's hero's
    // card, which flies into the place, then at the fight.
    driver.step(kFps);
    toTheTrainingFieldsInfo(driver, shots + "chapter-select-again.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    follow(driver, GUIDE_STEP_CHAPTER_FIGHT, "button", GUIDE_STEP_TEAM_UNLOCK_2, shots + "section-info-again.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    fillTheSecondPlace(driver, shots);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Checked before the fight button is tapped, so that the same event found afterwards is known
    // to come from leaving the team screen.
    EXPECT_FALSE(sentGuideEvent("Step_028=完成队伍解锁教程"));
    follow(driver, GUIDE_STEP_TEAM_FIGHT, "fightBtn", GUIDE_STEP_NONE, shots + "team.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The team screen left for the fight after its unlock lesson reports the lesson done.
    EXPECT_TRUE(sentGuideEvent("Step_028=完成队伍解锁教程"));
    // The tutorial's team is sent first, then the fight is asked for.
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; }));
    EXPECT_TRUE(BattleGuideMgr::instance().isGuide());

    trainingfield::playByItsPointers(driver, shots + "fight-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // playByItsPointers() ends on the result scene, so the scene is taken as it stands. The close
    // button is awaited because it is shown later than the scene itself.
    auto* result = dynamic_cast<StatScene*>(driver.runningScene());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(driver.await([&] { return result->getStatView()->isCloseShown(); }, kFps * 60));
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "fight-result.png"));
    ASSERT_TRUE(driver.tap("butClose"));
    // First the town's scene has to be back, then its loading and dialogs have to be over; the
    // step and the screenshot below need both.
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "back-in-town.png"));
}

// Starts at GUIDE_STEP_PUB_BUTTON and ends in a quiet town with no step running and the pub's
// hero's card drawn. On the way the pub closes for the draw screen, a card and then a box are
// chosen, the rewards confirmed, and the way back leads over the mission button.
void playThePubsLesson(journey::Driver& driver, const std::string& shots) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_PUB_BUTTON && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    // The step starts while the team screen still hides the HUD; its tip, at the bottom, stands on the chat strip
    // once the HUD is back.
    driver.step(kFps);
    const auto* overlay = dynamic_cast<CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    const engine::Node* band = driver.find("chatTextBG");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(overlay->getSpeechBox()->isVisible());
    EXPECT_GE(worldBox(overlay->getSpeechBox()).minY(), worldBox(band).maxY() - 0.5f)
        << "the pub's tip covers the chat strip";
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    tapTheFingertip(driver, GUIDE_STEP_PUB_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_PUB),
                    shots + "pub-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The card is waited for along with the step: the popup can be there before its list is
    // filled, and the card is used right below.
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               return pub(driver) && pub(driver)->getCard(0) && step() == GUIDE_STEP_PUB_SECTION &&
                                      !ViewHelper::isLoading();
                           }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    CCBPubSection* first = pub(driver)->getCard(0);
    EXPECT_EQ(first->getCharacterId(), kPubHero);
    // The hand over the card's find button leaves its fragments readable.
    driver.step(kFps);
    const std::optional<engine::Rect> drawn = handPicture();
    ASSERT_TRUE(drawn.has_value()) << "the pub card's step draws no hand";
    EXPECT_FALSE(drawn->intersects(worldBox(first->getRetainLabel())))
        << "the hand covers the card's \"" << first->getRetainLabel()->getString() << "\"";
    tapThePointerOn(driver, GUIDE_STEP_PUB_SECTION, first->getFindButton(), shots + "pub-first-card.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The draw screen must hold both its cards before the first is taken, and the pub must have
    // given way to it, which the check after the wait confirms.
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
                               return screen && screen->getCards().size() == 2 &&
                                      step() == GUIDE_STEP_DRAW_CARD_FIRST && !ViewHelper::isLoading();
                           }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(pub(driver), nullptr);
    driver.step(20);
    CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
    tapThePointerOn(driver, GUIDE_STEP_DRAW_CARD_FIRST, screen->getCards()[0]->getCheckButton(),
                    shots + "pub-draw-card.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The step can change while the boxes still move. Measuring then would compare the hand with a
    // place the box is about to leave.
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_OPEN_FIRST && !screen->getIsAnimating(); }, kFps));
    CCBFragmentSection* box = luckyjourney::sectionOf(screen, kFirstBox);
    ASSERT_NE(box, nullptr);
    expectTheHandLeavesTheBox(driver, *box);
    tapTheFingertip(driver, GUIDE_STEP_DRAW_OPEN_FIRST, box->getCheckButton(), shots + "pub-draw-box.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getRewardView() != nullptr; }));
    // The rewards have to be confirmed first: the step for the back button is awaited after that.
    luckyjourney::confirmEveryCard(driver, (shots + "pub-draw-reveal.png").c_str());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_CLOSE_FIRST; }, kFps)) << "at step " << step();
    tapThePointer(driver, GUIDE_STEP_DRAW_CLOSE_FIRST, "backButton", shots + "pub-draw-back.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return luckyjourney::drawScreen(driver) == nullptr; }, kFps * 2));
    // Back in town the mission button's step: the list it opens ends the lesson, and its close button the list.
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver) && barsQuiet(driver); }));
    follow(driver, GUIDE_STEP_MISSION_BUTTON_AGAIN, "missionLayer", GUIDE_STEP_NONE, shots + "pub-mission-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_close") != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "pub-mission-list.png"));
    ASSERT_TRUE(driver.tap("bt_close"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_close") == nullptr && townAtRest(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The top edge is the larger y, so a button from y 0 to 90 accepts a pointer from 50 to 90,
// anywhere across its width. The tap goes to the button's centre and not to the pointer, which
// stands at its rim.
void tapTheBarButtonUnderThePointer(journey::Driver& driver, int expected, const engine::Node* button,
                                    const std::string& shot) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(button, nullptr);
    driver.step(kFps);
    const engine::Point at = pointer();
    const engine::Rect box = worldBox(button);
    EXPECT_TRUE(at.x >= box.minX() && at.x <= box.maxX() && at.y >= box.maxY() - kBarPointerReach && at.y <= box.maxY())
        << "step " << expected << " points at " << at.x << ", " << at.y << ", not down at its button";
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    tapCentre(driver, button);
}

// Puts the pub's hero at idx 1 and the drawn hero at idx 2 of a saved role, both in the team. The
// role must have a first character already, as it is the pattern for both.
void joinTheTutorialsHeroes(standin::world::Role& role) {
    constexpr int kInTheTeam = 1;
    int place = 0;
    for (const int job : {kPubHero, kDrawnHero}) {
        // A copy, not a reference: push_back may move the characters in memory. Whatever is not
        // set below, such as the level, stays as in the first character.
        pb::PlayerCharacterInfo hero = role.characters.front();
        hero.set_characherid(job);
        hero.set_status(kInTheTeam);
        hero.set_idx(++place);
        role.characters.push_back(hero);
    }
    role.troopStatus = {true, true, true};
}

// True when the bars can take a tap: nothing loads, they are not locked, no new button is queued
// or flying in, and none could not be added now. It needs the town's HUD, so the waits here ask
// for the step or for townAtRest() first.
bool barsQuiet(const journey::Driver& driver) {
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    return !ViewHelper::isLoading() && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
           !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
}

// For pointers that stand next to their target: its box is widened by reach on every side, so with
// reach 30 a target from x 100 to 200 accepts 70 to 230. The tap goes to the target's centre, as
// one at the pointer could miss it.
void tapBesideThePointer(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot,
                         float reach) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr) << "step " << expected << " has no target; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    const engine::Point at = pointer();
    const engine::Rect box = worldBox(target);
    EXPECT_TRUE(at.x >= box.minX() - reach && at.x <= box.maxX() + reach && at.y >= box.minY() - reach &&
                at.y <= box.maxY() + reach)
        << "step " << expected << " points at " << at.x << ", " << at.y << ", not at its target at " << box.midX()
        << ", " << box.midY();
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    tapCentre(driver, target);
}

// The town must be at rest before the NPC is tapped, or the tap could land on a dialog or cover
// left from the errand before.
void actOnMissionAt(journey::Driver& driver, int npcId, int missionId, const std::string& shot) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); })) << townjourney::describeScreen(driver);
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    actOnMission(driver, missionId);
}

// Plays a first session so that the server has the role's account, changes the role there, and
// enters again. The driver is handed in as an optional because it is built here but used by the
// caller. After a fatal failure it may still be empty, so the caller must check before using it.
void enterChanged(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const Outfit& change) {
    {
        // The block destroys the first driver before the second is built on the same stage. The
        // role is changed inside it, and the second entry then reads the changed one.
        journey::Driver first(stage, journey::newPlayerAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        changeTheRole(stage, change);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    driver.emplace(stage, journey::newPlayerAssets());
    // GuideMgr is a singleton and outlives the first session; without the reset its step would
    // carry over into the second.
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return townAtRest(*driver) && barsQuiet(*driver); }));
    // The role must enter with no tutorial step running, so that a step seen later comes from what
    // the test does.
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The level and the town are read back from the client, which shows that the saved role reached it
// and not just the server.
void enterSaved(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const SavedRole& saved,
                const Outfit& outfit) {
    enterChanged(stage, driver, savedAs(saved, outfit));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(Village::instance()->getVillageId(), kEmberhold);
    ASSERT_EQ(UserData::instance()->status().level, saved.level);
}

// Takes the mission at NPC from, hands it in at NPC to, and waits for the tutorial step this
// should start. The level is the one expected after the hand-in. The screenshot names add their
// own dash, so shots comes without one at its end.
void errandUpToTheStep(journey::Driver& driver, int from, int to, int mission, int level, int expected,
                       const std::string& shots) {
    actOnMissionAt(driver, from, mission, shots + "-take.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    actOnMissionAt(driver, to, mission, shots + "-hand-in.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(UserData::instance()->status().level, level);
}

void travelTo(journey::Driver& driver, int cityId, const std::string& mapShot) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    // The world map's button sits in the bar's menu, so the menu is opened first. If it already
    // shows, the tap is left out, as the same button could fold it again.
    if (!bars->getIsShowingMenu()) {
        ASSERT_TRUE(driver.tap("menuBtn"));
    }
    // The bars are locked while the menu moves; a button measured then would not be where the tap
    // lands.
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver) && !bars->getIsLock(); }));
    driver.step(kFps);
    engine::Button* worldMap = bars->getBarButton(CCBVillageButtonView::SITE_WORLD_MAP);
    ASSERT_NE(worldMap, nullptr);
    tapCentre(driver, worldMap);
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, mapShot));
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    ASSERT_NE(map->getMapView(), nullptr);
    WorldMapPoint* city = map->getMapView()->getMapPoint(cityId);
    ASSERT_NE(city, nullptr);
    // A locked city would take the tap without any journey, and the wait below would run out with
    // a less telling message.
    ASSERT_TRUE(city->isUnlocked());
    tapCentre(driver, city);
    // Leaving the map and arriving are two waits: the map's scene ends first, and the village's id
    // and a town at rest show that the right city has loaded.
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) == nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return Village::instance()->getVillageId() == cityId && townAtRest(driver); }))
        << townjourney::describeScreen(driver);
    driver.step(kFps);
}

}  // namespace tutorialroad
