#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/drop/ItemObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "devtools/DebugScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ArenaSteps.h"
#include "journeys/BoardSteps.h"
#include "journeys/LedgerCounts.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TipsBoardSteps.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "minigame/RunningsGLLayer.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/StoryScene.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "world/GameState.h"

namespace {

using entryscreens::awaitReply;
using ledger::Counts;
using ledger::Purse;
using standin::world::Role;

constexpr int kFps = 30;

// The sample's goods, by the item table's ids.
constexpr int kTreasureChest = 180090, kMysteryChest = 180091, kRedPotion = 7001, kRuby = 7101, kMageBlade = 3031;
constexpr int kPriestBlade = 3041, kFragment = 8001;
constexpr int kCheckInGift = 181011;
constexpr int kPostmanIvo = 506, kCaptainIlse = 503;
constexpr int kMeadowPath = 101, kGoblinCamp = 102;
constexpr int kArcherBlade = 3021;
// The equipment screen's slot of the worn weapon.
constexpr int kWeaponSlot = 1003;
constexpr int kKnightBlade = 3011;
constexpr int kQuartermaster = 702, kBellKeeper = 705;
constexpr int kOldTobin = 502, kMara = 501, kWolfAtTheMill = 1;
constexpr int kEverydayBox = 1, kLeatherCap = 1001;
// Where the sample role's board stands.
constexpr int kBoardStart = 17;
constexpr int kFightFrames = kFps * 240;

// The page position of the first slot view showing the item; -1 when none does.
int shownAt(const CCBPopupBag& bag, int itemId) {
    for (const auto& [index, view] : bag.getSlotViews())
        if (view->getItem() && view->getItem()->itemId == itemId) return index;
    return -1;
}

template <class Wanted>
void collect(engine::Node* node, std::vector<Wanted*>& found) {
    if (!node || !node->isVisible()) return;
    if (auto* wanted = dynamic_cast<Wanted*>(node)) found.push_back(wanted);
    for (const auto& child : node->getChildren()) collect(child.get(), found);
}

template <class Popup>
Popup* childOf(engine::Node* node) {
    for (const auto& child : node->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child.get())) return found;
    return nullptr;
}

// What a box or a mail shows the player he receives, by item id.
using Shown = std::optional<Counts>;

// The items the cards of a box show (its currency cards left out).
Counts shownBy(const CCBPopupOpenBoxAnimation& box) {
    Counts shown;
    for (const auto& card : box.getRewardCards())
        if (card->getItemId() > 0) shown[card->getItemId()] += card->getItemNum();
    return shown;
}

// From the town's bag: the item's slot tapped, its information popup's use button (or use-all button), and the box
// of what it held closed by its back button once it shows. What the box showed, if one opened.
void useFromBag(journey::Driver& driver, int itemId, bool whole, Shown& shown) {
    CCBPopupBag* bag = ledger::openBag(driver);
    ASSERT_NE(bag, nullptr) << townjourney::describeScreen(driver);
    const int slot = shownAt(*bag, itemId);
    ASSERT_GE(slot, 0) << "the bag shows no item " << itemId;
    driver.tapAt(bag->slotPosition(slot));
    ASSERT_TRUE(driver.await([&] { return bag->getItemInfoView() != nullptr; }, kFps));
    driver.step(5);
    const std::vector<engine::Button*> buttons = bag->getItemInfoView()->getButtons();
    ASSERT_EQ(buttons.size(), whole ? 2u : buttons.size()) << "use and use all";
    ASSERT_FALSE(buttons.empty());
    picks::tapNode(driver, buttons[whole ? 1 : 0]);
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading() && bag->getCurItem() == nullptr; }));
    // A use whose row or reply holds items shows them in a box.
    const bool boxed = itemId != kRedPotion;
    ASSERT_EQ(childOf<CCBPopupOpenBoxAnimation>(bag) != nullptr, boxed);
    if (CCBPopupOpenBoxAnimation* box = childOf<CCBPopupOpenBoxAnimation>(bag)) {
        ASSERT_TRUE(driver.await([&] { return box->getBackButton()->isVisible(); }, kFps * 6));
        shown = shownBy(*box);
        picks::tapNode(driver, box->getBackButton());
        ASSERT_TRUE(driver.await([&] { return childOf<CCBPopupOpenBoxAnimation>(bag) == nullptr; }, kFps));
    }
    ASSERT_TRUE(ledger::closeBag(driver));
}

// From the town: Postman Ivo tapped, the mail row of the item taken, and his dialog closed. What the row showed.
void takeMail(journey::Driver& driver, int itemId, Shown& shown) {
    ASSERT_TRUE(picks::tapNpc(driver, kPostmanIvo));
    ASSERT_TRUE(awaitReply(driver, [&] {
        const CCBMissionDialog* dialog = picks::missionDialog(driver);
        return dialog && !dialog->getMails().empty() && !dialog->getRowViews().empty() && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    CCBMissionDialog* dialog = picks::missionDialog(driver);
    // The rows take touches once the dialog has come in.
    ASSERT_TRUE(driver.await([&] { return dialog->getNumberOfRunningActions() == 0 && townjourney::uncovered(driver); },
                             kFps * 4));
    driver.step(20);
    const std::vector<pb::PbSystemMailBox>& mails = dialog->getMails();
    engine::Button* row = nullptr;
    for (const auto& view : dialog->getRowViews()) {
        const int index = view->getButtonTag();
        if (index < 0 || static_cast<std::size_t>(index) >= mails.size() || mails[index].itemid() != itemId) continue;
        row = view->getButton();
        shown = Counts{{itemId, mails[index].itemnum()}};
    }
    ASSERT_NE(row, nullptr) << "no mail row of item " << itemId;
    const std::size_t before = mails.size();
    picks::tapNode(driver, row);
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog->getMails().size() < before && !ViewHelper::isLoading(); }));
    townjourney::closePopups(driver);
    ASSERT_TRUE(driver.await([&] { return picks::missionDialog(driver) == nullptr; }, kFps * 2));
}

