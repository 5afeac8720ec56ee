#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/CharacterScreens.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBPopupChatButton.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/chat/PopupChatButtonView.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/chat/MsgArg.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/LayerColor.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

constexpr int kSelf = 4242;
constexpr int kOther = 90001;

// Every action queued since the last call, taken out of the queue.
std::vector<std::unique_ptr<Action>> takeActions() {
    std::vector<std::unique_ptr<Action>> actions;
    while (ActionManager::instance()->hasAction()) actions.push_back(ActionManager::instance()->getFirstAction());
    return actions;
}

std::vector<host::AnalyticsReport> purchases() {
    std::vector<host::AnalyticsReport> out;
    for (const auto& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onPurchase") out.push_back(report);
    return out;
}

engine::Ref<ChatData> lineFrom(int sender, const std::string& text, int channel) {
    auto chat = engine::make<ChatData>();
    chat->senderId = sender;
    chat->senderName = "Rowan";
    chat->senderCharacterId = 0;
    chat->gender = 0;
    chat->text = text;
    chat->channel = channel;
    return chat;
}

class SocialScreens : public characterscreens::Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{0, 5, 1, 300}});
        UserData::instance()->setPlayerId(kSelf);
        ChatMgr::instance()->clean();
        takeActions();
        host::AnalyticsRecorder::clear();
    }
    void TearDown() override {
        ChatMgr::instance()->clean();
        takeActions();
        Roster::TearDown();
    }

    template <class Popup>
    Popup* open() {
        engine::Ref<Popup> popup = Popup::createView();
        if (!popup) return nullptr;
        driver.runningScene()->addChild(popup.get());
        driver.step(1);
        return popup.get();
    }

    std::string send(CCBPopupChatMain& chat, const std::string& line) {
        chat.getEditBox()->setText(line);
        const std::string refusal = chat.canSendMessage(line);
        chat.onSendPressed(nullptr, 0);
        return refusal;
    }
};

// The send rules as the window applies them: bytes are counted, world and city wait 15 s and refuse a repeat only
// while the player stays on one channel, the union has neither rule.
TEST_F(SocialScreens, ChatSendRulesFollowTheChannelOfTheLastSend) {
    CCBPopupChatMain* chat = open<CCBPopupChatMain>();
    ASSERT_NE(chat, nullptr);
    chat->setSelectedIndex(0);
    EXPECT_EQ(chat->canSendMessage(""), "Type something first");
    EXPECT_EQ(chat->canSendMessage(std::string(99, 'a')), "");
    EXPECT_EQ(chat->canSendMessage(std::string(100, 'a')), "That line is too long");
    // 33 three-byte characters are 99 bytes; one more passes the box's character limit but not the byte limit.
    std::string wide;
    for (int i = 0; i < 34; ++i) wide += "字";
    EXPECT_EQ(chat->canSendMessage(wide), "That line is too long");

    EXPECT_EQ(send(*chat, "hello"), "");
    EXPECT_EQ(chat->getEditBox()->getText(), "");
    ASSERT_EQ(ChatMgr::instance()->getWorldChat().size(), 1u);
    EXPECT_EQ(send(*chat, "again"), "Wait 15 s before you speak again");
    EXPECT_EQ(chat->getEditBox()->getText(), "again");
    driver.step(630);  // 10.5 s
    EXPECT_EQ(chat->canSendMessage("again"), "Wait 4 s before you speak again");
    driver.step(300);
    EXPECT_EQ(chat->canSendMessage("hello"), "You just said that");
    EXPECT_EQ(chat->canSendMessage("something new"), "");

    // World, city, world at once: the check follows the channel of the last send only.
    EXPECT_EQ(send(*chat, "first"), "");
    chat->setSelectedIndex(1);
    EXPECT_EQ(send(*chat, "in town"), "");
    chat->setSelectedIndex(0);
    EXPECT_EQ(send(*chat, "first"), "");
    chat->setSelectedIndex(2);
    EXPECT_EQ(send(*chat, "union line"), "");
    EXPECT_EQ(send(*chat, "union line"), "");
    EXPECT_EQ(ChatMgr::instance()->getUnionChat().size(), 2u);
}

