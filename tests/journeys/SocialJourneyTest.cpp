#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/chat/PopupChatButtonView.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendAdd.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "handlers/TownSyncHandlers.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "text/Label.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/ScrollView.h"

namespace {

using entryscreens::awaitReply;

constexpr int kRowan = 90001;
constexpr int kWren = 90002;
constexpr int kPollFrames = 200;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

template <class Popup>
Popup* popup(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<Popup>(Popup::kTownTag) : nullptr;
}

template <class Popup>
Popup* untagged(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child)) return found;
    return nullptr;
}

engine::Point centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The bubbles of a tab, oldest first.
std::vector<CCBChatMsg*> bubbles(CCBPopupChatMain& chat, int tab) {
    std::vector<CCBChatMsg*> out;
    engine::Node* container = chat.getScrollView(tab)->getContainer();
    if (!container) return out;
    for (engine::Node* child : container->getChildren())
        if (auto* bubble = dynamic_cast<CCBChatMsg*>(child)) out.push_back(bubble);
    return out;
}

// The node of that name under the node, depth first.
engine::Node* named(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* inner = named(child, name)) return inner;
    }
    return nullptr;
}

engine::Button* firstButtonUnder(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<engine::Button*>(child)) return button;
        if (engine::Button* inner = firstButtonUnder(child)) return inner;
    }
    return nullptr;
}

pb::PbChatMessage lineOf(int sender, const std::string& name, const std::string& text, int channel) {
    pb::PbChatMessage line;
    line.set_senderid(sender);
    line.set_sendername(name);
    line.set_message(text);
    line.set_sendtype(channel);
    line.set_sendercharacterid(0);
    line.set_gender(0);
    return line;
}

void openChat(journey::Driver& driver) {
    ASSERT_TRUE(driver.tap("chatButton"));
    ASSERT_TRUE(driver.await([&] { return popup<CCBPopupChatMain>(driver) != nullptr; }, 30));
    // The HUD's bars slide away under a cover first.
    driver.step(40);
}

