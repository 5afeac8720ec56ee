/*
 * Plays through the union windows of the town as a player would: each test builds a stage with a
 * server it controls, then a driver taps, types and steps frames while the test checks the
 * windows' state and the commands the server received. The helpers form a path, from
 * enterQuietTown through foundUnion into the union's town, then openBuilding into a window and
 * back out of it. Waits mostly pair the expected change with quiet, so that the next tap meets a
 * settled screen. A failed ASSERT leaves only the helper it stands in, so the tests check
 * HasFatalFailure after the longer helpers. Village, UserData, UnionMgr and GuideMgr are shared
 * singletons, and each test closes with endSession.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupChangeUnionDesc.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/CCBTower.h"
#include "ccb/union/CCBUnionListCell.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "player/union/UnionData.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "standin/ServerControl.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;

// Longer waits are written as multiples of this: 6 * kFps is 180 driver steps, and awaitNode gets
// 3 * kFps, or 90, for the team choice.
constexpr int kFps = 30;
// NPC ids for openBuilding. Each must lead to the window its test then waits for: 701 the union
// window, 702 the warehouse, 704 the training house, 705 the check-in and 706 the worship tower.
constexpr int kHallSteward = 701;
constexpr int kQuartermaster = 702;
constexpr int kDrillMaster = 704;
constexpr int kBellKeeper = 705;
constexpr int kTowerWarden = 706;
// The id expected after founding, both in the player's own data and in the manager's current
// union.
constexpr int kFoundedUnion = 100;
// The player behind the first join request; after the request is accepted, getMember must find
// this id.
constexpr int kApplicant = 20005;
// Starts as an ordinary member and is made a deputy during the leader's test, so by the handover
// there is a second deputy beside kDeputy.
constexpr int kPlainMember = 20003;
// The heir expected when the handover menu is confirmed without choosing anyone.
constexpr int kDeputy = 20002;
constexpr const char* kUnionName = "Night Owls";

// The common settling condition: a town is up, no loading is shown and the running scene has no
// child under the cover tag. The town test stands first, so the scene's children are looked at
// only once a town was found.
bool quiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// Leaves the driver in a settled town with the guide closed. Its assertions return from this
// function alone, so a caller must look at HasFatalFailure before using the town.
void enterQuietTown(journey::Driver& driver) {
    townjourney::enterTown(driver);
    // A fatal failure inside enterTown does not stop this function by itself; this line does.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return quiet(driver); }));
    GuideMgr::instance().closeGuide();
}

// Looks up a window that is already open and opens nothing. The result is null both when there is
// no HUD and when no such window is open, so it can be polled inside a wait while towns and
// windows change.
template <class Popup>
Popup* open(const journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    return hud ? hud->openPopupOf<Popup>() : nullptr;
}

// Taps the middle of a node: for a size of 100 by 40 the local point (50, 20) is turned into world
// coordinates. Nothing here tells whether the node took the tap, so callers prove the effect by
// the state they wait for next.
void tapNode(journey::Driver& driver, engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    driver.tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// Collects the payloads of one command kind in the order the server received them. Refused
// commands count too: a search that is refused and then repeated gives two entries.
template <class Message>
std::vector<Message> sent(entrytest::EntryStage& stage, int cmd) {
    std::vector<Message> found;
    for (const auto& command : stage.server.control().received()) {
        if (command.cmd != cmd) continue;
        Message message;
        // A command without a payload still adds a default message, so index n is the nth command
        // of this kind.
        if (command.obj) protocol::parsePartial(message, *command.obj);
        found.push_back(message);
    }
    return found;
}

// The tap has to come first so that the typed text goes to this box; return then ends the input.
void typeInto(journey::Driver& driver, engine::EditBox* box, const std::string& text) {
    tapNode(driver, box);
    driver.type(text);
    driver.pressReturn();
}

// Confirms the question window. It waits for the yes button to exist and then steps five more
// frames before the tap; if the button does not come within kFps, the failure prints what is on
// screen.
void answerYes(journey::Driver& driver) {
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kFps)) << townjourney::describeScreen(driver);
    driver.step(5);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
}

// Finds the row's view, which sits in the table cell as the child under kCellTag. The result is
// null if the table has no cell for the row or the child is of another type. Look the row up again
// after a reply instead of keeping the pointer.
CCBUnionListCell* listRow(CCBPopupUnionList* list, unsigned row) {
    engine::TableViewCell* cell = list->getTable()->cellAtIndex(row);
    return cell ? dynamic_cast<CCBUnionListCell*>(cell->getChildByTag(CCBPopupUnionList::kCellTag)) : nullptr;
}

// The same lookup for the union window. Its table shows either members or requests, so row 0 means
// the first request while the requests tab is open and the first member on the members tab.
CCBMemberCell* memberRow(CCBPopupUnionView* view, unsigned row) {
    engine::TableViewCell* cell = view->getTable()->cellAtIndex(row);
    return cell ? dynamic_cast<CCBMemberCell*>(cell->getChildByTag(CCBPopupUnionView::kCellTag)) : nullptr;
}

// Relies on the members tab listing the members in the order of this vector, so the index serves
// as the table row. The -1 for an unknown player must be caught before the cast to unsigned that
// memberRow needs.
int rowOfMember(CCBPopupUnionView* view, int playerId) {
    const UnionData::Members& members = view->getCurUnion()->members;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i]->playerId == playerId) return static_cast<int>(i);
    return -1;
}

// The union list from the town: founding through its name popup, up to the new union's hall.
void foundUnion(journey::Driver& driver) {
    picks::hud(driver)->openUnionListView();
    ASSERT_TRUE(awaitReply(driver, [&] { return open<CCBPopupUnionList>(driver) && quiet(driver); }));
    driver.step(10);
    ASSERT_TRUE(driver.tap("createUnionButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("okBtn") != nullptr; }));
    // The name popup is reached through its OK button: the button's direct parent has to be the
    // CCBPopupInput, otherwise the cast gives null and the next assertion stops the founding.
    engine::Node* input = driver.find("okBtn")->getParent();
    auto* popup = dynamic_cast<CCBPopupInput*>(input);
    ASSERT_NE(popup, nullptr);
    typeInto(driver, popup->getTextBox(), kUnionName);
    ASSERT_TRUE(driver.tap("okBtn"));
    // Founding swaps the player's town for the union's, so the end is recognised by the village's
    // kind and not by the popup closing. The guide is then closed a second time, for the new town.
    ASSERT_TRUE(awaitReply(driver, [&] { return Village::instance()->isUnionVillage() && quiet(driver); }))
        << townjourney::describeScreen(driver);
    GuideMgr::instance().closeGuide();
}

// Through a building NPC's dialog to its special row.
void openBuilding(journey::Driver& driver, int npcId) {
    // The HUD must be showing as well as the town being settled, because this often runs right
    // after another window was left.
    ASSERT_TRUE(awaitReply(driver, [&] { return quiet(driver) && !picks::hud(driver)->getIsHidingAll(); }));
    ASSERT_TRUE(picks::tapNpc(driver, npcId)) << npcId;
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; })) << npcId;
    driver.step(20);
    CCBMissionDialog* dialog = picks::missionDialog(driver);
    MissionDialogCell* special = nullptr;
    // The building's own row comes first; an officer's upgrade row follows it.
    for (const auto& row : dialog->getRowViews())
        if (!special && row->getButtonTag() == -1) special = row.get();
    // Without a row whose button tag is -1 there is nothing to tap; the NPC id in the message
    // tells which building failed.
    ASSERT_NE(special, nullptr) << npcId;
    tapNode(driver, special);
}

// Leaves a window by the name of its back button and waits for the town's HUD, which is the state
// openBuilding starts from. Use it only where a single tap closes the window.
void back(journey::Driver& driver, const char* button) {
    ASSERT_TRUE(driver.tap(button)) << button;
    ASSERT_TRUE(awaitReply(driver, [&] { return quiet(driver) && !picks::hud(driver)->getIsHidingAll(); }));
}

// The list of all unions comes ten to a page; reaching its end asks for the next one. Applying flips a row's
// button, a search lists what matches, and a refused page leaves the list as it was and able to go on.
TEST(UnionJourney, TheListPagesAppliesAndSearchesAndARefusedPageLetsPagingGoOn) {
    // The driver is built on the stage, so the stage is declared first and is destroyed last.
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    picks::hud(driver)->openUnionListView();
    ASSERT_TRUE(awaitReply(driver, [&] { return open<CCBPopupUnionList>(driver) && quiet(driver); }));
    // Kept for the whole test, since the same window stays open while it switches between all
    // unions, search and applications.
    CCBPopupUnionList* list = open<CCBPopupUnionList>(driver);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 10u);
    EXPECT_TRUE(list->hasMorePages());
    EXPECT_EQ(list->getCreationCost(), 500);
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-list.png"));

    // The end of the list asks for page 1, which is short and ends the paging.
    list->getTable()->setContentOffset({0, 0});
    ASSERT_TRUE(awaitReply(driver, [&] { return list->getPageCount() == 2 && quiet(driver); }));
    // Ten rows of the first page plus three of the second.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 13u);
    EXPECT_FALSE(list->hasMorePages());
    // Pages count from 0: opening the list sent the first request, and reaching the end sent the
    // one with value 1.
    const auto pages = sent<pb::NumCmdObj>(stage, pb::CmdTypeUnionList);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].numvalue(), 1);

    // Applying to the first union flips its button to withdraw.
    list->getTable()->setContentOffset(list->getTable()->minContainerOffset());
    // Gives the table some frames to lay out its top rows before row 0 is looked up.
    driver.step(5);
    CCBUnionListCell* first = listRow(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getButton(1)->getCurrentTitle(), "Apply");
    tapNode(driver, first->getButton(1));
    // Waits on the union's data, then reads the button from a freshly looked-up row, since the
    // reply may have replaced the row's view.
    ASSERT_TRUE(awaitReply(driver, [&] { return list->getUnionData(0)->hadreq() && quiet(driver); }));
    EXPECT_EQ(listRow(list, 0)->getButton(1)->getCurrentTitle(), "Withdraw");
    // The value sent is the union's id, the same 1 that the applications list shows further down.
    EXPECT_EQ(sent<pb::NumCmdObj>(stage, pb::CmdTypeApplyJoinUnion).at(0).numvalue(), 1);

    // A refused search leaves an empty list whose first page can be asked for again.
    stage.server.control().addFault(pb::CmdTypeSearchUnion, {standin::ReplyFault::Kind::Refuse, 9990, "busy"});
    // The key is typed with blanks around it on purpose: both getSearchKey and the request must
    // carry the trimmed "lantern".
    typeInto(driver, list->getSearchBox(), "  lantern ");
    ASSERT_TRUE(driver.tap("searchUnion"));
    // A refusal brings no new rows to wait for, so the wait counts the search commands received
    // instead.
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeSearchUnion) == 1 && quiet(driver); }));
    EXPECT_EQ(list->getMode(), CCBPopupUnionList::MODE_SEARCH);
    // With no page loaded the page stands at -1, so the next one asked for is 0. isLoadingMore
    // must also be back to false, or the list would still count the refused request as under way.
    EXPECT_EQ(list->getPage(), -1);
    EXPECT_FALSE(list->isLoadingMore());
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0u);
    // Repeats the search with the stored key; the fault served one reply, so this one succeeds.
    list->searchUnion(list->getSearchKey());
    ASSERT_TRUE(awaitReply(driver, [&] { return list->getPageCount() == 1 && quiet(driver); }));
    EXPECT_EQ(list->getSearchKey(), "lantern");
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 3u);
    const auto searches = sent<pb::ObjData>(stage, pb::CmdTypeSearchUnion);
    // The refused search is counted as well; the second request again asks for page 0, carried in
    // the id field.
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].id(), 0);
    EXPECT_EQ(searches[1].textvalue(), "lantern");
    ASSERT_TRUE(entryscreens::shoot(driver, "union-search.png"));

    // The applications: the one union applied to.
    ASSERT_TRUE(driver.tap("switchButton"));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeMyUnionRequestList) == 1 && quiet(driver); }));
    EXPECT_EQ(list->getMode(), CCBPopupUnionList::MODE_APPLIED);
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTable()), 1u);
    EXPECT_EQ(list->getUnionData(0)->unionid(), 1);
    townjourney::endSession();
}

// Founding a union leads into its hall; as its leader the player sees the join requests, takes one in (the count
// goes up by one), makes a deputy, edits the notice, pays into the funds and hands the lead over, which closes the
// window. A contribution that is negative is refused before anything is sent.
TEST(UnionJourney, TheFounderLeadsTheUnionFromItsHall) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    foundUnion(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserData::instance()->getUnionId(), kFoundedUnion);
    ASSERT_NE(UnionMgr::instance()->getCurUnionData(), nullptr);
    EXPECT_EQ(UnionMgr::instance()->getCurUnionData()->unionId, kFoundedUnion);

    openBuilding(driver, kHallSteward);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The window can be open before its union has arrived, so both are awaited before the pointer
    // is taken and getCurUnion is read.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupUnionView>(driver) && open<CCBPopupUnionView>(driver)->getCurUnion() && quiet(driver);
    }));
    CCBPopupUnionView* view = open<CCBPopupUnionView>(driver);
    EXPECT_EQ(view->getCurUnion()->name, kUnionName);
    EXPECT_EQ(view->getActionButton(2)->getCurrentTitle(), "Dissolve");
    EXPECT_TRUE(view->getContributeButton()->isVisible());
    EXPECT_TRUE(view->getTab(CCBPopupUnionView::TAB_REQUESTS)->isVisible());
    // Taken before anyone is let in; the later checks compare with this count plus one.
    const int members = view->getCurUnion()->memberCount;
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-hall.png"));

    // The join requests, and one taken in.
    tapNode(driver, view->getTab(CCBPopupUnionView::TAB_REQUESTS));
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getCurUnion()->requests.size() == 2 && quiet(driver); }));
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-requests.png"));
    // On the requests tab the row's button 2 accepts the applicant.
    tapNode(driver, memberRow(view, 0)->getButton(2));
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getCurUnion()->requests.size() == 1 && quiet(driver); }));
    // Accepting must show in three places: the count, the member list and the label made from the
    // count.
    EXPECT_EQ(view->getCurUnion()->memberCount, members + 1);
    EXPECT_NE(view->getCurUnion()->getMember(kApplicant), nullptr);
    EXPECT_EQ(view->getLabel("number")->getString(), "Members: " + std::to_string(members + 1) + "/20");

    // A member made deputy through the operations menu.
    tapNode(driver, view->getTab(CCBPopupUnionView::TAB_MEMBERS));
    // The table has to show members again before a row is looked up, because rowOfMember counts in
    // the member list.
    driver.step(5);
    const int row = rowOfMember(view, kPlainMember);
    ASSERT_GE(row, 0);
    tapNode(driver, memberRow(view, static_cast<unsigned>(row))->getButton(2));
    CCBPopupMultipleChoice* menu = nullptr;
    ASSERT_TRUE(awaitReply(driver, [&] {
        // The menu is added as a child of the union window. The condition also stores the pointer
        // it finds, so menu is set once the wait succeeds.
        for (const auto& child : view->getChildren())
            if ((menu = dynamic_cast<CCBPopupMultipleChoice*>(child.get()))) return true;
        return false;
    }));
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-member-menu.png"));
    // The choice only marks an entry; the command goes out with the OK button.
    tapNode(driver, menu->getChoiceButton(CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY));
    tapNode(driver, menu->getOkButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getCurUnion()->isDeputyLeader(kPlainMember) && quiet(driver); }));
    EXPECT_EQ(sent<pb::NumCmdObj>(stage, pb::CmdTypeAddFubangzhu).at(0).numvalue(), kPlainMember);

    // The notice: a new union's greeting, then the leader's own.
    EXPECT_EQ(view->getLabel("textView")->getString(),
              "Welcome to the union! Fight side by side and fill the union store together.");
    tapNode(driver, view->getChangeTextButton());
    CCBPopupChangeUnionDesc* editor = nullptr;
    ASSERT_TRUE(awaitReply(driver, [&] {
        for (const auto& child : view->getChildren())
            if ((editor = dynamic_cast<CCBPopupChangeUnionDesc*>(child.get()))) return true;
        return false;
    }));
    typeInto(driver, editor->getTextBox(), "Owls fly at night");
    ASSERT_TRUE(driver.tap("descYes"));
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getLabel("textView")->getString() == "Owls fly at night"; }));

    // A negative contribution is refused here; a real one goes to the funds.
    const std::size_t raises = stage.received(pb::CmdTypeUnionRaiseFunds);
    view->contributeTouched(-5, 0);
    // A few frames pass first, so that a command sent in error would have had time to show up.
    driver.step(2);
    EXPECT_EQ(stage.received(pb::CmdTypeUnionRaiseFunds), raises);
    // Read after the refused attempt, so the rise of exactly 100 belongs to the second
    // contribution alone.
    const std::int64_t coins = view->getCurUnion()->coin;
    view->contributeTouched(100, 0);
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getCurUnion()->coin == coins + 100 && quiet(driver); }));

    // The lead handed to the first deputy closes the window.
    tapNode(driver, view->getActionButton(1));
    answerYes(driver);
    CCBPopupMultipleChoice* heirs = nullptr;
    ASSERT_TRUE(awaitReply(driver, [&] {
        for (const auto& child : view->getChildren())
            if ((heirs = dynamic_cast<CCBPopupMultipleChoice*>(child.get()))) return true;
        return false;
    }));
    driver.step(5);
    // No heir is tapped: OK takes the entry already chosen, which must be the first deputy, 20002,
    // although 20003 is a deputy by now too.
    tapNode(driver, heirs->getOkButton());
    // The handover closes the window, so view must not be used from here on; what happened is read
    // from the sent command.
    ASSERT_TRUE(awaitReply(driver, [&] { return open<CCBPopupUnionView>(driver) == nullptr && quiet(driver); }));
    EXPECT_EQ(sent<pb::NumCmdObj>(stage, pb::CmdTypeChangeUnionLeader).at(0).numvalue(), kDeputy);
    townjourney::endSession();
}

// A member finds the other unions again from his hall: the union window's "Unions" button takes its place with the
// list, which offers him visits but no application and no founding; its back button leaves him in the union's town,
// and that town's own back button takes him home to his town with its HUD.
TEST(UnionJourney, TheHallsUnionsButtonListsTheUnionsAndTheWayLeadsHome) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Noted before founding, because Village then describes the union's town and its id.
    const int home = Village::instance()->getVillageId();
    foundUnion(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    openBuilding(driver, kHallSteward);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupUnionView>(driver) && open<CCBPopupUnionView>(driver)->getCurUnion() && quiet(driver);
    }));
    driver.step(15);
    ASSERT_TRUE(driver.tap("openUnionList"));
    // The list takes the union window's place, so it is looked up anew on each try; rows are
    // awaited too, as it can be open while still empty.
    ASSERT_TRUE(awaitReply(driver, [&] {
        CCBPopupUnionList* list = open<CCBPopupUnionList>(driver);
        return list && list->numberOfCellsInTableView(list->getTable()) > 0 && quiet(driver);
    }));
    EXPECT_EQ(open<CCBPopupUnionView>(driver), nullptr);
    driver.step(15);
    CCBPopupUnionList* list = open<CCBPopupUnionList>(driver);
    EXPECT_FALSE(driver.find("createUnionButton"));
    CCBUnionListCell* row = listRow(list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->getButton(1)->isVisible());
    EXPECT_TRUE(row->getButton(2)->isVisible());
    ASSERT_TRUE(entryscreens::shoot(driver, "union-list-of-a-member.png"));
    back(driver, "unionListBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(open<CCBPopupUnionList>(driver), nullptr);
    EXPECT_TRUE(Village::instance()->isUnionVillage());
    // Kept only to be compared, never followed, since the scene may be gone after the tap. Without
    // the comparison the wait could succeed at once, as the union's town is itself settled with
    // its HUD showing.
    VillageScene* unionTown = picks::town(driver);
    ASSERT_TRUE(driver.tap("villageBack"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && picks::town(driver) != unionTown && quiet(driver) &&
               !picks::hud(driver)->getIsHidingAll();
    })) << townjourney::describeScreen(driver);
    EXPECT_FALSE(Village::instance()->isUnionVillage());
    EXPECT_EQ(Village::instance()->getVillageId(), home);
    // The manager is shared, so the current union is cleared here before the session ends.
    UnionMgr::instance()->setCurUnionData(nullptr);
    townjourney::endSession();
}

// From the union's hall through the warehouse (its funds and log; a payment of nothing or beyond the warehouse is
// refused before anything is sent), the check-in (a seat of his own, then a hired guest), the training house (a room
// taken through the team choice and left) and the worship tower (a storey built), back to the hall each time.
TEST(UnionJourney, TheHallsBuildingsPayCheckInAndRaiseTheTower) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    foundUnion(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The warehouse.
    openBuilding(driver, kQuartermaster);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* w = open<CCBPopupUnionWarehouse>(driver);
        return w && w->getMembers() && stage.received(pb::CmdTypeUnionBagData) == 1 && quiet(driver);
    }));
    CCBPopupUnionWarehouse* warehouse = open<CCBPopupUnionWarehouse>(driver);
    // The starting funds: 200 coins paid later make 5200, and 5 gems make 105 from 100.
    EXPECT_EQ(warehouse->getCoinTotal(), 5000);
    EXPECT_EQ(warehouse->getLog().size(), 1u) << "the applicant's payment is not a member's";
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-warehouse.png"));
    // Four payments that must be refused: nothing at all, negative coins, more gems than the 100
    // held and more coins than the 5000 held.
    for (auto [coins, gems] : {std::pair{0, 0}, std::pair{-10, 0}, std::pair{0, 5000}, std::pair{100000, 0}})
        warehouse->contributeTouched(coins, gems);
    driver.step(2);
    EXPECT_EQ(stage.received(pb::CmdTypeUnionRaiseFunds), 0u);
    warehouse->contributeTouched(200, 5);
    ASSERT_TRUE(awaitReply(driver, [&] { return warehouse->getCoinTotal() == 5200 && quiet(driver); }));
    EXPECT_EQ(warehouse->getGemTotal(), 105);
    // One payment of coins and gems adds two log entries, one for each kind, placed before the
    // older entry with the gems first.
    ASSERT_EQ(warehouse->getLog().size(), 3u);
    EXPECT_EQ(warehouse->getLog()[0]->itemId, CCBPopupUnionWarehouse::kGem);
    EXPECT_EQ(warehouse->getLog()[1]->itemId, CCBPopupUnionWarehouse::kCoin);

    // The founder leads the union: two of the five potions in the bag's first slot go to a member.
    ASSERT_EQ(warehouse->getItemButtons().size(), 16u);
    CCBItemButton* potions = warehouse->getItemButtons()[0].get();
    ASSERT_NE(potions->getItem(), nullptr);
    EXPECT_EQ(potions->getItem()->count, 5);
    EXPECT_TRUE(warehouse->getItemButtons()[15]->isLocked());
    // Selecting an item comes before giving, since the amount asked for next applies to the
    // selection.
    tapNode(driver, potions->getButton());
    ASSERT_EQ(warehouse->getSelection().size(), 1u);
    tapNode(driver, warehouse->getGiveButton());
    CCBPopupInputNumber* count = nullptr;
    ASSERT_TRUE(awaitReply(driver, [&] { return (count = picks::under<CCBPopupInputNumber>(warehouse)) != nullptr; }));
    driver.step(5);
    typeInto(driver, count->getTextBox(), "2");
    // Takes a button found under the number popup by its type alone, so another button added to
    // that popup could change which one is tapped.
    tapNode(driver, picks::under<engine::Button>(count));
    CCBPopupUnionMember* picker = nullptr;
    // The member picker is searched for from the running scene, whereas the number popup was found
    // under the warehouse.
    ASSERT_TRUE(
        awaitReply(driver, [&] { return (picker = picks::under<CCBPopupUnionMember>(driver.runningScene())); }));
    driver.step(5);
    // Guards the index 1 used next: the gift goes to the second member shown.
    ASSERT_GE(picker->getHeads().size(), 2u);
    tapNode(driver, picker->getHeads()[1]->getButton());
    tapNode(driver, picker->getConfirmButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeUnionBagUse) == 1 && quiet(driver); }));
    // The command's arrival does not yet mean the bag has been updated. The buttons are read
    // afresh until the first slot shows 5 - 2 = 3; the earlier potions pointer should not be used
    // here, as the buttons may have been rebuilt.
    ASSERT_TRUE(awaitReply(driver, [&] {
        const auto& buttons = warehouse->getItemButtons();
        return !buttons.empty() && buttons[0]->getItem() && buttons[0]->getItem()->count == 3;
    }));
    const auto gifts = sent<pb::PbUseUnionItem>(stage, pb::CmdTypeUnionBagUse);
    // One selected item gives one amount, the 2 that was typed.
    ASSERT_EQ(gifts.at(0).num_size(), 1);
    EXPECT_EQ(gifts[0].num(0), 2);
    EXPECT_EQ(picks::under<CCBPopupUnionMember>(driver.runningScene()), nullptr);
    back(driver, "warehouseBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The check-in: his own seat, then a guest hired for gems.
    openBuilding(driver, kBellKeeper);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* c = open<CCBPopupUnionCheckIn>(driver);
        return c && c->getCheckData() && quiet(driver);
    }));
    CCBPopupUnionCheckIn* checkIn = open<CCBPopupUnionCheckIn>(driver);
    EXPECT_FALSE(checkIn->isDone());
    EXPECT_EQ(checkIn->getSeatButton(2)->getCurrentTitle(), "Check in");
    tapNode(driver, checkIn->getSeatButton(2));
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn->isDone() && quiet(driver); }));
    EXPECT_EQ(checkIn->getSeatButton(3)->getCurrentTitle(), "Hire");
    // Two seats were taken before his own check-in; the hired guest then makes four.
    EXPECT_EQ(checkIn->getCountLabel()->getString(), "Seats taken: 3/5");
    tapNode(driver, checkIn->getSeatButton(3));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn->getPlayerCount() == 4 && quiet(driver); }));
    const auto checkIns = sent<pb::ObjData>(stage, pb::CmdTypeUnionCheckinDo);
    // Both ways of filling a seat send the same command; the flag tells them apart, false for his
    // own seat and true for the hired guest at index 3.
    ASSERT_EQ(checkIns.size(), 2u);
    EXPECT_FALSE(checkIns[0].flag());
    EXPECT_EQ(checkIns[1].index(), 3);
    EXPECT_TRUE(checkIns[1].flag());
    driver.step(6 * kFps);  // the check-in's toasts have risen away
    ASSERT_TRUE(entryscreens::shoot(driver, "union-checkin.png"));
    back(driver, "checkInBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The training house: the first door's rooms, an empty one taken through the team choice, then left.
    openBuilding(driver, kDrillMaster);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupUnionTrainingHouse>(driver) && stage.received(pb::CmdTypeTrainingRoomType) == 1 &&
               quiet(driver);
    }));
    CCBPopupUnionTrainingHouse* house = open<CCBPopupUnionTrainingHouse>(driver);
    EXPECT_TRUE(house->isShowingDoors());
    EXPECT_FALSE(house->getDoorButton(3)->isEnabled()) << "a door without rooms";
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-training-doors.png"));
    tapNode(driver, house->getDoorButton(1));
    ASSERT_TRUE(awaitReply(driver, [&] { return house->getRooms(1) && !house->isShowingDoors() && quiet(driver); }));
    ASSERT_EQ(house->getRoomViews().size(), 4u);
    EXPECT_EQ(house->getChallengeCount(), 5);
    // A challenge bought elsewhere (a paid refresh of its kind) counts on the open house at once; no control of the
    // house buys one, so the town is handed the reply as the connection would hand it.
    {
        pb::PbRefreshRet bought;
        bought.set_system(REFRESH_TRAINING_ROOM_CHALLENGES);
        auto result = std::make_unique<pb::Result>();
        result->set_cmd(pb::CmdTypeRefreshUse);
        result->set_code(pb::CODE_SUCCESS);
        result->set_obj(protocol::serializePartial(bought));
        // The action has no request behind it and only carries the result. The result is moved in,
        // so the local pointer is empty after the next line.
        NetworkAction action(nullptr);
        action.setResult(std::move(result));
        auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
        ASSERT_NE(town, nullptr);
        // A direct call with no driver step after it, so the count going from 5 to 6 and its label
        // must both change within the call itself.
        town->actionDidExecute(&action);
        EXPECT_EQ(house->getChallengeCount(), 6);
        EXPECT_EQ(house->getChallengeLabel()->getString(), "Challenges left: 6") << "the count's label follows";
    }
    driver.step(20);
    // Index 2 is used for the view and for the room data alike; this third room has id 103, which
    // the challenge sent must name.
    tapNode(driver, house->getRoomViews()[2]->getButton());
    ASSERT_TRUE(driver.awaitNode("fightBtn", 3 * kFps)) << townjourney::describeScreen(driver);
    EXPECT_EQ(open<CCBPopupUnionTrainingHouse>(driver), house) << "the team choice leaves the house open";
    driver.step(15);
    ASSERT_TRUE(driver.tap("fightBtn"));
    // Progress is read from the player's status: 1 while he holds a room, 0 once he has left it.
    ASSERT_TRUE(
        awaitReply(driver, [&] { return UserData::instance()->status().trainingRoomStatus == 1 && quiet(driver); }))
        << townjourney::describeScreen(driver) << " status " << UserData::instance()->status().trainingRoomStatus;
    const auto challenges = sent<pb::PbTrainingRoomPvp>(stage, pb::CmdTypeTrainingRoomPvp);
    ASSERT_EQ(challenges.size(), 1u);
    EXPECT_EQ(challenges[0].trainingroomid(), 103);
    EXPECT_TRUE(house->getRooms(1)->at(2)->isSelfRoom());
    EXPECT_TRUE(house->getRewardButton()->isEnabled());
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-training-rooms.png"));
    // Tapping the reward button and confirming gives the room up, after which it must have no
    // occupant.
    tapNode(driver, house->getRewardButton());
    answerYes(driver);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return UserData::instance()->status().trainingRoomStatus == 0 && quiet(driver); }));
    EXPECT_EQ(house->getRooms(1)->at(2)->occupant, nullptr);
    // The same back button works in two stages. This tap only goes from the rooms to the doors, so
    // it is awaited through isShowingDoors; the later one leaves the house and can go through
    // back.
    ASSERT_TRUE(driver.tap("trainingBack"));
    ASSERT_TRUE(awaitReply(driver, [&] { return house->isShowingDoors(); }));
    driver.step(20);
    back(driver, "trainingBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The worship tower: the first storey built.
    openBuilding(driver, kTowerWarden);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupUnionWorshipTower>(driver) && stage.received(pb::CmdTypeUnionSacificeShow) == 1 &&
               quiet(driver);
    }));
    CCBPopupUnionWorshipTower* tower = open<CCBPopupUnionWorshipTower>(driver);
    // Before building, storey 1 is the next to raise and storey 2 lies above it.
    EXPECT_EQ(tower->getRoomStatus(1), CCBPopupUnionWorshipTower::ROOM_NEXT);
    EXPECT_EQ(tower->getRoomStatus(2), CCBPopupUnionWorshipTower::ROOM_ABOVE);
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "union-tower.png"));
    // Starts the upgrade directly on the tower's view: rowOfLevel turns level 1 into its table
    // row, and the view is the cell's child under kTowerTag. That row must have a cell at this
    // moment.
    tower->upgradeWorshipTower(dynamic_cast<CCBTower*>(tower->getTable()
                                                           ->cellAtIndex(static_cast<unsigned>(tower->rowOfLevel(1)))
                                                           ->getChildByTag(CCBPopupUnionWorshipTower::kTowerTag)));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return tower->getCurrentLevel() == 1 && quiet(driver); }));
    EXPECT_EQ(UserData::instance()->status().honor, 100);
    EXPECT_EQ(tower->getRoomStatus(1), CCBPopupUnionWorshipTower::ROOM_CURRENT);
    // With storey 1 current, storey 2 would be next, but the player's own level now holds it back,
    // so its state goes from ROOM_ABOVE to ROOM_PLAYER_LOCKED and not to ROOM_NEXT.
    EXPECT_EQ(tower->getRoomStatus(2), CCBPopupUnionWorshipTower::ROOM_PLAYER_LOCKED) << "the player is level 1";
    back(driver, "towerBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return quiet(driver) && !picks::hud(driver)->getIsHidingAll(); }));
    townjourney::endSession();
}

}  // namespace