// A private line without a partner is refused before the box is cleared, and nothing is filed.
TEST_F(SocialScreens, ChatPrivateLineWithoutPartnerKeepsTheText) {
    CCBPopupChatMain* chat = open<CCBPopupChatMain>();
    ASSERT_NE(chat, nullptr);
    chat->setSelectedIndex(CCBPopupChatMain::kPrivateTab);
    EXPECT_EQ(send(*chat, "psst"), "");
    EXPECT_EQ(chat->getEditBox()->getText(), "psst");
    EXPECT_TRUE(chat->getPrivateChat().empty());
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Choose someone to talk to first"));
}

// The newest line sits at the bottom; the player's own lines are right bubbles, the others' left ones, and on the
// private tab the list is 676 wide.
TEST_F(SocialScreens, ChatListsStackBubblesFromTheBottom) {
    ChatMgr::instance()->addWorldChat(lineFrom(kOther, "first", ChatData::kWorld).get());
    ChatMgr::instance()->addWorldChat(lineFrom(kSelf, "second", ChatData::kWorld).get());
    CCBPopupChatMain* chat = open<CCBPopupChatMain>();
    ASSERT_NE(chat, nullptr);
    chat->setSelectedIndex(0);
    const auto& rows = chat->getScrollView(0)->getContainer()->getChildren();
    ASSERT_EQ(rows.size(), 2u);
    auto* older = dynamic_cast<CCBChatMsg*>(rows[0].get());
    auto* newer = dynamic_cast<CCBChatMsg*>(rows[1].get());
    ASSERT_TRUE(older && newer);
    EXPECT_TRUE(older->isLeft());
    EXPECT_FALSE(newer->isLeft());
    EXPECT_FLOAT_EQ(newer->getPositionY(), -newer->bottom());
    EXPECT_GT(older->getPositionY(), newer->getPositionY());
    EXPECT_FLOAT_EQ(chat->getContentHeight(), (34 - older->bottom()) + (34 - newer->bottom()));
}