// From the HUD's chat strip: a line with a face typed and sent on the world tab shows as the player's own bubble
// and goes out as 1006; the same send again within the cool-down is refused. A town sync brings a union link, lines
// that try markup of their own and five popup messages: the link opens the union (1070), the markup shows as text,
// three popup buttons wait in the row. The system tab pages its messages and asks again after a refusal.
TEST(SocialJourney, ChatLinesLinksPopupMessagesAndSystemPages) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openChat(driver);
    CCBPopupChatMain* chat = popup<CCBPopupChatMain>(driver);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getSelectedIndex(), 0);

    driver.tapAt(centreOf(chat->getEditBox()));
    EXPECT_TRUE(chat->getEditBox()->isEditing()) << townjourney::describeScreen(driver);
    driver.type("Hello 大家 ");
    EXPECT_EQ(chat->getEditBox()->getText(), "Hello 大家 ");
    ASSERT_TRUE(driver.tap("faceButton"));
    ASSERT_TRUE(driver.tap("face2"));
    EXPECT_EQ(chat->getEditBox()->getText(), "Hello 大家 /f2/");
    ASSERT_TRUE(driver.tap("sendButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeSendChatMessage) == 1; }));
    std::vector<CCBChatMsg*> world = bubbles(*chat, 0);
    ASSERT_FALSE(world.empty());
    EXPECT_FALSE(world.back()->isLeft());
    EXPECT_NE(world.back()->getRichLabel()->getMarkup().find("face_2.png"), std::string::npos);

    driver.tapAt(centreOf(chat->getEditBox()));
    driver.type("Hello again");
    ASSERT_TRUE(driver.tap("sendButton"));
    driver.step(10);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Wait 1"));
    EXPECT_EQ(stage.received(pb::CmdTypeSendChatMessage), 1u);

    pb::PbPlayerLocList lines;
    pb::PbChatMessage link = lineOf(kWren, "Wren", "%s is recruiting!", 1);
    pb::PbMsgArg* arg = link.add_msgarg();
    arg->set_typeid_(2);
    arg->set_display("Oakshield");
    arg->set_argvalue("15");
    *lines.add_worldchat() = link;
    *lines.add_worldchat() =
        lineOf(kRowan, "Rowan<b>", "<img src=\"ccb/x.png\"/> <a href='5_1'>free gems</a> 1 < 2", 1);
    *lines.add_worldchat() = lineOf(kRowan, "Rowan", "今天的任務很簡單。", 1);
    for (int i = 0; i < 5; ++i) {
        pb::PbChatMessage notice = lineOf(0, "", "The mill pays double today " + std::to_string(i), 5);
        notice.set_popuptype(1);
        *lines.add_syschat() = notice;
    }
    standin::townCrowd().queueChat(UserData::instance()->getPlayerId(), lines);
    ASSERT_TRUE(driver.await([&] { return bubbles(*chat, 0).size() >= 4; }, 2 * kPollFrames));
    world = bubbles(*chat, 0);
    CCBChatMsg* forged = nullptr;
    CCBChatMsg* linked = nullptr;
    for (CCBChatMsg* bubble : world) {
        const std::string& markup = bubble->getRichLabel()->getMarkup();
        if (markup.find("free gems") != std::string::npos) forged = bubble;
        if (markup.find("Oakshield") != std::string::npos) linked = bubble;
    }
    ASSERT_TRUE(forged && linked);
    EXPECT_TRUE(forged->isLeft());
    EXPECT_EQ(forged->getRichLabel()->getMarkup().find("<a "), std::string::npos);
    EXPECT_EQ(firstButtonUnder(forged->getRichLabel()), nullptr);
    PopupChatButtonView* row = town(driver)->getVillageView()->getChatButtonView();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(driver.await([&] { return row->getShownCount() == 3; }, 30));
    EXPECT_EQ(row->getWaitingCount(), 2u);
    chat->getScrollView(0)->setContentOffset(chat->getScrollView(0)->maxContainerOffset());
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chat-world.png"));

    engine::Button* linkButton = firstButtonUnder(linked->getRichLabel());
    ASSERT_NE(linkButton, nullptr);
    driver.tapAt(centreOf(linkButton));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeShowPlayerUnion) == 1; }));
    EXPECT_EQ(popup<CCBPopupChatMain>(driver), nullptr);
    // The link's union opens over the town; its back button leaves the HUD with the popup messages' row.
    ASSERT_TRUE(driver.awaitNode("unionBack", 60));
    driver.step(30);
    ASSERT_TRUE(driver.tap("unionBack"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("unionBack") == nullptr; }));
    driver.step(40);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chat-popup-buttons.png"));

    // The system tab: the first page is refused, the tab pressed again asks for it once more.
    stage.server.control().addFault(pb::CmdTypeSysMessage, {standin::ReplyFault::Kind::Refuse, 9997, "Busy"});
    openChat(driver);
    chat = popup<CCBPopupChatMain>(driver);
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(driver.tap("tab5"));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeSysMessage) == 1; }));
    driver.step(30);
    EXPECT_EQ(stage.received(pb::CmdTypeSysMessage), 1u);
    ASSERT_TRUE(driver.tap("tab5"));
    ASSERT_TRUE(awaitReply(driver, [&] { return chat->getSystemChat().size() >= 4; }));
    // Scrolled to its oldest end, the list asks for the older pages until one comes empty.
    for (int i = 0; i < 4 && chat->hasMoreSysPages(); ++i) {
        const std::size_t shown = chat->getSystemChat().size();
        engine::ScrollView* list = chat->getScrollView(CCBPopupChatMain::kSystemTab);
        list->setContentOffset(list->minContainerOffset());
        ASSERT_TRUE(
            awaitReply(driver, [&] { return chat->getSystemChat().size() > shown || !chat->hasMoreSysPages(); }))
            << "no answer to the request for page " << i + 2;
    }
    EXPECT_FALSE(chat->hasMoreSysPages());
    EXPECT_EQ(chat->getSystemChat().size(), 8u);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chat-system.png"));
    townjourney::endSession();
}