// From the town: the cheat panel, as the town's reminder cell opens it, one button pressed with its boxes filled so
// and its answer awaited, and back into the town.
void cheat(journey::Driver& driver, const char* button, const std::string& first, const std::string& second,
           const std::string& answer) {
    picks::hud(driver)->gotoDebug();
    ASSERT_TRUE(driver.awaitScene<DebugScene>(kFps * 20));
    ASSERT_TRUE(driver.awaitNode(button, kFps * 20));
    entryscreens::fill(driver, CCBDebug::kFirstBoxName, first);
    entryscreens::fill(driver, CCBDebug::kSecondBoxName, second);
    ASSERT_TRUE(driver.tap(button));
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, answer); }))
        << townjourney::describeScreen(driver);
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(
        driver, [&] { return picks::town(driver) && townjourney::uncovered(driver) && !ViewHelper::isLoading(); }));
}

// From the town: the check-in's calendar (asked for by the tag its HUD control carries), today signed by the sign
// button and the reward page's button, the cats' boxes awaited, and both pages closed by their back buttons.
void checkIn(journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    const auto calendar = [&] { return hud->openPopupOf<CCBPopupCheckInView>(); };
    hud->handleActionByTag(CCBVillage::TAG_CHECK_IN);
    ASSERT_TRUE(awaitReply(driver, [&] { return calendar() != nullptr && calendar()->getSignButton() != nullptr; }));
    driver.step(30);
    picks::tapNode(driver, calendar()->getSignButton());
    ASSERT_TRUE(driver.await([&] { return calendar()->getRewardView() != nullptr; }, kFps));
    CCBRewardCatView* page = calendar()->getRewardView();
    driver.step(15);
    ASSERT_TRUE(driver.tap("rewardBtn"));
    ASSERT_TRUE(driver.await([&] { return page->getBoxAniNode()->getChildren().size() == 3; }, kFps * 10));
    driver.step(60);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return calendar() && calendar()->getRewardView() == nullptr; }, kFps));
    driver.step(5);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return calendar() == nullptr && !hud->getIsHidingAll(); }, kFps * 2));
}

// From the town: the tips board (asked for by the tag its HUD button carries), the achievement's row tapped once its
// reward waits, and the board closed by its close button.
void claimAchievement(journey::Driver& driver, int achievementId) {
    picks::hud(driver)->handleActionByTag(CCBVillage::TAG_TIPS);
    const auto row = [&]() -> AchievementCell* {
        std::vector<AchievementCell*> rows;
        collect(driver.runningScene(), rows);
        for (AchievementCell* cell : rows)
            if (cell->getAchievementId() == achievementId) return cell;
        return nullptr;
    };
    ASSERT_TRUE(awaitReply(driver, [&] { return row() != nullptr && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    picks::tapNode(driver, row());
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(20);
    townjourney::closePopups(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return row() == nullptr && townjourney::uncovered(driver); }));
}

// From the town: a reward of the HUD's top right (the level pack, the online reward), asked for by the tag its button
// carries, and its answer awaited.
void claimByTag(journey::Driver& driver, int tag, int cmd, entrytest::EntryStage& stage) {
    const std::size_t before = stage.received(cmd);
    picks::hud(driver)->handleActionByTag(tag);
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(cmd) > before && !ViewHelper::isLoading(); }));
    driver.step(30);
    townjourney::closePopups(driver);
}

// Whether a story runs with its skip button shown; the button is then tapped where it stands, as a player in a hurry
// does.
bool skippedAStory(journey::Driver& driver) {
    auto* story = dynamic_cast<StoryScene*>(driver.runningScene());
    auto* hud = story ? dynamic_cast<CCBGameView*>(story->getGameView()) : nullptr;
    engine::Layer* skip = hud ? hud->getSkipStoryView() : nullptr;
    if (!skip || !skip->isVisible()) return false;
    picks::tapNode(driver, skip);
    return true;
}

// From the town: Captain Ilse's chapter select, the section's fight button and the line-up's fight button, the
// fight played out (its stories skipped), the first reward card drawn and the draw finished, and the result closed
// back into the town.
void fightAndWin(journey::Driver& driver, int sectionId) {
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(picks::tapSection(driver, sectionId));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::sectionInfo(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("button"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) != nullptr;
    }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.await(
        [&] {
            skippedAStory(driver);
            const CCBDropBoxView* draw = picks::cardDraw(driver);
            return draw && draw->isReady() && !draw->getCards().empty();
        },
        kFightFrames))
        << townjourney::describeScreen(driver);
    driver.step(45);
    picks::tapNode(driver, picks::cardDraw(driver)->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        skippedAStory(driver);
        return picks::result(driver) && !ViewHelper::isLoading();
    }));
    ASSERT_TRUE(driver.await([&] { return picks::result(driver)->isCloseShown(); }, kFps * 60));
    driver.step(30);
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) != nullptr && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
    GuideMgr::instance().closeGuide();
    townjourney::closePopups(driver);
}