// Other players' text enters the bubble as text: a picture, a link and a lone "<" are shown as typed.
TEST_F(SocialScreens, ChatBubbleShowsOtherPlayersMarkupAsText) {
    engine::Ref<CCBChatMsg> bubble = CCBChatMsg::createView();
    ASSERT_NE(bubble, nullptr);
    bubble->setIsLeft(true, 890);
    const std::string forged = "<img src=\"ccb/x.png\"/> <a href='5_77'>free gems</a> 1 < 2";
    bubble->setChatMsg(lineFrom(kOther, forged, ChatData::kWorld).get());
    const std::string markup = bubble->getRichLabel()->getMarkup();
    EXPECT_EQ(markup.find("<a "), std::string::npos) << markup;
    EXPECT_EQ(markup.find("ccb/x.png\"/>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("&lt;img"), std::string::npos) << markup;
    EXPECT_GT(bubble->getRichLabel()->getContentSize().height, 0);
}

// The bubble's size from the measured text: 22 a byte without a measure, the label at most 336 wide and the text
// box 44 wider up to 380; one line leaves the bottom at -37.
TEST_F(SocialScreens, ChatBubbleSizesItsTextBox) {
    struct Case {
        std::string text;
        float measured, label, box;
    };
    const std::vector<Case> cases = {{"0123456789", 0, 220, 264}, {"wide", 400, 336, 380}, {"mid", 100, 100, 144}};
    for (const Case& c : cases) {
        engine::Ref<CCBChatMsg> bubble = CCBChatMsg::createView();
        ASSERT_NE(bubble, nullptr);
        bubble->setIsLeft(true, 890);
        bubble->addContentTextView(c.text, {c.measured, 22});
        EXPECT_FLOAT_EQ(bubble->getRichLabel()->getDimension().width, c.label) << c.text;
        EXPECT_FLOAT_EQ(bubble->getTextSizeLayer()->getContentSize().width, c.box) << c.text;
        EXPECT_FLOAT_EQ(bubble->bottom(), CCBChatMsg::kLowestBottom) << c.text;
    }
}

// A link is a type and a value; types 1 to 9 post the town's chat click, anything else does nothing. The head of
// another player's line asks for his information; the player's own head and the system's do nothing.
TEST_F(SocialScreens, ChatLinksAndHeadsPostTheClickEvent) {
    engine::Ref<CCBChatMsg> bubble = CCBChatMsg::createView();
    ASSERT_NE(bubble, nullptr);
    struct Case {
        const char* href;
        int type;
        const char* value;
    };
    for (const Case& c : std::vector<Case>{
             {"2_15", 2, "15"}, {"5_90001_x", 5, "90001_x"}, {"12_3", 0, ""}, {"x_3", 0, ""}, {"", 0, ""}}) {
        bubble->onLinkPressed(c.href);
        auto actions = takeActions();
        if (c.type == 0) {
            EXPECT_TRUE(actions.empty()) << c.href;
            continue;
        }
        ASSERT_EQ(actions.size(), 1u) << c.href;
        EXPECT_EQ(actions[0]->type, ACTION_CHAT_LINK_PRESSED);
        EXPECT_EQ(actions[0]->iParam1, c.type);
        EXPECT_EQ(actions[0]->sParam1, c.value);
    }
    bubble->setChatMsg(lineFrom(kSelf, "mine", ChatData::kWorld).get());
    bubble->onHeadPressed(nullptr, 0);
    EXPECT_TRUE(takeActions().empty());
    bubble->setChatMsg(lineFrom(kOther, "theirs", ChatData::kWorld).get());
    bubble->onHeadPressed(nullptr, 0);
    auto actions = takeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->iParam1, 1);
    EXPECT_EQ(actions[0]->sParam1, std::to_string(kOther));
}

// A refused page of system messages is asked again at the next tab press, not on every frame; an empty page ends
// the paging.
TEST_F(SocialScreens, ChatSystemPagingRetriesAfterARefusal) {
    CCBPopupChatMain* chat = open<CCBPopupChatMain>();
    ASSERT_NE(chat, nullptr);
    chat->setSelectedIndex(CCBPopupChatMain::kSystemTab);
    EXPECT_TRUE(chat->isLoadingSysMessage());
    EXPECT_EQ(chat->getSysPage(), 0);
    chat->sysMessageRefused();
    driver.step(5);
    EXPECT_FALSE(chat->isLoadingSysMessage());
    EXPECT_EQ(chat->getSysPage(), -1);
    chat->onTabPressed(chat->getTabButton(CCBPopupChatMain::kSystemTab), 0);
    EXPECT_TRUE(chat->isLoadingSysMessage());
    EXPECT_EQ(chat->getSysPage(), 0);

    pb::PbChatMessageList page;
    page.set_page(0);
    for (const char* text : {"newest", "older"}) {
        pb::PbChatMessage* line = page.add_chats();
        line->set_senderid(0);
        line->set_sendername("");
        line->set_message(text);
        line->set_sendtype(ChatData::kSystem);
        line->set_sendercharacterid(0);
    }
    chat->refreshSysMessage(page);
    ASSERT_EQ(chat->getSystemChat().size(), 2u);
    EXPECT_EQ(chat->getSystemChat().front()->text, "older");
    pb::PbChatMessageList empty;
    empty.set_page(1);
    chat->refreshSysMessage(empty);
    EXPECT_FALSE(chat->hasMoreSysPages());
}

// Five popup messages: three buttons 94 apart, centred; a click takes one out and the rest close up, and the next
// frame brings a waiting one in. A message with an action asks first, one of type 8 or without an action is a toast.
TEST_F(SocialScreens, ChatPopupButtonsKeepThreeInARow) {
    engine::Ref<PopupChatButtonView> row = PopupChatButtonView::create();
    ASSERT_NE(row, nullptr);
    row->initWithParent(driver.runningScene());
    driver.runningScene()->addChild(row.get());
    std::vector<engine::Ref<ChatData>> lines;
    for (int i = 0; i < 5; ++i) {
        auto line = lineFrom(kOther, "notice " + std::to_string(i), ChatData::kWorld);
        line->popupKind = ChatData::kPopupQueue;
        if (i == 1) {
            auto button = engine::make<MsgArg>();
            button->typeId = 5;
            button->display = "Befriend";
            button->argValue = "90001";
            line->button = button;
        }
        ChatMgr::instance()->handleSpecialChat(line.get());
        lines.push_back(line);
    }
    driver.step(1);
    ASSERT_EQ(row->getShownCount(), 3);
    EXPECT_EQ(row->getWaitingCount(), 2u);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 282);
    EXPECT_FLOAT_EQ(row->getPositionX(), 533 - 141);
    std::vector<CCBPopupChatButton*> buttons;
    for (engine::Node* child : row->getChildren()) buttons.push_back(dynamic_cast<CCBPopupChatButton*>(child));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FLOAT_EQ(buttons[2]->getPositionX(), 188);

    buttons[1]->onClickPopupChat(nullptr, 0);
    EXPECT_EQ(row->getShownCount(), 2);
    ASSERT_NE(row->getPendingButton(), nullptr);
    EXPECT_EQ(row->getPendingButton()->typeId, 5);
    EXPECT_FLOAT_EQ(buttons[2]->getPositionX(), 94);
    row->confirmTouched(ConfirmViewDelegate::kConfirm, nullptr);
    auto actions = takeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->iParam1, 5);
    EXPECT_EQ(actions[0]->sParam1, "90001");
    driver.step(1);
    EXPECT_EQ(row->getShownCount(), 3);
    EXPECT_EQ(row->getWaitingCount(), 1u);

    // Plain text of 100 points with two pictures makes a toast 173 wide.
    EXPECT_EQ(PopupChatButtonView::toastWidth("<img src=\"a.png\"/><img src=\"b.png\"/>"), 25 + 48);
    row->removeFromParent();
}