// The lines that the chat strip at the town's foot shows, newest last.
std::vector<std::string> stripLines(journey::Driver& driver) {
    std::vector<std::string> lines;
    auto* strip = dynamic_cast<engine::ScrollView*>(driver.find("chatTextLayer"));
    if (!strip || !strip->getContainer()) return lines;
    for (const auto& child : strip->getContainer()->getChildren())
        if (auto* line = dynamic_cast<ZCRichTextLabelTTF*>(child.get())) lines.push_back(line->getMarkup());
    return lines;
}

// A session's first town poll brings Rowan's private welcome: the chat strip shows a line as soon as the town is
// entered, and the chat window's private tab lists Rowan as its partner.
TEST(SocialJourney, TheTownsFirstLinesFillTheStripAndThePrivateTab) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_TRUE(driver.await([&] { return !stripLines(driver).empty(); }, kPollFrames));
    EXPECT_FALSE(stripLines(driver).back().empty());
    openChat(driver);
    ASSERT_NE(popup<CCBPopupChatMain>(driver), nullptr);
    ASSERT_TRUE(driver.tap("tab4"));
    ASSERT_TRUE(driver.await([&] { return driver.hasText("Rowan"); }, 30));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chat-private-welcome.png"));
    townjourney::endSession();
}

// The HUD's friends site opens at level 5, above the sample role's: the journey posts what the site posts.
void openFriends(journey::Driver& driver, entrytest::EntryStage& stage) {
    ASSERT_NE(town(driver), nullptr);
    ActionManager::instance()->addAction(ACTION_OPEN_FRIENDS);
    Network::instance()->loadSoceityList(2, 0, false);
    ViewHelper::startLoading();
    ASSERT_TRUE(driver.await([&] { return popup<CCBPopupFriend>(driver) != nullptr; }, 30));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeSocietyList) >= 1 && !ViewHelper::isLoading(); }));
    // The HUD's bars slide away under a cover first.
    driver.step(40);
}