// From the town: the town's draw button, the everyday boxes' card turned to its back, the box's section tapped with
// the server's dice seeded so, every card of the reveal confirmed, and the screen closed by its back button.
void drawLuckyBox(journey::Driver& driver, entrytest::EntryStage& stage, int boxId, std::uint32_t seed) {
    ASSERT_TRUE(driver.tap("openChestBtn"));
    const auto screen = [&] { return luckyjourney::drawScreen(driver); };
    ASSERT_TRUE(awaitReply(driver, [&] { return screen() && screen()->getCards().size() == 2; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(20);
    picks::tapNode(driver, screen()->getCards()[0]->getCheckButton());
    driver.step(25);
    CCBFragmentSection* section = luckyjourney::sectionOf(screen(), boxId);
    ASSERT_NE(section, nullptr) << "no section of box " << boxId;
    stage.server.state().seedDice(seed);
    picks::tapNode(driver, section->getCheckButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen()->getRewardView() != nullptr; }));
    luckyjourney::confirmEveryCard(driver, nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(10);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return screen() == nullptr; }, kFps * 2));
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver) && !ViewHelper::isLoading(); }));
}

// From the town: the NPC tapped once no dialog or cover is up, and his mission dialog awaited.
void talkTo(journey::Driver& driver, int npcId) {
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::missionDialog(driver) == nullptr && !ViewHelper::isLoading() && townjourney::uncovered(driver);
    }));
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
}

// From the town: the mission taken from the NPC that gives it and handed in to the one that takes it, each by the
// mission's row of his dialog and its mission button.
void takeAndHandIn(journey::Driver& driver, int missionId, int giver, int taker) {
    for (const int npcId : {giver, taker}) {
        talkTo(driver, npcId);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(picks::chooseMission(driver, missionId)) << townjourney::describeScreen(driver);
        ASSERT_TRUE(driver.tap("bt_accept"));
        ASSERT_TRUE(
            awaitReply(driver, [&] { return picks::missionDialog(driver) == nullptr && !ViewHelper::isLoading(); }));
    }
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver) && !ViewHelper::isLoading(); }));
}

// From the town: the board game by the reminder list, one throw by its button and the walk it makes awaited, and
// back to the town by the way back.
void throwOnTheBoard(journey::Driver& driver) {
    boardjourney::enterBoard(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBRunnings* board = boardjourney::boardView(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return board->getStatus().nowpoint() == kBoardStart; }));
    driver.step(10);
    ASSERT_TRUE(driver.tap("throwButton"));
    ASSERT_TRUE(awaitReply(
        driver, [&] { return board->getStatus().nowpoint() == kBoardStart + 4 && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await(
        [&] {
            return board->getGLLayer()->getCatState() == RunningsGLLayer::kCatIdle &&
                   board->getGLLayer()->getItemObj() == nullptr && board->getDoButton()->isVisible();
        },
        kFps * 20));
    ASSERT_TRUE(driver.tap("leaveButton"));
    ASSERT_TRUE(driver.awaitScene<VillageScene>(kFps * 2));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::hud(driver) != nullptr && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
}

// From the town: the arena as its NPC opens it, Fiora challenged, the replay watched to its result and the rewards
// it shows, the fight closed by the banner's close button, and the arena closed back into the town.
void winInTheArena(journey::Driver& driver) {
    arenajourney::challengeFiora(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (int frame = 0; frame < arenajourney::kReplayFrames && !arenajourney::result(driver); ++frame) driver.step(1);
    ASSERT_NE(arenajourney::result(driver), nullptr) << "the replay did not end";
    ASSERT_TRUE(awaitReply(driver, [&] { return arenajourney::result(driver)->getStage() == CCBPVPResult::kDone; }));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenajourney::fight(driver) == nullptr; }));
    driver.step(10);
    townjourney::closePopups(driver);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return arenajourney::arena(driver) == nullptr && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
}

// From the town: the cheat panel's team experience, from level 1 (100, 200, ... 100 * 2^23 for levels 2 to 25) to
// level 25, with the lessons the new level brings put aside, as the cheats' journeys do, once the buttons it opens
// have slid into the bars.
void raiseTo25(journey::Driver& driver) {
    cheat(driver, "cheat32", "1677721500", "", "addTeamExp 1677721500: team level 25, ");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        GuideMgr::instance().closeGuide();
        return townjourney::uncovered(driver) && tutorialroad::barsQuiet(driver);
    })) << townjourney::describeScreen(driver);
}