// The buttons each relation allows, and the tabs' lists.
TEST_F(SocialScreens, FriendButtonsFollowTheRelation) {
    struct Case {
        int relation;
        std::vector<int> grey;
    };
    const std::vector<Case> cases = {
        {5, {2, 5, 6, 7, 8}}, {-1, {1, 2, 3, 6, 7}}, {2, {5, 8}}, {0, {2, 6, 8}}, {4, {2, 6, 8}}};
    for (const Case& c : cases) {
        std::vector<int> grey;
        for (int n = 1; n <= 8; ++n)
            if (!CCBPopupFriend::isButtonEnabled(n, c.relation)) grey.push_back(n);
        EXPECT_EQ(grey, c.grey) << "relation " << c.relation;
    }
    EXPECT_TRUE(CCBPopupFriend::isButtonEnabled(9, -1));
    const std::vector<int> lists = {2, 4, 1, 0, -1};
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_EQ(CCBPopupFriend::getListStatusByTabIndex(tab), lists[static_cast<std::size_t>(tab)]);
        EXPECT_EQ(CCBPopupFriend::getTabIndexByListStatus(lists[static_cast<std::size_t>(tab)]), tab);
    }
    EXPECT_EQ(CCBPopupFriend::getListStatusByTabIndex(7), 2);
    EXPECT_EQ(CCBPopupFriend::getTabIndexByListStatus(3), -1);
}

pb::PbFriendList listOf(int status, const std::vector<std::pair<int, int>>& players) {
    pb::PbFriendList list;
    list.set_friendstatus(status);
    for (const auto& [id, relation] : players) {
        pb::PbPlayerInfos* info = list.add_playerinfos();
        info->set_playerid(id);
        info->set_characterid(0);
        info->set_playerlevel(7);
        info->set_playername("P" + std::to_string(id));
        info->set_friendstatus(relation);
        info->set_online(true);
        info->set_eququality(0);
        info->set_gender(0);
    }
    return list;
}

// A list selects its first row; unblacklisting on the blacklist tab removes the row and selects the next; an empty
// list hides the actions and forgets the chosen player; the list's tab is the one highlighted; a refused change
// forgets the relation changed here.
TEST_F(SocialScreens, FriendListsAndRelationChanges) {
    CCBPopupFriend* friends = open<CCBPopupFriend>();
    ASSERT_NE(friends, nullptr);
    friends->refreshByPBFriendList(listOf(-1, {{90001, -1}, {90002, -1}}));
    EXPECT_EQ(friends->getCurrentTab(), 4);
    EXPECT_TRUE(friends->getTabButton(4)->isHighlighted());
    ASSERT_NE(friends->getCurFriendData(), nullptr);
    EXPECT_EQ(friends->getSelectedPlayerId(), 90001);
    EXPECT_TRUE(friends->getButtonLayer()->isVisible());
    EXPECT_FALSE(friends->getActionButton(7)->isEnabled());
    EXPECT_TRUE(friends->getActionButton(8)->isEnabled());

    friends->onDelBlackPressed(nullptr, 0);
    ASSERT_EQ(friends->getRecords().size(), 1u);
    EXPECT_EQ(friends->getSelectedPlayerId(), 90002);

    friends->refreshByPBFriendList(listOf(2, {{90003, 2}}));
    EXPECT_EQ(friends->getCurrentTab(), 0);
    friends->onAddBlackPressed(nullptr, 0);
    EXPECT_TRUE(friends->getRecords().empty());
    EXPECT_FALSE(friends->getButtonLayer()->isVisible());
    EXPECT_EQ(friends->getSelectedPlayerId(), 0);
    EXPECT_EQ(friends->getCurFriendData(), nullptr);

    // On a tab the row does not leave, the relation changed here shows; a refusal brings the server's back.
    friends->refreshByPBFriendList(listOf(0, {{90001, 0}}));
    friends->onAddFriendPressed(nullptr, 0);
    ASSERT_NE(friends->getCurFriendData(), nullptr);
    EXPECT_EQ(friends->getCurFriendData()->friendStatus, 2);
    pb::Result refused;
    refused.set_cmd(pb::CmdTypeChangeFriendStatus);
    refused.set_code(pb::CODE_ERROR_9997);
    friends->handleFriendStatusReply(refused);
    friends->refreshByPBFriendList(listOf(0, {{90001, 0}}));
    ASSERT_NE(friends->getCurFriendData(), nullptr);
    EXPECT_EQ(friends->getCurFriendData()->friendStatus, 0);
}