// The friends window: the friends list (1050), a friend added by name (1061 and the list again, on its tab), another
// player's information (1062) and the comparison with him (1063, nineteen rows), a gift of life (1142, 1057), the
// blacklist (1051 removes the row; a refused one is toasted and the list comes back) and a private chat (1053) on
// the chat window's private tab.
TEST(SocialJourney, FriendsWindowActions) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openFriends(driver, stage);
    CCBPopupFriend* friends = popup<CCBPopupFriend>(driver);
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->getRecords().size(), 1u);
    EXPECT_EQ(friends->getSelectedPlayerId(), kWren);

    ASSERT_TRUE(driver.tap("inputAddFriend"));
    driver.step(10);
    VillageScene* scene = town(driver);
    engine::EditBox* name = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* add = dynamic_cast<CCBPopupFriendAdd*>(child)) name = add->getEditBox();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "friends-add.png"));
    driver.tapAt(centreOf(name));
    driver.type("  Rowan ");
    ASSERT_TRUE(driver.tap("yesButton"));
    ASSERT_TRUE(awaitReply(
        driver, [&] { return stage.received(pb::CmdTypeAddFriendByName) == 1 && friends->getRecords().size() == 2; }));
    EXPECT_EQ(friends->getCurrentTab(), 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Your friend request is sent"));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "friends.png"));

    ASSERT_TRUE(driver.tap("actionBut4"));
    ASSERT_TRUE(awaitReply(driver, [&] { return untagged<CCBPopupFriendInfo>(driver) != nullptr; }));
    driver.step(10);
    CCBPopupFriendInfo* info = untagged<CCBPopupFriendInfo>(driver);
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->getCharacterRow()->getRowCount(), 0);
    // His information reads the level his row of the list reads.
    for (const auto& record : friends->getRecords()) {
        if (record->playerId == friends->getSelectedPlayerId()) {
            EXPECT_TRUE(driver.hasText("Lv" + std::to_string(record->level))) << record->level;
        }
    }
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "friend-info.png"));
    driver.tapAt(centreOf(named(info, "closeButton")));
    driver.step(10);
    EXPECT_EQ(untagged<CCBPopupFriendInfo>(driver), nullptr);
    EXPECT_NE(popup<CCBPopupFriend>(driver), nullptr);

    ASSERT_TRUE(driver.tap("actionBut3"));
    ASSERT_TRUE(awaitReply(driver, [&] { return untagged<CCBPopupFriendCompare>(driver) != nullptr; }));
    driver.step(10);
    CCBPopupFriendCompare* compare = untagged<CCBPopupFriendCompare>(driver);
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(compare->getTable()->getRowCount(), 19);
    EXPECT_EQ(compare->getTable()->getRow(0)->getRow().flag, 2);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "friend-compare.png"));
    ASSERT_TRUE(driver.tap("okButton"));
    driver.step(5);

    // Rowan is the first friend now; Wren is the second.
    ASSERT_TRUE(driver.tap("actionBut2"));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeDonateLifeCount) >= 1; }));
    driver.step(10);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "friend-give.png"));
    ASSERT_TRUE(driver.tap("but1"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return stage.received(pb::CmdTypeDonateLife) == 1 &&
               entryscreens::hasToastStartingWith(driver, "Your gift of life is on its way");
    })) << townjourney::describeScreen(driver);
    CCBPopupFriendGive* give = untagged<CCBPopupFriendGive>(driver);
    ASSERT_NE(give, nullptr);
    driver.tapAt(centreOf(named(give, "closeButton")));
    driver.step(5);
    EXPECT_EQ(untagged<CCBPopupFriendGive>(driver), nullptr);

    stage.server.control().addFault(pb::CmdTypeChangeFriendStatus,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "Rowan cannot be blacklisted"});
    const std::size_t lists = stage.received(pb::CmdTypeSocietyList);
    ASSERT_TRUE(driver.tap("actionBut7"));
    EXPECT_EQ(friends->getRecords().size(), 1u);
    ASSERT_TRUE(awaitReply(
        driver, [&] { return stage.received(pb::CmdTypeSocietyList) > lists && friends->getRecords().size() == 2; }));
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Rowan cannot be blacklisted"));

    ASSERT_TRUE(driver.tap("actionBut7"));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeChangeFriendStatus) == 2; }));
    driver.step(5);
    EXPECT_EQ(friends->getRecords().size(), 1u);

    // The chat window opens with the reply, over the HUD whose bars slide back in under a cover: it holds for a
    // fixed time of the game, which a busy machine may not have reached by the reply.
    ASSERT_TRUE(driver.tap("actionBut1"));
    ASSERT_TRUE(awaitReply(driver, [&] { return popup<CCBPopupChatMain>(driver) != nullptr; }));
    ASSERT_TRUE(driver.await([&] { return townjourney::uncovered(driver); }, kPollFrames));
    driver.step(10);
    CCBPopupChatMain* chat = popup<CCBPopupChatMain>(driver);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getSelectedIndex(), CCBPopupChatMain::kPrivateTab);
    EXPECT_EQ(popup<CCBPopupFriend>(driver), nullptr);
    driver.tapAt(centreOf(chat->getEditBox()));
    driver.type("See you at the mill");
    ASSERT_TRUE(driver.tap("sendButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeSendChatMessage) == 1; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return chat->getPrivateChat().size() >= 2; }));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chat-private.png"));
    townjourney::endSession();
}

}  // namespace