// From the town: the bars' equipment button (the bars unfolded first), the upgrade tab and the worn weapon, each
// tapped where it is drawn; what the materials list shows, by slot, and the page closed again.
std::vector<std::string> upgradeMaterialsShown(journey::Driver& driver) {
    std::vector<std::string> shown;
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    EXPECT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver) && !bars->getIsLock(); }));
    if (!bars->getIsShowingMenu()) {
        EXPECT_TRUE(driver.tap("menuBtn"));
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return !bars->getIsLock() && bars->getIsShowingMenu(); }));
    engine::Button* button = bars->getBarButton(CCBVillageButtonView::SITE_EQUIPMENT);
    if (!button) {
        ADD_FAILURE() << "no equipment button";
        return shown;
    }
    picks::tapNode(driver, button);
    const auto equipment = [&] { return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag); };
    EXPECT_TRUE(awaitReply(driver, [&] { return equipment() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    CCBPopupEquip* popup = equipment();
    if (!popup) return shown;
    driver.step(20);
    picks::tapNode(driver, popup->getTabButton(CCBPopupEquip::kTabUpgrade));
    EXPECT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(10);
    picks::tapNode(driver, popup->getChildByTag(kWeaponSlot));
    CCBUpgradeEquip* page = popup->getUpgradeView();
    EXPECT_TRUE(awaitReply(driver, [&] { return page->getItem() && !page->isAskingInformation(); }))
        << townjourney::describeScreen(driver);
    driver.step(10);
    for (int slot = 0; slot < CCBUpgradeEquip::kMaterialSlots; ++slot) {
        engine::Node* material = page->getUseItemNode()->getChildByTag(slot);
        const auto* count = material && material->isVisible()
                                ? material->getChildByTag<engine::Label>(CCBUpgradeEquip::kCountTag)
                                : nullptr;
        if (count) shown.push_back(count->getString());
    }
    EXPECT_TRUE(entryscreens::shoot(driver, "ledger-upgrade-materials-at-25.png"));
    EXPECT_TRUE(driver.tap("equipClose"));
    EXPECT_TRUE(awaitReply(driver, [&] { return equipment() == nullptr && townjourney::uncovered(driver); }));
    return shown;
}

// The open mailbox's mails, from Postman Ivo, his dialog awaited with its rows taking touches.
CCBMissionDialog* openMailbox(journey::Driver& driver) {
    EXPECT_TRUE(picks::tapNpc(driver, kPostmanIvo));
    EXPECT_TRUE(awaitReply(driver, [&] {
        const CCBMissionDialog* dialog = picks::missionDialog(driver);
        return dialog && !dialog->getRowViews().empty() && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    CCBMissionDialog* dialog = picks::missionDialog(driver);
    if (!dialog) return nullptr;
    EXPECT_TRUE(driver.await([&] { return dialog->getNumberOfRunningActions() == 0 && townjourney::uncovered(driver); },
                             kFps * 4));
    driver.step(20);
    return dialog;
}

// The row of the mail with that title, or null.
engine::Button* mailRow(const CCBMissionDialog& dialog, const std::string& title) {
    const std::vector<pb::PbSystemMailBox>& mails = dialog.getMails();
    for (const auto& view : dialog.getRowViews()) {
        const int index = view->getButtonTag();
        if (index >= 0 && static_cast<std::size_t>(index) < mails.size() && mails[index].name() == title)
            return view->getButton();
    }
    return nullptr;
}

constexpr const char* kBagFull = "Bag full";

// From a bag with no free slot: a treasure chest used, whose potions and ruby join their stacks while its blade finds
// no room; the mailbox then holds one "Bag full" mail, of that blade, which a full bag refuses to take. A knight
// blade sold by dragging it onto the sell area makes room, and the mail is taken.
void useAChestInAFullBag(journey::Driver& driver, Shown& shown) {
    useFromBag(driver, kTreasureChest, false, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBMissionDialog* dialog = openMailbox(driver);
    ASSERT_NE(dialog, nullptr);
    std::vector<pb::PbSystemMailBox> waiting;
    for (const pb::PbSystemMailBox& mail : dialog->getMails())
        if (mail.name() == kBagFull) waiting.push_back(mail);
    ASSERT_EQ(waiting.size(), 1u) << "one mail of what did not fit";
    EXPECT_EQ(waiting[0].itemid(), kMageBlade);
    EXPECT_EQ(waiting[0].itemnum(), 1);
    const std::size_t mails = dialog->getMails().size();
    picks::tapNode(driver, mailRow(*dialog, kBagFull));
    EXPECT_TRUE(awaitReply(driver, [&] {
        return entryscreens::hasToastStartingWith(driver, "Your bag is full: make room to take this mail");
    }));
    EXPECT_EQ(dialog->getMails().size(), mails) << "the refused mail stays";
    townjourney::closePopups(driver);
    ASSERT_TRUE(driver.await([&] { return picks::missionDialog(driver) == nullptr; }, kFps * 2));

    CCBPopupBag* bag = ledger::openBag(driver);
    ASSERT_NE(bag, nullptr) << townjourney::describeScreen(driver);
    const int slot = shownAt(*bag, kKnightBlade);
    ASSERT_GE(slot, 0);
    driver.drag(bag->slotPosition(slot), bag->sellPosition());
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kFps)) << townjourney::describeScreen(driver);
    EXPECT_TRUE(driver.awaitText("Sell Knight blade x1 for 50 coins?", kFps)) << townjourney::describeScreen(driver);
    driver.step(5);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return shownAt(*bag, kKnightBlade) != slot && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(ledger::closeBag(driver));
    takeMail(driver, kMageBlade, shown);
}

// From a town of its own (the boss's, the union's): its way back tapped, into the quiet normal town, whose HUD shows
// the currencies.
void leaveForTheTown(journey::Driver& driver) {
    driver.step(10);
    ASSERT_TRUE(driver.tap("villageBack")) << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && Village::instance()->getVillageType() == Village::kNormalVillage &&
               townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
    GuideMgr::instance().closeGuide();
}

// The first item drop lying on the battle's ground, or null.
ItemObj* itemOnTheGround() {
    ItemObjMgr& drops = ItemObjMgr::instance();
    for (int i = 0; i < drops.getItemObjCount(); ++i) {
        ItemObj* drop = drops.getItemObj(i);
        if (drop->getKind() == ItemObj::kItem && drop->getState() == DROP_STATE_ON_GROUND) return drop;
    }
    return nullptr;
}

// In the fight: once an item drop lies on the ground, the player's hero is taken by his body where it is drawn and
// carried onto the drop where it is drawn, before it would fly to the team by itself; the hero's body picks it up.
void carryTheHeroOntoTheDrop(journey::Driver& driver) {
    ASSERT_TRUE(
        driver.await([&] { return itemOnTheGround() != nullptr || picks::result(driver) != nullptr; }, kFightFrames));
    const engine::Ref<ItemObj> drop(itemOnTheGround());
    ASSERT_NE(drop, nullptr) << "the fight ended with no drop on the ground";
    Model* hero = World::instance()->getMyModel(1);
    ASSERT_NE(hero, nullptr);
    const engine::Rect body = hero->getBoundingBoxInMap();
    // Taken low, so that his head stays under the ledge the drop may lie beneath.
    driver.drag(picks::onScreen({body.midX(), body.maxY() - 15}), picks::onScreen(drop->getPosition()), kFps / 2, kFps);
    bool flew = false;
    ASSERT_TRUE(driver.await(
        [&] {
            flew = flew || drop->getState() == DROP_STATE_FLYING;
            return drop->hasPicked();
        },
        kFps * 5));
    EXPECT_FALSE(flew) << "the drop flew to the team before the hero reached it";
}

// From the town at level 21 or more: the world boss by the tips board's jump, the leader walked to the Frost Dragon
// by a tap on it, the hero carried onto the drop of the fight's first other monster, the fight played to its time's
// end, the result closed into the boss's town and that town left by its way back.
void fightTheWorldBoss(journey::Driver& driver) {
    tipsjourney::goByTheTipsBoard(driver, "World boss");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto inBossTown = [&] {
        return picks::town(driver) && Village::instance()->getVillageType() == Village::kWorldBossVillage &&
               !ViewHelper::isLoading();
    };
    ASSERT_TRUE(awaitReply(driver, inBossTown)) << townjourney::describeScreen(driver);
    driver.step(30);
    VillageNpc* dragon = Village::instance()->getWorldBoss();
    ASSERT_NE(dragon, nullptr);
    picks::tapRoleAt(driver, dragon->getPosition());
    ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 60)) << townjourney::describeScreen(driver);
    carryTheHeroOntoTheDrop(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return picks::result(driver) != nullptr; }, kFightFrames));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver)->isCloseShown() && !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, inBossTown));
    leaveForTheTown(driver);
}

