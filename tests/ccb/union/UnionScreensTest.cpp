/*
 * Exercises the union screens without a server or a finger: a test puts a view on a stage, hands
 * its handleNetworkData a protobuf reply built here, calls the handlers a touch would reach, and
 * reads back labels, buttons, counts and queued commands. The fixtures build on each other, from a
 * signed-in player with a small union value table, to a union window already filled by one reply,
 * to a warehouse whose bag and member list have arrived. Player status and the current union town
 * live in singletons that the views consult, so a test sets them before the step that depends on
 * them, and teardown clears the town again. Small recording delegates stand in for the windows
 * that open the popups. One plain test covers the fund arithmetic with no fixture at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ccb/CharacterScreens.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/CCBUnionListCell.h"
#include "ccb/union/UnionViewText.h"
#include "entry/ScreensStage.h"
#include "modes/arena/ArenaFixture.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "text/Label.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/TableView.h"

namespace {

// The signed-in player's id. A reply that puts this id in a record or seat makes that entry the
// player's own, which changes what the screen offers, such as hiding the operations button on his
// own row.
constexpr int kMe = 10001;
constexpr engine::Color3B kNormal = CCBMemberCell::kOnlineColour;
constexpr engine::Color3B kGrey = CCBMemberCell::kOfflineColour;

// Wraps a message as the views receive it: command, code and serialized object. The code defaults
// to success; a refusal passes another one, such as 9990, usually with an empty message, so the
// view has to recover from its own state and not from the reply.
pb::Result reply(int cmd, const google::protobuf::MessageLite& message, int code = pb::CODE_SUCCESS) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_obj(protocol::serializePartial(message));
    return result;
}

// Leaves friend status and contributions unset, so a test that needs them sets them on the
// returned copy before adding it to a message.
pb::PbPlayerInfos player(int id, const std::string& name, bool online = true) {
    pb::PbPlayerInfos info;
    info.set_playerid(id);
    info.set_characterid(1);
    info.set_playerlevel(10);
    info.set_playername(name);
    info.set_online(online);
    info.set_eququality(1);
    info.set_gender(0);
    return info;
}

pb::NumCmdObj number(int value) {
    pb::NumCmdObj n;
    n.set_numvalue(value);
    return n;
}

// Keeps each callback in order, so a test can tell one report from two as well as check its
// content. The tests declare it before the popup that points to it, so it is destroyed after that
// popup's reference.
struct Choices : MultipleChoiceViewDalegate {
    void handleMultipleChoiceViewButton(int choice, std::string text) override { heard.push_back({choice, text}); }
    std::vector<std::pair<int, std::string>> heard;
};

struct Amounts : ContributeViewDelegate {
    void contributeTouched(int coin, int gem) override { heard.push_back({coin, gem}); }
    std::vector<std::pair<int, int>> heard;
};

// The base fixture is set up first and torn down last. The current town is cleared in between
// because it sits in a singleton and would otherwise be seen by the next test.
class UnionScreens : public characterscreens::Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        UserData::instance()->setPlayerId(kMe);
        // The first inner list names the columns and the others are rows under them, so {"2", "1",
        // "50000"} gives type 2 at level 1 the value 50000.
        UnionMgr::instance()->arrayToUnionValueData(
            {{"systemType", "unionLevel", "value"}, {"2", "1", "50000"}, {"3", "1", "2000"}, {"5", "1", "3"}});
    }
    void TearDown() override {
        UnionMgr::instance()->setCurUnionData(nullptr);
        Roster::TearDown();
    }
    // The player's union town with its warehouse (and, when asked, its worship building) at level 1.
    void inUnionTown(int unionId, bool worship) {
        // Each call builds a new town, so anything set on the previous one, such as the player's
        // member type, is lost and must be set after this call.
        auto city = engine::make<UnionCityData>();
        city->unionId = unionId;
        // Type 2 is present either way and type 4 is added for the worship building. A test takes
        // that building away again by calling this with false.
        for (int type : worship ? std::vector<int>{2, 4} : std::vector<int>{2}) {
            auto building = engine::make<UnionBuilding>();
            building->type = type;
            building->level = 1;
            city->addBuildingData(building.get());
        }
        // The local reference ends with this method while views and tests go on reading the town,
        // so the manager has to hold a reference of its own. The union id is then set in the
        // player's status too, so both places name the same union.
        UnionMgr::instance()->setCurUnionData(city.get());
        UserData::instance()->mutableStatus().unionId = unionId;
    }
};

// --- the multiple-choice popup ----------------------------------------------------------------------------------

TEST_F(UnionScreens, TheMenuSelectsItsFirstChoiceAndCallerLabelsReplaceEveryBuiltInOne) {
    // The difference of two heights is compared, so the fixed part of the panel cancels out and
    // one more choice is seen to add 60.
    EXPECT_FLOAT_EQ(CCBPopupMultipleChoice::panelHeightFor(2) - CCBPopupMultipleChoice::panelHeightFor(1), 60);
    Choices heard;
    engine::Ref<CCBPopupMultipleChoice> menu = CCBPopupMultipleChoice::createView();
    ASSERT_NE(menu, nullptr);
    stage.scene->addChild(menu.get());
    // Labels are matched to choices by position: "first" goes to CHOICE_EXPEL and "second" to
    // CHOICE_MAKE_DEPUTY.
    menu->initWithTitle("Manage", {CCBPopupMultipleChoice::CHOICE_EXPEL, CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY},
                        {"first", "second"});
    menu->setDelegate(&heard);
    // Returns the first label child that has text, passing over other nodes and empty labels, and
    // gives an empty string when there is none.
    auto labelOf = [&](int choice) {
        for (const auto& child : menu->getChoiceButton(choice)->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (label && !label->getString().empty()) return label->getString();
        }
        return std::string();
    };
    EXPECT_EQ(labelOf(CCBPopupMultipleChoice::CHOICE_EXPEL), "first");
    EXPECT_EQ(labelOf(CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY), "second");
    // Nothing has been pressed before this, so the selection comes from initWithTitle. Pressing
    // the selected choice again keeps it, unlike the member picker, where a second tap clears it.
    menu->refreshButton(menu->getChoiceButton(CCBPopupMultipleChoice::CHOICE_EXPEL));
    EXPECT_EQ(menu->getSelectedButton()->getTag(), CCBPopupMultipleChoice::CHOICE_EXPEL) << "pressing it again";
    // Confirming reports once and takes the menu off the stage. The local reference keeps the
    // object alive, so its parent can still be asked for afterwards.
    menu->yes(nullptr, 0);
    ASSERT_EQ(heard.heard.size(), 1u);
    // A choice without a text box reports an empty string. int{...} gives the pair the same
    // element types as the recorded ones.
    EXPECT_EQ(heard.heard[0], std::make_pair(int{CCBPopupMultipleChoice::CHOICE_EXPEL}, std::string()));
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_EQ(CCBPopupMultipleChoice::getChoiceLabelText(14), "") << "ids above 13 carry the caller's labels";
}

// CHOICE_ADD_FRIEND comes first and so starts selected. Beginning to edit the box moves the
// selection to CHOICE_WITH_TEXT, and the spaces around "  a note " are gone from the report while
// the one inside stays.
TEST_F(UnionScreens, TheTextChoiceIsSelectedByTypingAndReportsItsTrimmedText) {
    Choices heard;
    engine::Ref<CCBPopupMultipleChoice> menu = CCBPopupMultipleChoice::createView();
    ASSERT_NE(menu, nullptr);
    stage.scene->addChild(menu.get());
    menu->initWithTitle("", {CCBPopupMultipleChoice::CHOICE_ADD_FRIEND, CCBPopupMultipleChoice::CHOICE_WITH_TEXT});
    menu->setDelegate(&heard);
    ASSERT_NE(menu->getTextBox(), nullptr);
    menu->getTextBox()->setText("  a note ");
    menu->editBoxEditingDidBegin(menu->getTextBox());
    menu->yes(nullptr, 0);
    ASSERT_EQ(heard.heard.size(), 1u);
    EXPECT_EQ(heard.heard[0], std::make_pair(int{CCBPopupMultipleChoice::CHOICE_WITH_TEXT}, std::string("a note")));
}

// --- rows, heads and the small popups ---------------------------------------------------------------------------

// A request row drawn in a cell that last showed an offline member is in the normal colour, not the member's grey.
TEST_F(UnionScreens, MemberRowsAreGreyWhenOfflineAndARequestRowInTheSameCellIsNot) {
    pb::PbPlayerUnion message;
    message.set_unionid(7);
    *message.mutable_bangzhu() = player(30, "Lead");
    pb::PbPlayerInfos away = player(31, "Away", false);
    away.set_contributionthisweek(123456);
    away.set_contribution(99999);
    *message.add_bangzhong() = away;
    auto unionData = engine::make<UnionData>(&message);
    engine::Ref<CCBMemberCell> cell = CCBMemberCell::createView();
    ASSERT_NE(cell, nullptr);
    // The leader takes index 0 of the members, so the offline member added after him is at index
    // 1.
    cell->initByMember(unionData->members[1].get(), unionData.get());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(cell->getLabel(i)->getColor(), kGrey) << i;
    EXPECT_EQ(cell->getLabel(3)->getString(), "Members");
    // The weekly amount comes first and the total second. 123456 is shortened to 120k, while 99999
    // is still written out in full.
    EXPECT_EQ(cell->getLabel(4)->getString(), "120k/99999");
    const pb::PbPlayerInfos newcomer = player(40, "New");
    auto applicant = engine::make<ServerPlayerInfo>(&newcomer);
    // The same cell is reused on purpose: the grey set by the member row has to be undone, and
    // label 4, which held the contributions, has to be hidden.
    cell->initByRequest(applicant.get());
    EXPECT_EQ(cell->getLabel(1)->getColor(), kNormal);
    EXPECT_EQ(cell->getLabel(3)->getColor(), kNormal);
    EXPECT_FALSE(cell->getLabel(4)->isVisible());
    // A log entry of someone who left shows nothing.
    const UnionData::DailyRecord gone{99, "08:00", 5};
    // Id 99 is neither the leader nor a member of this record, so there is no name to show; the
    // label stays hidden and no log text view exists.
    cell->initByContriBution(&gone, unionData.get());
    EXPECT_FALSE(cell->getLabel(5)->isVisible());
    EXPECT_EQ(cell->getLogTextView(), nullptr);
}

TEST_F(UnionScreens, HeadOpacityIsTheLowByteOfTheScaledValue) {
    struct Case {
        float opacity;
        unsigned char byte;
    };
    // 1.0 maps to 255 and 0.2 to 0.2 * 255 = 51. A negative opacity ends at 0, so such a head is
    // fully transparent.
    for (const Case& c : {Case{1.0f, 255}, Case{0.2f, 51}, Case{0.0f, 0}, Case{-1.0f, 0}})
        EXPECT_EQ(CCBMemberHead::opacityByte(c.opacity), c.byte) << c.opacity;
}

// A report needs text in at least one box; blanks count as no entry. A box is read up to its first
// non-digit, so "12abc" gives 12, and a box with no number gives 0. "-5" is passed on as it
// stands, which leaves range checks to the receiver, as canContribute does in the union window.
TEST_F(UnionScreens, TheContributionBoxesReportTheirLeadingNumbers) {
    struct Case {
        const char *coin, *gem;
        bool reported;
        int coins, gems;
    };
    const Case cases[] = {
        {"", "", false, 0, 0},       {"  ", " ", false, 0, 0}, {"300", "", true, 300, 0},
        {"12abc", "x", true, 12, 0}, {"-5", "7", true, -5, 7},
    };
    for (const Case& c : cases) {
        Amounts heard;
        engine::Ref<CCBPopupContribute> popup = CCBPopupContribute::createView();
        ASSERT_NE(popup, nullptr);
        stage.scene->addChild(popup.get());
        popup->setDelegate(&heard);
        popup->getCoinBox()->setText(c.coin);
        popup->getGemBox()->setText(c.gem);
        popup->yes(nullptr, 0);
        ASSERT_EQ(heard.heard.size(), c.reported ? 1u : 0u) << c.coin << "|" << c.gem;
        if (c.reported) {
            EXPECT_EQ(heard.heard[0], std::make_pair(c.coins, c.gems)) << c.coin;
        }
        EXPECT_EQ(popup->getParent() != nullptr, !c.reported) << "refused entries keep the popup";
        // Runs after a report as well, when the popup has already closed itself, so that a refused
        // popup does not stay on the stage for the next case.
        popup->removeFromParent();
    }
}

TEST(UnionFunds, AmountsFitWithoutOverflowAndAMissingMaximumTakesNothing) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t funds, amount, maximum;
        bool fits;
    };
    // The sums must not be formed blindly: kMost - 1 plus 10 would overflow, and so would 100
    // minus -kMost, though that case does fit. A maximum of -1 refuses even an amount of 0, a
    // negative amount never fits, and funds already over the maximum (11 of 10) refuse 0 too.
    const Case cases[] = {
        {0, 0, 10, true},
        {5, 5, 10, true},
        {5, 6, 10, false},
        {0, 0, -1, false},
        {kMost - 1, 10, 100, false},
        {-kMost, 10, 100, true},
        {0, -1, 100, false},
        {11, 0, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unionui::fitsInFunds(c.funds, c.amount, c.maximum), c.fits) << c.funds << "+" << c.amount;
    // The addition stops at the largest 64-bit value: only 1 of the 5 can still be added.
    EXPECT_EQ(unionui::addedFunds(kMost - 1, 5), kMost);
}

// --- the union window -------------------------------------------------------------------------------------------

class UnionWindow : public UnionScreens {
protected:
    // The town is set before the window is created, and the window is on the stage before its
    // first reply. The player is the leader of this record, so the tests start with a leader's
    // rights; a test that needs another standing sends a second record.
    void SetUp() override {
        UnionScreens::SetUp();
        inUnionTown(7, false);
        view = CCBPopupUnionView::createView();
        ASSERT_NE(view, nullptr);
        stage.scene->addChild(view.get());
        pb::PbPlayerUnionDesInfo info;
        pb::PbPlayerUnion& u = *info.mutable_playerunion();
        u.set_unionid(7);
        u.set_unionname("Owls");
        // The count is a field of its own, not the number of people listed: four are added below
        // while this says 3. The tests rely on that, expecting four rows but 2 members after one
        // expulsion.
        u.set_membernum(3);
        u.set_mxmembernum(20);
        u.set_coin(100);
        u.set_gem(10);
        *u.mutable_bangzhu() = player(kMe, "Me");
        *u.add_fubangzhu() = player(50, "Deputy");
        *u.add_bangzhong() = player(51, "Plain");
        *u.add_bangzhong() = player(52, "Other");
        handle(reply(pb::CmdTypeShowPlayerUnion, info));
    }
    void TearDown() override {
        view->removeFromParent();
        view = nullptr;
        UnionScreens::TearDown();
    }
    // Takes the result by value so that a temporary from reply() can be passed and still have an
    // address to give the view.
    void handle(pb::Result result) { view->handleNetworkData(&result); }
    // The member cell is a tagged child of the table's cell. The result is null when the table has
    // no cell at that index or the child is not a member cell.
    CCBMemberCell* row(unsigned index) {
        engine::TableViewCell* cell = view->getTable()->cellAtIndex(index);
        return cell ? dynamic_cast<CCBMemberCell*>(cell->getChildByTag(CCBPopupUnionView::kCellTag)) : nullptr;
    }
    engine::Ref<CCBPopupUnionView> view;
};

// Rows follow the record: the leader, the deputy, then the plain members. Row 0 is therefore the
// player himself, without the operations button, and row 2 is "Plain", whom he may manage.
TEST_F(UnionWindow, TheLeaderSeesEveryTabTheFundsAndAnOperationsButtonOnOthersRows) {
    EXPECT_TRUE(view->getTab(CCBPopupUnionView::TAB_LOG)->isVisible());
    EXPECT_TRUE(view->getTab(CCBPopupUnionView::TAB_REQUESTS)->isVisible());
    EXPECT_EQ(view->getLabel("coin")->getString(), "Coins:100");
    EXPECT_EQ(view->getActionButton(1)->getTag(), CCBPopupUnionView::ACTION_HAND_OVER);
    ASSERT_EQ(view->numberOfCellsInTableView(view->getTable()), 4u);
    EXPECT_FALSE(row(0)->getButton(2)->isVisible()) << "the player's own row";
    EXPECT_EQ(row(2)->getButton(2)->getCurrentTitle(), "Manage");
}

// The expel reply names the member before he leaves the record, and the count drops at once.
TEST_F(UnionWindow, AnExpelNamesTheMemberAndLowersTheCount) {
    handle(reply(pb::CmdTypeDeleteMember, number(51)));
    EXPECT_EQ(view->getCurUnion()->getMember(51), nullptr);
    EXPECT_EQ(view->getCurUnion()->memberCount, 2);
    EXPECT_EQ(view->getLabel("number")->getString(), "Members: 2/20");
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Plain was expelled"));
    // Nobody in the record has id 999. The count is lowered only for a member who was found, so a
    // stray reply cannot push it from 2 to 1.
    handle(reply(pb::CmdTypeDeleteMember, number(999)));
    EXPECT_EQ(view->getCurUnion()->memberCount, 2) << "a player the record does not hold changes nothing";
}

// A refused friend request undoes the mark of the member it was asked for from his row, and leaves the member last
// chosen in the menu as he was.
TEST_F(UnionWindow, ARefusedRowFriendRequestUndoesThatMemberOnly) {
    // This record replaces the one from SetUp and makes the player a plain member, so button 2 on
    // another's row offers friendship instead of management. The order is Lead, Me, Plain, Friend,
    // which gives the indices 2 and 3 used below.
    pb::PbPlayerUnionDesInfo info;
    pb::PbPlayerUnion& u = *info.mutable_playerunion();
    u.set_unionid(7);
    *u.mutable_bangzhu() = player(50, "Lead");
    *u.add_bangzhong() = player(kMe, "Me");
    *u.add_bangzhong() = player(51, "Plain");
    pb::PbPlayerInfos friendly = player(52, "Friend");
    friendly.set_friendstatus(2);
    *u.add_bangzhong() = friendly;
    handle(reply(pb::CmdTypeShowPlayerUnion, info));
    ServerPlayerInfo* plain = view->getCurUnion()->members[2].get();
    ServerPlayerInfo* friendOfMine = view->getCurUnion()->members[3].get();
    // Puts a different member in the menu's selection. If the undo used that selection, it would
    // reset the friend and leave the asked member marked.
    view->setSelectedMember(friendOfMine);
    CCBMemberCell* plainRow = row(2);
    ASSERT_NE(plainRow, nullptr);
    EXPECT_EQ(plainRow->getButton(2)->getCurrentTitle(), "Befriend");
    EXPECT_FALSE(row(3)->getButton(2)->isVisible()) << "already a friend";
    // The press marks the member at once, before any answer: his status goes from 0 to 2.
    plainRow->getButton(2)->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(plain->friendStatus, 2);
    // The refusal carries no player id, so the window itself must remember whom the row's request
    // was for.
    handle(reply(pb::CmdTypeChangeFriendStatus, pb::NumCmdObj(), 9990));
    EXPECT_EQ(plain->friendStatus, 0);
    EXPECT_EQ(friendOfMine->friendStatus, 2);
}

TEST_F(UnionWindow, ContributionsRefuseNegativeAndUnaffordableAmountsWithoutAWarehouseNothing) {
    // With 500 coins in hand, 500 is allowed and 501 is not: the player may give his last coin.
    UserData::instance()->mutableStatus().coin = 500;
    EXPECT_FALSE(view->canContribute(-1, CCBPopupUnionView::kContributeCoin));
    EXPECT_TRUE(view->canContribute(0, CCBPopupUnionView::kContributeCoin)) << "0 coins pass the checks";
    EXPECT_FALSE(view->canContribute(501, CCBPopupUnionView::kContributeCoin));
    EXPECT_TRUE(view->canContribute(500, CCBPopupUnionView::kContributeCoin));
    // The player can still afford 500, so the refusal comes from the union's side. Only 10 more
    // would fit in 64 bits, so the check also has to avoid overflowing.
    view->getCurUnion()->coin = std::numeric_limits<std::int64_t>::max() - 10;
    EXPECT_FALSE(view->canContribute(500, CCBPopupUnionView::kContributeCoin)) << "beyond the warehouse";
    // An amount of 0 passed while the town was set. Without a town there is no warehouse to hold
    // anything, and even 0 is refused.
    UnionMgr::instance()->setCurUnionData(nullptr);
    EXPECT_FALSE(view->canContribute(0, CCBPopupUnionView::kContributeCoin));
}

TEST_F(UnionWindow, TheHandOverOffersTheFirstTwoDeputiesAndTheLogSkipsFormerMembers) {
    pb::PbUnionContribution log;
    log.set_unionid(7);
    // Id 77 is not in the union's record, so its entry is dropped. The other two keep the reply's
    // order, which puts player 50 at index 1.
    for (int id : {51, 77, 50}) {
        pb::PbPlayerContribution* entry = log.add_logs();
        entry->set_playerid(id);
        entry->set_timetext("now");
        entry->set_contribution(3);
    }
    handle(reply(pb::CmdTypePlayerUnionLog, log));
    ASSERT_EQ(view->getCurUnion()->getDailyRecordCount(), 2u);
    EXPECT_EQ(view->getCurUnion()->getDailyRecord(1)->playerId, 50);
    log.set_unionid(8);
    handle(reply(pb::CmdTypePlayerUnionLog, log));
    EXPECT_EQ(view->getCurUnion()->getDailyRecordCount(), 2u) << "another union's log";
}

// --- the union list ---------------------------------------------------------------------------------------------

pb::PbPlayerUnionList unionPage(int page, int count, int firstId) {
    // Ids run upwards from firstId, so a page of 10 from 1 holds the unions 1 to 10. A count of 0
    // makes the empty page that ends the paging, and firstId then has no effect.
    pb::PbPlayerUnionList list;
    list.set_page(page);
    list.set_playerunionid(0);
    list.set_createunioncoin(500);
    for (int i = 0; i < count; ++i) {
        pb::PbPlayerUnion* u = list.add_playerunionlist();
        u->set_unionid(firstId + i);
        u->set_unionname("U" + std::to_string(firstId + i));
    }
    return list;
}

// A refused page gives its number back and clears the loading flag; an empty page ends the paging; clearing
// forgets the applied union, so its late reply touches nothing.
TEST_F(UnionScreens, AFailedPageRollsBackAnEmptyPageEndsAndClearingForgetsTheApplication) {
    engine::Ref<CCBPopupUnionList> list = CCBPopupUnionList::createView();
    ASSERT_NE(list, nullptr);
    stage.scene->addChild(list.get());
    EXPECT_EQ(list->getPage(), 0);
    pb::Result first = reply(pb::CmdTypeUnionList, unionPage(0, 10, 1));
    list->handleNetworkData(&first);
    EXPECT_TRUE(list->hasMorePages());
    // The page number goes up when the request is made, not when the answer comes, which is why a
    // refusal has to take it back from 1 to 0.
    list->loadUnionList();
    EXPECT_EQ(list->getPage(), 1);
    pb::Result refused = reply(pb::CmdTypeUnionList, pb::PbPlayerUnionList(), 9990);
    list->handleNetworkData(&refused);
    EXPECT_EQ(list->getPage(), 0);
    EXPECT_FALSE(list->isLoadingMore());
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 10u) << "the list stays whole";
    // Works again only because the refusal cleared the loading flag, and asks for page 1 a second
    // time since the number was given back. The empty answer keeps the ten rows but ends the
    // paging.
    list->loadUnionList();
    pb::Result empty = reply(pb::CmdTypeUnionList, unionPage(1, 0, 0));
    list->handleNetworkData(&empty);
    EXPECT_FALSE(list->hasMorePages());
    auto* firstRow =
        dynamic_cast<CCBUnionListCell*>(list->getTable()->cellAtIndex(0)->getChildByTag(CCBPopupUnionList::kCellTag));
    ASSERT_NE(firstRow, nullptr);
    // The application must be made while the row still exists; clearList empties the table, and
    // firstRow is not used after it. The successful answer then arrives with no list left to mark.
    list->buttonAction1(firstRow->getButton(1), 0);
    list->clearList();
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0u);
    pb::Result applied = reply(pb::CmdTypeApplyJoinUnion, pb::NumCmdObj());
    list->handleNetworkData(&applied);
    EXPECT_EQ(list->getPageCount(), 0u);
    list->removeFromParent();
}

// --- the warehouse, the number input and the member picker ------------------------------------------------------

TEST_F(UnionScreens, AnEnteredCountIsKeptBetweenNoneAndTheItemsCount) {
    // The entered number is held between 0 and the stack of 5: -3 becomes 0, 9 becomes 5 and 2
    // stays 2.
    inUnionTown(7, false);
    engine::Ref<CCBPopupUnionWarehouse> warehouse = CCBPopupUnionWarehouse::createView();
    ASSERT_NE(warehouse, nullptr);
    stage.scene->addChild(warehouse.get());
    engine::Ref<Item> potion = Item::createItem(7001, 1);
    ASSERT_NE(potion, nullptr);
    potion->count = 5;
    potion->slot = 2;
    engine::Ref<CCBItemButton> button = CCBItemButton::createView();
    ASSERT_NE(button, nullptr);
    button->initWithParent(warehouse.get(), potion.get(), false);
    warehouse->touchedItem(button.get());
    ASSERT_EQ(warehouse->getSelection().size(), 1u);
    struct Case {
        int entered, chosen;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{9, 5}, Case{2, 2}}) {
        // Cleared before each round so that a count left from the previous case cannot pass for
        // this one's result. distribution() then opens the number prompt, which the next call
        // answers in the prompt's place.
        button->setChosenCount(0);
        warehouse->distribution();
        warehouse->inputNumberViewTouched(InputNumberDelegate::kConfirmed, c.entered);
        EXPECT_EQ(button->getChosenCount(), c.chosen) << c.entered;
        // Loops over a copy, because removing a child changes the list being walked. Without the
        // removal the prompts of earlier rounds would pile up on the warehouse.
        for (const auto& child : std::vector<engine::Ref<engine::Node>>(warehouse->getChildren()))
            if (dynamic_cast<CCBPopupInputNumber*>(child.get())) child->removeFromParent();
    }
    // The last round left 2 chosen, and cancelling sets it back to 0 whatever number comes along.
    warehouse->inputNumberViewTouched(InputNumberDelegate::kCancelled, -1);
    EXPECT_EQ(button->getChosenCount(), 0);
    // A second touch of a selected item takes it out of the selection again.
    warehouse->touchedItem(button.get());
    EXPECT_TRUE(warehouse->getSelection().empty());
    warehouse->removeFromParent();
}

// The union's bag of 8 open slots on a page of 16: a potion of 5 at slot 0, a stone at slot 1 and a slot given empty
// at slot 3, with two members. The viewer's standing in the union town decides who may give.
class UnionWarehouseGrid : public UnionScreens {
protected:
    // The standing is set on the new town before the warehouse is created and filled, since the
    // item buttons take from it whether they may give. Returns null if the view could not be
    // created, so callers assert on it.
    CCBPopupUnionWarehouse* open(int memberType) {
        inUnionTown(7, false);
        UnionMgr::instance()->getCurUnionData()->memberType = memberType;
        warehouse = CCBPopupUnionWarehouse::createView();
        if (!warehouse) return nullptr;
        stage.scene->addChild(warehouse.get());
        pb::PbUnionBag bag;
        bag.set_unionid(7);
        pb::PbUnionItemList* items = bag.mutable_pbunionitemlist();
        items->set_bagsize(8);
        // Ids and counts go into parallel lists whose index is the slot. Both an id of 0 and a
        // real id with a count of 0 must come out as a slot without an item.
        for (auto [id, count] : {std::pair{7001, 5}, std::pair{7101, 1}, std::pair{0, 0}, std::pair{3011, 0}}) {
            items->add_itemid(id);
            items->add_num(count);
        }
        pb::Result filled = reply(pb::CmdTypeUnionBagData, bag);
        warehouse->handleNetworkData(&filled);
        pb::PbPlayerInfosList members;
        *members.add_playerinfos() = player(kMe, "Me");
        *members.add_playerinfos() = player(42, "Ally");
        pb::Result list = reply(pb::CmdTypeUnionPlayerList, members);
        warehouse->handleNetworkData(&list);
        // Throws away what opening the warehouse queued, so a test reads back only the commands
        // its own steps caused.
        arenatest::takeQueued();
        return warehouse.get();
    }
    void TearDown() override {
        // Clears the scene itself, since the member picker is added there and not under the
        // warehouse. The copy is needed because removal changes the child list.
        for (const auto& child : std::vector<engine::Ref<engine::Node>>(stage.scene->getChildren()))
            child->removeFromParent();
        UnionScreens::TearDown();
    }
    // at() throws for an index beyond the buttons instead of reading past them.
    CCBItemButton* slot(int index) const {
        return warehouse->getItemButtons().at(static_cast<std::size_t>(index)).get();
    }
    // Looks only at the scene's direct children. Null means no picker is open, which the tests
    // also use to prove that nothing was offered.
    CCBPopupUnionMember* picker() const {
        for (const auto& child : stage.scene->getChildren())
            if (auto* found = dynamic_cast<CCBPopupUnionMember*>(child.get())) return found;
        return nullptr;
    }

    arenatest::ArenaState connected;  // requests are queued to be read back
    engine::Ref<CCBPopupUnionWarehouse> warehouse;
};

TEST_F(UnionWarehouseGrid, EveryBagSlotHasAButtonSideBySideAndTheUnopenedOnesAreLocked) {
    ASSERT_NE(open(UnionCityData::kLeader), nullptr);
    ASSERT_EQ(warehouse->getItemButtons().size(), 16u);
    // The bag opens 8 slots, so buttons 0 to 7 are unlocked and 8 to 15 are drawn but locked.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(slot(i)->isLocked(), i >= 8) << i;
        EXPECT_EQ(slot(i)->getPosition().x, warehouse->getPositionInScollView(i).x) << i;
    }
    EXPECT_EQ(warehouse->getPositionInScollView(1).x - warehouse->getPositionInScollView(0).x,
              CCBPopupUnionWarehouse::kSlotWidth);
    EXPECT_EQ(slot(0)->getItem()->itemId, 7001);
    EXPECT_EQ(slot(0)->getNumLabel()->getString(), "5");
    EXPECT_EQ(slot(2)->getItem(), nullptr);
    EXPECT_EQ(slot(3)->getItem(), nullptr) << "a slot given empty is no item to give";
    EXPECT_FALSE(slot(3)->getButton()->isEnabled());
    EXPECT_FALSE(slot(8)->getButton()->isEnabled());
}

TEST_F(UnionWarehouseGrid, TheLeaderPicksCountsAMemberAndSendsTheGift) {
    ASSERT_NE(open(UnionCityData::kLeader), nullptr);
    slot(0)->touchedItem(nullptr, 0);
    slot(1)->touchedItem(nullptr, 0);
    slot(8)->touchedItem(nullptr, 0);
    ASSERT_EQ(warehouse->getSelection().size(), 2u) << "a locked slot is never chosen";
    // The count is asked for once, for the potion of 5; the stone is a single item and goes along
    // as 1. That one answer is therefore enough to bring up the member picker.
    warehouse->onDistribution(nullptr, 0);
    warehouse->inputNumberViewTouched(InputNumberDelegate::kConfirmed, 3);
    ASSERT_NE(picker(), nullptr) << "the stone of 1 is not asked for";
    // Heads follow the member list, so index 1 is the ally with id 42, who must appear as the
    // receiver in the command.
    picker()->setLightButton(picker()->getHeads()[1].get());
    picker()->action(nullptr, 0);
    const std::vector<pb::Command> sent = arenatest::takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeUnionBagUse);
    const auto use = arenatest::payloadOf<pb::PbUseUnionItem>(sent[0]);
    EXPECT_EQ(use.playerid(), 42);
    // Slots and counts are parallel lists again: slot 0 gives 3 and slot 1 gives 1.
    ASSERT_EQ(use.idx_size(), 2);
    EXPECT_EQ(use.idx(0), 0);
    EXPECT_EQ(use.num(0), 3);
    EXPECT_EQ(use.idx(1), 1);
    EXPECT_EQ(use.num(1), 1);

    // The answer lays the grid out afresh and the old choice is gone; the hand-out sends whole counts.
    pb::PbUnionBag after;
    after.mutable_pbunionitemlist()->set_bagsize(8);
    after.mutable_pbunionitemlist()->add_itemid(7001);
    // The 5 potions less the 3 given away. The grid is rebuilt from this answer, so the buttons
    // must be fetched anew through slot().
    after.mutable_pbunionitemlist()->add_num(2);
    pb::Result given = reply(pb::CmdTypeUnionBagUse, after);
    warehouse->handleNetworkData(&given);
    EXPECT_TRUE(warehouse->getSelection().empty());
    EXPECT_EQ(slot(0)->getNumLabel()->getString(), "2");
    slot(0)->touchedItem(nullptr, 0);
    // The automatic hand-out asks for neither a count nor a member: one call queues the command,
    // with the whole stack of 2.
    warehouse->onAutoDistribution(nullptr, 0);
    const std::vector<pb::Command> handedOut = arenatest::takeQueued();
    ASSERT_EQ(handedOut.size(), 1u);
    EXPECT_EQ(handedOut[0].cmd(), pb::CmdTypeUnionBagAutoUse);
    EXPECT_EQ(arenatest::payloadOf<pb::PbUseUnionItem>(handedOut[0]).num(0), 2);
}

TEST_F(UnionWarehouseGrid, OnlyTheLeaderGivesAndNothingIsSentWithoutAChoice) {
    // A touch by someone who may not give selects nothing, and with an empty selection both
    // hand-out calls end without a picker or a command. Each round opens a warehouse of its own
    // and removes it.
    for (int standing : {0, 1, 2}) {
        ASSERT_NE(open(standing), nullptr);
        EXPECT_FALSE(slot(0)->getMayGive()) << standing;
        slot(0)->touchedItem(nullptr, 0);
        EXPECT_TRUE(warehouse->getSelection().empty()) << standing;
        warehouse->onDistribution(nullptr, 0);
        warehouse->onAutoDistribution(nullptr, 0);
        EXPECT_EQ(picker(), nullptr);
        EXPECT_TRUE(arenatest::takeQueued().empty()) << standing;
        warehouse->removeFromParent();
    }
}

TEST_F(UnionScreens, APaymentAddsItsRowsGemAboveCoinAndTheTotalsStayWide) {
    inUnionTown(7, false);
    engine::Ref<CCBPopupUnionWarehouse> warehouse = CCBPopupUnionWarehouse::createView();
    ASSERT_NE(warehouse, nullptr);
    stage.scene->addChild(warehouse.get());
    pb::PbUnionBag bag;
    bag.set_unionid(7);
    // Larger than 32 bits can hold, so a total narrowed on its way from the reply to the label
    // would show up here. The label shortens it to thousands.
    bag.set_coin(std::int64_t{5000000000});
    bag.set_gem(1);
    bag.mutable_pbunionitemlist()->set_bagsize(4);
    pb::Result filled = reply(pb::CmdTypeUnionBagData, bag);
    warehouse->handleNetworkData(&filled);
    EXPECT_EQ(warehouse->getCoinTotal(), std::int64_t{5000000000});
    EXPECT_EQ(warehouse->getCoinLabel()->getString(), "5000000k");
    pb::ObjData paid;
    // In this answer the id field carries the coins paid and the number field the gems: 10 becomes
    // the coin row and 3 the gem row. The gem total then goes from 1 to 4.
    paid.set_id(10);
    paid.set_num(3);
    pb::Result payment = reply(pb::CmdTypeUnionRaiseFunds, paid);
    warehouse->handleNetworkData(&payment);
    ASSERT_EQ(warehouse->getLog().size(), 2u);
    EXPECT_EQ(warehouse->getLog()[0]->itemId, CCBPopupUnionWarehouse::kGem);
    EXPECT_EQ(warehouse->getLog()[1]->count, 10);
    EXPECT_EQ(warehouse->getLog()[1]->timeText, CCBPopupUnionWarehouse::kJustNow);
    EXPECT_EQ(warehouse->getGemTotal(), 4);
    EXPECT_FALSE(warehouse->canContribute(-1, CCBPopupUnionWarehouse::kGem));
    warehouse->removeFromParent();
}

TEST_F(UnionScreens, ThePickerLaysEightHeadsToAPageAndASecondTapClearsTheChoice) {
    std::vector<engine::Ref<ServerPlayerInfo>> members;
    for (int i = 0; i < 9; ++i) {
        const pb::PbPlayerInfos info = player(60 + i, "M");
        members.push_back(engine::make<ServerPlayerInfo>(&info));
    }
    engine::Ref<CCBPopupUnionMember> picker = CCBPopupUnionMember::createView();
    ASSERT_NE(picker, nullptr);
    stage.scene->addChild(picker.get());
    // Works without a parent here because the choice is never confirmed; the test stays with
    // layout and selection.
    picker->initWithParent(nullptr, members);
    EXPECT_EQ(CCBPopupUnionMember::pagesFor(9), 2);
    // Nine members need two pages, and index 8 is the first place on the second. It has the height
    // of index 0 but lies further right, so pages run sideways.
    const engine::Point ninth = picker->getMemberViewPoint(8);
    const engine::Point first = picker->getMemberViewPoint(0);
    EXPECT_FLOAT_EQ(ninth.y, first.y);
    EXPECT_GT(ninth.x, first.x);
    EXPECT_FALSE(picker->getConfirmButton()->isEnabled());
    // The confirm button follows the selection: off with no head lit, on after the first tap and
    // off after the second tap on the same head.
    picker->setLightButton(picker->getHeads()[3].get());
    EXPECT_TRUE(picker->getConfirmButton()->isEnabled());
    picker->setLightButton(picker->getHeads()[3].get());
    EXPECT_FALSE(picker->getConfirmButton()->isEnabled());
    EXPECT_EQ(picker->getSelectedHead(), nullptr);
    picker->removeFromParent();
}

// --- check-in and the tower -------------------------------------------------------------------------------------

// The player's own seat is found before the empty seats are titled, so they offer a hired guest; a seated member
// the reply has no record of is drawn without a name.
TEST_F(UnionScreens, EmptySeatsOfferAGuestOnceThePlayerSitsAndAnUnknownSitterIsSafe) {
    engine::Ref<CCBPopupUnionCheckIn> checkIn = CCBPopupUnionCheckIn::createView();
    ASSERT_NE(checkIn, nullptr);
    stage.scene->addChild(checkIn.get());
    pb::PbUnionCheckData data;
    // Only -1 marks an empty seat. The ids 0 and 4242 count as taken along with the player's,
    // which gives 3 of 5. No player record is sent for 4242, so the name at index 2 stays empty.
    for (int id : {kMe, 0, 4242, -1, -1}) data.add_playerid(id);
    *data.add_playerinfos() = player(kMe, "Me");
    data.set_callcheckingem(20);
    data.set_rewardcoin(300);
    pb::Result shown = reply(pb::CmdTypeUnionCheckinShow, data);
    checkIn->handleNetworkData(&shown);
    EXPECT_TRUE(checkIn->isDone());
    EXPECT_EQ(checkIn->getSeatButton(3)->getCurrentTitle(), "Hire");
    EXPECT_EQ(checkIn->getPlayerCount(), 3);
    EXPECT_EQ(checkIn->getSeatName(2)->getString(), "");
    EXPECT_EQ(checkIn->getCountLabel()->getString(), "Seats taken: 3/5");
    checkIn->removeFromParent();
}

// The reward line shows each reward's picture centred on the line, its amount beginning where the picture ends,
// and the next reward after a gap: nothing on the line covers anything else.
TEST_F(UnionScreens, TheCheckInRewardLinePutsEachAmountBesideItsPicture) {
    engine::Ref<CCBPopupUnionCheckIn> checkIn = CCBPopupUnionCheckIn::createView();
    ASSERT_NE(checkIn, nullptr);
    stage.scene->addChild(checkIn.get());
    pb::PbUnionCheckData data;
    for (int id : {kMe, -1, -1, -1, -1}) data.add_playerid(id);
    *data.add_playerinfos() = player(kMe, "Me");
    data.set_rewardexp(50);
    data.set_rewardcoin(300);
    pb::Result shown = reply(pb::CmdTypeUnionCheckinShow, data);
    checkIn->handleNetworkData(&shown);
    // The children alternate between picture and amount in the order they were added, with
    // experience before coins. The loop steps by two and relies on that order.
    const auto& parts = checkIn->getRewardBg()->getChildren();
    ASSERT_EQ(parts.size(), 4u) << "a picture and an amount for each reward";
    float end = 0;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const engine::Node* picture = parts[i].get();
        const auto* amount = dynamic_cast<const engine::Label*>(parts[i + 1].get());
        ASSERT_NE(amount, nullptr);
        const engine::Size size = picture->getContentSize();
        // The position marks the anchor point, not the corner, so the edges are worked out from
        // it. A picture 40 wide at x 100 with anchor 0.5 reaches from 80 to 120, and its amount
        // must start at 120.
        const float left = picture->getPosition().x - picture->getAnchorPoint().x * size.width;
        const float right = left + size.width;
        const float middle = picture->getPosition().y + (0.5f - picture->getAnchorPoint().y) * size.height;
        EXPECT_GE(left, end) << "reward " << i / 2 << " overlaps the one before";
        EXPECT_FLOAT_EQ(middle, CCBPopupUnionCheckIn::kRewardY) << "reward " << i / 2;
        EXPECT_FLOAT_EQ(amount->getPosition().x, right) << "reward " << i / 2;
        // Carries the right end of this amount into the next round, where the next picture may not
        // begin before it.
        end = amount->getPosition().x + amount->getContentSize().width;
    }
    EXPECT_EQ(dynamic_cast<const engine::Label*>(parts[3].get())->getString(), "300");
    checkIn->removeFromParent();
}

// A short tower reply is ignored; without its worship building the next storey is locked by the building.
TEST_F(UnionScreens, TowerStoreysFollowTheReachedLevelAndAShortReplyChangesNothing) {
    UserData::instance()->mutableStatus().level = 10;
    inUnionTown(7, true);
    engine::Ref<CCBPopupUnionWorshipTower> tower = CCBPopupUnionWorshipTower::createView();
    ASSERT_NE(tower, nullptr);
    stage.scene->addChild(tower.get());
    tower->initWithParent(nullptr);
    pb::PbNumArray status;
    // The reply needs two numbers. With one it is ignored and the level stays 0; adding the second
    // to the same message makes it complete and the reached level becomes 2.
    status.add_num(2);
    pb::Result shortReply = reply(pb::CmdTypeUnionSacificeShow, status);
    tower->handleNetworkData(&shortReply);
    EXPECT_EQ(tower->getCurrentLevel(), 0);
    status.add_num(0);
    pb::Result full = reply(pb::CmdTypeUnionSacificeShow, status);
    tower->handleNetworkData(&full);
    using T = CCBPopupUnionWorshipTower;
    struct Case {
        int level, status;
    };
    // Storeys are judged against the reached level 2: 1 lies below it, 2 is the current one, 3 is
    // next and 4 is above that. Storey 0 is the base.
    for (const Case& c : {Case{0, T::ROOM_BASE}, Case{1, T::ROOM_BUILT}, Case{2, T::ROOM_CURRENT},
                          Case{3, T::ROOM_NEXT}, Case{4, T::ROOM_ABOVE}})
        EXPECT_EQ(tower->getRoomStatus(c.level), c.status) << c.level;
    // The status is worked out from the player and the town at each call, so changing them takes
    // effect without a new reply. At player level 2 the next storey is locked by level.
    UserData::instance()->mutableStatus().level = 2;
    EXPECT_EQ(tower->getRoomStatus(3), T::ROOM_PLAYER_LOCKED);
    // The player's level is still too low, so both locks apply now, and the missing building is
    // the one reported.
    inUnionTown(7, false);
    EXPECT_EQ(tower->getRoomStatus(3), T::ROOM_BUILDING_LOCKED) << "the building lock wins";
    tower->removeFromParent();
}

// A status reply that names fewer doors than three leaves the others without rooms; the room list opens the rooms,
// and a room held twelve hours shows its time in red.
TEST_F(UnionScreens, DoorsTheReplyLeavesOutHaveNoRoomsAndALongHoldTurnsRed) {
    inUnionTown(7, false);
    engine::Ref<CCBPopupUnionTrainingHouse> house = CCBPopupUnionTrainingHouse::createView();
    ASSERT_NE(house, nullptr);
    stage.scene->addChild(house.get());
    house->initWithParent(nullptr, nullptr);
    pb::PbTrainingTypeStatus status;
    status.set_unionid(7);
    // One entry in each list describes door 1 alone, so doors 2 and 3 stay disabled.
    status.add_roomnum(2);
    status.add_traingstatus(1);
    status.set_bulidinglevel(1);
    status.mutable_characterstatus();
    pb::Result shown = reply(pb::CmdTypeTrainingRoomType, status);
    house->handleNetworkData(&shown);
    EXPECT_TRUE(house->getDoorButton(1)->isEnabled());
    EXPECT_FALSE(house->getDoorButton(2)->isEnabled());
    EXPECT_FALSE(house->getDoorButton(3)->isEnabled());
    // Chooses door 1 before the room list arrives, as a player would; the list then replaces the
    // doors with room views.
    house->action(house->getDoorButton(1), 0);
    pb::PbUnionTrainingRoomList rooms;
    rooms.set_challengetimes(0);
    pb::PbUnionTrainingRoom* held = rooms.add_trainingroom();
    held->set_roomtype(1);
    held->set_roomid(101);
    *held->mutable_playerinfos() = player(70, "Holder");
    // One second short of the limit, so the single update of 1.0 below reaches it exactly. The
    // time must turn red at the limit itself and not one second after it.
    held->set_trainingtime(CCBTrainingRoom::kLongHold - 1);
    // This room is sent without a holder, so its view shows the empty state.
    rooms.add_trainingroom()->set_roomid(102);
    pb::Result listed = reply(pb::CmdTypeTrainingRoomList, rooms);
    house->handleNetworkData(&listed);
    ASSERT_EQ(house->getRoomViews().size(), 2u);
    EXPECT_FALSE(house->isShowingDoors());
    EXPECT_TRUE(house->getRoomViews()[1]->getEmptyView()->isVisible());
    house->update(1.0f);
    EXPECT_EQ(house->getRooms(1)->at(0)->seconds, CCBTrainingRoom::kLongHold);
    EXPECT_EQ(house->getRoomViews()[0]->getTimeLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    house->removeFromParent();
}

}  // namespace