// The comparison's numbers: whole numbers, seven times the flat values in 64 bits, and percentages.
TEST_F(SocialScreens, CompareRowsAndTheirFlags) {
    std::string left, right;
    EXPECT_EQ(compareInt(3, 3, left, right), 0);
    EXPECT_EQ(compareInt(5, 2, left, right), 1);
    EXPECT_EQ(left, "5");
    EXPECT_EQ(compareFloat(0.25f, 0.5f, left, right), 2);
    EXPECT_EQ(left, "25%");
    EXPECT_EQ(right, "50%");
    EXPECT_EQ(compareLong(4000000000LL * 7, 1, left, right), 1);
    EXPECT_EQ(left, "28000000000");

    PlayerInfo mine, other;
    mine.level = 5;
    other.level = 6;
    mine.hp = 3000000000LL;
    other.hp = 100;
    mine.attack = 10;
    other.attack = 10;
    mine.csCoe = 0.25f;
    other.csCoe = 0.13f;
    const std::vector<CompareData> rows = CCBPopupFriendCompare::getCompareData(&mine, &other);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0].name, "Level");
    EXPECT_EQ(rows[0].flag, 2);
    EXPECT_EQ(rows[2].left, "21000000000");
    EXPECT_EQ(rows[2].flag, 1);
    EXPECT_EQ(rows[3].left, "70");
    EXPECT_EQ(rows[3].flag, 0);
    EXPECT_EQ(rows[8].left, "25%");
    EXPECT_EQ(rows[8].right, "13%");
    EXPECT_EQ(rows[5].bgId, 2);
    EXPECT_EQ(rows[12].bgId, 3);
    EXPECT_EQ(rows[1].bgId, 1);
    for (const CompareData& row : CCBPopupFriendCompare::getCompareData(&mine, nullptr)) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(row.left.empty() && row.right.empty());
        EXPECT_EQ(row.flag, 0);
    }
}

// A paid gift is reported once the gifts left change after it; a refusal or a free gift forgets it.
TEST_F(SocialScreens, GiftOfLifeReportsOnlyGiftsThatWentThrough) {
    UserData::instance()->setDonateTimesLeft(5);
    CCBPopupFriendGive* give = open<CCBPopupFriendGive>();
    ASSERT_NE(give, nullptr);
    give->setTargetPlayerId(90002);
    give->give2(nullptr, 0);
    EXPECT_EQ(give->getPendingCost(), 5);
    pb::Result refused;
    refused.set_cmd(pb::CmdTypeDonateLife);
    refused.set_code(pb::CODE_ERROR_9997);
    give->handleDonateReply(refused);
    EXPECT_EQ(give->getPendingCost(), 0);

    give->give3(nullptr, 0);
    give->give1(nullptr, 0);
    UserData::instance()->setDonateTimesLeft(4);
    driver.step(1);
    EXPECT_TRUE(purchases().empty());

    give->give3(nullptr, 0);
    UserData::instance()->setDonateTimesLeft(3);
    driver.step(1);
    const std::vector<host::AnalyticsReport> bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_EQ(bought[0].arguments.size(), 3u);
    EXPECT_EQ(bought[0].arguments[0], "Gift of life (30 gems)");
}

}  // namespace