// The box tapped, the text typed into it and the entry ended.
void typeInto(journey::Driver& driver, engine::EditBox* box, const std::string& text) {
    picks::tapNode(driver, box);
    driver.type(text);
    driver.pressReturn();
}

// The union town's building NPC tapped, and his own row of the dialog (the building's) tapped.
void openBuilding(journey::Driver& driver, int npcId) {
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::hud(driver) && !picks::hud(driver)->getIsHidingAll(); }));
    talkTo(driver, npcId);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MissionDialogCell* own = nullptr;
    for (const auto& row : picks::missionDialog(driver)->getRowViews())
        if (!own && row->getButtonTag() == -1) own = row.get();
    ASSERT_NE(own, nullptr) << npcId;
    picks::tapNode(driver, own);
}

void backInTheUnionTown(journey::Driver& driver, const char* button) {
    ASSERT_TRUE(driver.tap(button)) << button;
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townjourney::uncovered(driver) && !ViewHelper::isLoading() && !picks::hud(driver)->getIsHidingAll();
    }));
}

// From the town at level 12 or more: the bars' union button, a union founded by its list's create button and the
// name popup, into its hall; the bell keeper's check-in, the own seat taken and a guest hired for the next; the
// quartermaster's warehouse, coins and gems given to its funds by its contribute popup, and two of its red potions
// given to the founder himself, whom the member picker names.
void foundAndServeAUnion(journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    if (!bars->getIsShowingMenu()) {
        ASSERT_TRUE(driver.tap("menuBtn"));
    }
    ASSERT_TRUE(awaitReply(driver, [&] { return !bars->getIsLock() && townjourney::uncovered(driver); }));
    engine::Button* unionButton = bars->getBarButton(CCBVillageButtonView::SITE_UNION);
    ASSERT_NE(unionButton, nullptr) << townjourney::describeScreen(driver);
    picks::tapNode(driver, unionButton);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::hud(driver)->openPopupOf<CCBPopupUnionList>() && townjourney::uncovered(driver) &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    driver.step(10);
    ASSERT_TRUE(driver.tap("createUnionButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("okBtn") != nullptr; }));
    auto* name = dynamic_cast<CCBPopupInput*>(driver.find("okBtn")->getParent());
    ASSERT_NE(name, nullptr);
    typeInto(driver, name->getTextBox(), "Night Owls");
    ASSERT_TRUE(driver.tap("okBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::hud(driver) && Village::instance()->isUnionVillage() && townjourney::uncovered(driver) &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    GuideMgr::instance().closeGuide();

    openBuilding(driver, kBellKeeper);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto checkIn = [&] { return picks::hud(driver)->openPopupOf<CCBPopupUnionCheckIn>(); };
    ASSERT_TRUE(awaitReply(driver, [&] {
        return checkIn() && checkIn()->getCheckData() && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
    driver.step(10);
    picks::tapNode(driver, checkIn()->getSeatButton(2));
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn()->isDone() && !ViewHelper::isLoading(); }));
    driver.step(10);
    picks::tapNode(driver, checkIn()->getSeatButton(3));
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kFps)) << townjourney::describeScreen(driver);
    driver.step(5);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn()->getPlayerCount() == 4 && !ViewHelper::isLoading(); }));
    backInTheUnionTown(driver, "checkInBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    openBuilding(driver, kQuartermaster);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto warehouse = [&] { return picks::hud(driver)->openPopupOf<CCBPopupUnionWarehouse>(); };
    ASSERT_TRUE(awaitReply(driver, [&] {
        return warehouse() && warehouse()->getMembers() && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
    driver.step(15);
    ASSERT_TRUE(driver.tap("button"));
    CCBPopupContribute* contribute = nullptr;
    ASSERT_TRUE(
        driver.await([&] { return (contribute = picks::under<CCBPopupContribute>(warehouse())) != nullptr; }, kFps));
    driver.step(10);
    typeInto(driver, contribute->getCoinBox(), "200");
    typeInto(driver, contribute->getGemBox(), "5");
    ASSERT_TRUE(driver.tap("contributeYes"));
    ASSERT_TRUE(awaitReply(driver, [&] { return warehouse()->getCoinTotal() == 5200 && !ViewHelper::isLoading(); }));
    driver.step(10);
    CCBItemButton* potions = warehouse()->getItemButtons().at(0).get();
    ASSERT_TRUE(potions->getItem() && potions->getItem()->itemId == kRedPotion);
    picks::tapNode(driver, potions->getButton());
    picks::tapNode(driver, warehouse()->getGiveButton());
    CCBPopupInputNumber* count = nullptr;
    ASSERT_TRUE(
        awaitReply(driver, [&] { return (count = picks::under<CCBPopupInputNumber>(warehouse())) != nullptr; }));
    driver.step(5);
    typeInto(driver, count->getTextBox(), "2");
    picks::tapNode(driver, picks::under<engine::Button>(count));
    CCBPopupUnionMember* picker = nullptr;
    ASSERT_TRUE(
        awaitReply(driver, [&] { return (picker = picks::under<CCBPopupUnionMember>(driver.runningScene())); }));
    driver.step(5);
    CCBMemberHead* self = nullptr;
    for (const auto& head : picker->getHeads())
        if (head->getNameLabel()->getString() == "Aster") self = head.get();
    ASSERT_NE(self, nullptr) << "the founder among the members to give to";
    picks::tapNode(driver, self->getButton());
    picks::tapNode(driver, picker->getConfirmButton());
    ASSERT_TRUE(awaitReply(driver, [&] {
        const auto& buttons = warehouse()->getItemButtons();
        return !buttons.empty() && buttons[0]->getItem() && buttons[0]->getItem()->count == 3 &&
               !ViewHelper::isLoading();
    }));
    backInTheUnionTown(driver, "warehouseBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    leaveForTheTown(driver);
}

using Play = std::function<void(journey::Driver&, entrytest::EntryStage&, Shown&)>;

// A source of items or currencies, as the player plays it in town, and what it gives as the content tables have it:
// the bag's change by item id and the HUD's.
struct Source {
    const char* name;
    Play play;
    Counts bag;
    Purse purse;
    // What the stand-in's world is to hold once the player is in town: the day, the role's progress.
    std::function<void(entrytest::EntryStage&)> prepare = nullptr;
    // What the player does through the screens before the goods are counted: a level, a full bag.
    std::function<void(journey::Driver&)> before = nullptr;
};

void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }

// A chest's use row (the item table's use rows): 500 coins, three red potions, a ruby and a mage blade a chest; the
// sample bag holds three. A red potion's: 100 coins. A mystery chest's items come with the use's reply: two red
// potions, a priest blade, five of Brannoc's fragments and a ruby. The sample role's mails: three red potions, a ruby.
const std::vector<Source>& sources() {
    static const std::vector<Source> table = {
        {"ChestUsedOnce",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { useFromBag(d, kTreasureChest, false, shown); },
         {{kTreasureChest, -1}, {kRedPotion, 3}, {kRuby, 1}, {kMageBlade, 1}},
         {.coins = 500}},
        {"ChestStackUsedWhole",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { useFromBag(d, kTreasureChest, true, shown); },
         {{kTreasureChest, -3}, {kRedPotion, 9}, {kRuby, 3}, {kMageBlade, 3}},
         {.coins = 1500}},
        {"RedPotionDrunk",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { useFromBag(d, kRedPotion, false, shown); },
         {{kRedPotion, -1}},
         {.coins = 100}},
        {"MysteryChestFromTheCheatPanelUsed",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) {
             cheat(d, "cheat1", "180091", "1", "addItem 180091 1: item 180091 is in the bag");
             if (!::testing::Test::HasFatalFailure()) useFromBag(d, kMysteryChest, false, shown);
         },
         {{kRedPotion, 2}, {kPriestBlade, 1}, {kFragment, 5}, {kRuby, 1}},
         {}},
        {"WelcomeMailTaken",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { takeMail(d, kRedPotion, shown); },
         {{kRedPotion, 3}},
         {}},
        {"FirstWeekMailTaken",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { takeMail(d, kRuby, shown); },
         {{kRuby, 1}},
         {}},
        {"CheatPanelsSystemBoxTaken",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) {
             cheat(d, "cheat24", "7101", "2", "addSystemBox 7101 2: a mail with the item waits");
             if (!::testing::Test::HasFatalFailure()) takeMail(d, kRuby, shown);
         },
         {{kRuby, 2}},
         {}},
        // A swept round of Meadow Path pays 40 coins and drops a red potion, for two energy.
        {"MeadowPathSwept",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { townjourney::sweepOnce(d, kMeadowPath); },
         {{kRedPotion, 1}},
         {.coins = 40, .energy = -2}},
        // A Sunday's check-in: the day's gift, an item, and the sign's 500 coins (and team experience).
        {"SundayCheckedIn",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { checkIn(d); },
         {{kCheckInGift, 1}},
         {.coins = 500},
         [](entrytest::EntryStage& stage) { stage.server.state().setToday(std::chrono::year{2026} / 12 / 13); }},
        // The kills of the goblin camp's achievement done: its five gems and two red potions.
        {"AchievementClaimed",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { claimAchievement(d, 102); },
         {{kRedPotion, 2}},
         {.gems = 5, .giftGems = 5},
         [](entrytest::EntryStage& stage) {
             townjourney::changeRole(stage, [](Role& role) { role.rewards.kills[102] = 5; });
         }},
        // The first level pack, at level 1: a red potion.
        {"LevelPackTaken",
         [](journey::Driver& d, entrytest::EntryStage& stage, Shown&) {
             claimByTag(d, CCBVillage::TAG_LEVEL_PACK, pb::CmdTypeRefreshUse, stage);
         },
         {{kRedPotion, 1}},
         {},
         [](entrytest::EntryStage& stage) {
             townjourney::changeRole(stage, [](Role& role) {
                 role.rewards.started = true;
                 role.status.set_levelpacksvalue(1);
             });
         }},
        // The first online reward, due: 500 coins.
        {"OnlineRewardTaken",
         [](journey::Driver& d, entrytest::EntryStage& stage, Shown&) {
             claimByTag(d, CCBVillage::TAG_ONLINE_REWARD, pb::CmdTypeRefreshUse, stage);
         },
         {},
         {.coins = 500},
         [](entrytest::EntryStage& stage) {
             townjourney::changeRole(stage, [](Role& role) {
                 role.rewards.started = true;
                 role.status.set_nextolreward(300);
                 role.status.set_nextolrewardsecond(0);
             });
         }},
        // A won fight of Meadow Path (cleared before, so no first clear) with no hero lost, grade S: the red potion
        // every win drops and the first reward card the server deals for the role's first fight (place 1 of the
        // three: a Knight blade); 120 coins and the half more of the S, for two energy.
        {"MeadowPathWon",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { fightAndWin(d, kMeadowPath); },
         {{kRedPotion, 1}, {kKnightBlade, 1}},
         {.coins = 180, .energy = -2}},
        // The free everyday box, its dice seeded 1: the throws 41, 99 and 72 of its table's hundred draw a leather
        // cap, 200 coins and fragments of a pub hero; the box's own hero, whom the sample role lacks, joins whole.
        {"EverydayLuckyBoxDrawn",
         [](journey::Driver& d, entrytest::EntryStage& stage, Shown&) { drawLuckyBox(d, stage, kEverydayBox, 1); },
         {{kLeatherCap, 1}},
         {.coins = 200}},
        // Old Tobin's wolf at the mill, told to Mara: 200 coins and no item.
        {"WolfAtTheMillHandedIn",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { takeAndHandIn(d, kWolfAtTheMill, kOldTobin, kMara); },
         {},
         {.coins = 200}},
        // The sample board's first throw, a four, from point 17 past the chest at 20 (RunningsReward.csv): its ten
        // energy and five gems.
        {"BoardThrownPastAChest",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { throwOnTheBoard(d); },
         {},
         {.gems = 5, .giftGems = 5, .energy = 10}},
        // Fiora, just above the sample role, beaten: the win's 300 coins (and its faith, which the HUD does not
        // show).
        {"ArenaDuelWon",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { winInTheArena(d); },
         {},
         {.coins = 300}},
        // Goblin Camp, which the sample role has not cleared yet, won with no hero lost (its stories skipped): the red
        // potion every win drops, its first clear's archer blade (the section's row of the chapter drop table), and
        // the first reward card of the role's first fight (place 17920 % 2 = 0 of its two: a red potion); 200 coins
        // and the half more of the S, for two energy.
        {"GoblinCampFirstCleared",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { fightAndWin(d, kGoblinCamp); },
         {{kRedPotion, 2}, {kArcherBlade, 1}},
         {.coins = 300, .energy = -2}},
        // The bag filled by the cheat panel (the sample bag's 14 slots of 96, and 82 knight blades, one a slot); a
        // chest's potions and ruby join their stacks, its mage blade waits in the "Bag full" mail until a knight
        // blade's sale (50 coins) makes room and the mail is taken; the chest's 500 coins.
        {"ChestUsedInAFullBagAndItsMailTakenOnceThereIsRoom",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) { useAChestInAFullBag(d, shown); },
         {{kTreasureChest, -1}, {kRedPotion, 3}, {kRuby, 1}, {kMageBlade, 1}, {kKnightBlade, -1}},
         {.coins = 550},
         nullptr,
         [](journey::Driver& d) { cheat(d, "cheat1", "3011", "82", "addItem 3011 82: item 3011 is in the bag"); }},
        // One chest used at level 1, then the guest raised to level 25 and given the wanderer blade by the cheat
        // panel: "Use all" on the other two brings their potions, rubies and blades, and the blade's upgrade page
        // lists the rubies and potions the bag holds (its line asks 2 rubies and 5 red potions).
        {"SecondChestUsedWholeAtLevel25",
         [](journey::Driver& d, entrytest::EntryStage&, Shown& shown) {
             useFromBag(d, kTreasureChest, true, shown);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             const std::optional<Counts> bag = ledger::openBagAndCount(d);
             ASSERT_TRUE(bag.has_value());
             EXPECT_EQ(upgradeMaterialsShown(d),
                       (std::vector<std::string>{std::to_string(ledger::countOf(*bag, kRuby)) + "/2",
                                                 std::to_string(ledger::countOf(*bag, kRedPotion)) + "/5"}));
         },
         {{kTreasureChest, -2}, {kRedPotion, 6}, {kRuby, 2}, {kMageBlade, 2}},
         {.coins = 1000},
         nullptr,
         [](journey::Driver& d) {
             Shown ignored;
             useFromBag(d, kTreasureChest, false, ignored);
             if (!::testing::Test::HasFatalFailure()) raiseTo25(d);
             if (!::testing::Test::HasFatalFailure())
                 cheat(d, "cheat9", "0", "3", "unlockEqu 0 3: hero 0 wears item 3001");
         }},
        // The Frost Dragon fought to its time's end by a team the cheat panel raised to level 25 (the boss opens at
        // 21): the fight's 150 coins (its faith and experience the HUD does not show), and the red potion its first
        // other monster drops, which the hero is carried onto.
        {"WorldBossFought",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { fightTheWorldBoss(d); },
         {{kRedPotion, 1}},
         {.coins = 150},
         nullptr,
         [](journey::Driver& d) {
             raiseTo25(d);
             if (!::testing::Test::HasFatalFailure()) cheat(d, "cheat8", "24", "", "addAllCharacterLevel 24: ");
         }},
        // At level 25 (the union opens at 12): a union founded for its 500 coins; its check-in's 300 coins and a guest
        // hired for 20 gems; 200 coins and 5 gems given to its funds; two of its warehouse's red potions given to the
        // founder.
        {"UnionFoundedAndServed",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) { foundAndServeAUnion(d); },
         {{kRedPotion, 2}},
         {.coins = -400, .gems = -25, .giftGems = -25},
         nullptr,
         raiseTo25},
        {"CheatPanelsItems",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) {
             cheat(d, "cheat1", "3031", "2", "addItem 3031 2: item 3031 is in the bag");
         },
         {{kMageBlade, 2}},
         {}},
        {"CheatPanelsCoins",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) {
             cheat(d, "cheat0", "500", "", "addMoney 500: now ");
         },
         {},
         {.coins = 500}},
        // Both gem labels show all the gems, bought and given.
        {"CheatPanelsGems",
         [](journey::Driver& d, entrytest::EntryStage&, Shown&) {
             cheat(d, "cheat11", "30", "", "addGemNum 30: now ");
         },
         {},
         {.gems = 30, .giftGems = 30}},
        {"CheatPanelsEnergy",
         [](journey::Driver& d, entrytest::EntryStage&,
            Shown&) { cheat(d, "cheat4", "7", "", "addBasicEnergy 7: now "); },
         {},
         {.energy = 7}},
    };
    return table;
}

class LedgerIncomeJourney : public ::testing::TestWithParam<Source> {};

// Each source played in a town of its own from the sample role: the bag's counts (as the bag screen holds them) and
// the HUD's currencies move by what the tables give, no more and no less.
TEST_P(LedgerIncomeJourney, WhatTheSourceGivesLandsInTheBagAndTheHud) {
    const Source& source = GetParam();
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (source.prepare) source.prepare(stage);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver) && !ViewHelper::isLoading(); }));
    GuideMgr::instance().closeGuide();
    if (source.before) source.before(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<Counts> bagBefore = ledger::openBagAndCount(driver);
    ASSERT_TRUE(bagBefore.has_value()) << townjourney::describeScreen(driver);
    const std::optional<Purse> purseBefore = ledger::hudPurse(driver);
    ASSERT_TRUE(purseBefore.has_value());

    Shown shown;
    source.play(driver, stage, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // A lesson the way back brings (new buttons of a level) is another journey's.
    GuideMgr::instance().closeGuide();

    const std::optional<Counts> bagAfter = ledger::openBagAndCount(driver);
    ASSERT_TRUE(bagAfter.has_value()) << townjourney::describeScreen(driver);
    driver.step(2);
    const std::optional<Purse> purseAfter = ledger::hudPurse(driver);
    ASSERT_TRUE(purseAfter.has_value());
    const Counts change = ledger::change(*bagBefore, *bagAfter);
    Counts expected = source.bag;
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(change, expected);
    // What the box or the mail showed is what came.
    if (shown) {
        Counts came;
        for (const auto& [id, count] : change)
            if (count > 0 && shown->count(id)) came[id] = count;
        EXPECT_EQ(came, *shown) << "shown against received";
    }
    EXPECT_EQ(ledger::change(*purseBefore, *purseAfter), source.purse) << "before " << *purseBefore;
    townjourney::endSession();
}

INSTANTIATE_TEST_SUITE_P(LedgerIncome, LedgerIncomeJourney, ::testing::ValuesIn(sources()),
                         [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

}  // namespace
