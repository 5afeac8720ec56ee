/*
 * Shows chat views filled with made-up data, without a server behind them. The bubble entry and
 * the text entry both start from sampleMessage, which builds a new message for the call, so
 * changes made by one entry don't reach the other. The main window takes no data directly; its
 * partners are put into the shared ChatMgr first.
 */
#include "devtools/town/ChatTest.h"

#include <array>

#include "ccb/chat/CCBChatFriendIcon.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "core/Log.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/chat/ChatTextHelper.h"
#include "player/chat/FriendData.h"
#include "player/chat/MsgArg.h"

namespace {

constexpr engine::Point kBubbleAt{100, 300};
constexpr int kArgumentType = 1;

constexpr std::array<TestEntry<ChatTest>, 4> kEntries{{
    {"testChatMainView", &ChatTest::testChatMainView},
    {"testChatMsgView", &ChatTest::testChatMsgView},
    {"testFriendIcon", &ChatTest::testFriendIcon},
    {"testgetChatContent", &ChatTest::testgetChatContent},
}};

}  // namespace

void ChatTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<ChatTest>(kEntries, names); }

void ChatTest::subTestSelected(const char* name) { runEntry<ChatTest>(*this, kEntries, name); }

engine::Ref<ChatData> ChatTest::sampleMessage() {
    auto message = engine::make<ChatData>();
    message->senderName = "mSenderName";
    message->channel = ChatData::kWorld;
    message->text = "123mess%ssf/f23/fsd%sadfa/f23/d%s";
    // The display texts run from MsgArg0 to MsgArg3, so the finished text tells which argument
    // landed where.
    for (int i = 0; i < kSampleArguments; ++i) {
        auto argument = engine::make<MsgArg>();
        argument->typeId = kArgumentType;
        argument->display = "MsgArg" + std::to_string(i);
        argument->argValue = "mArgValue";
        message->args.push_back(argument);
    }
    return message;
}

void ChatTest::testChatMainView() {
    for (int i = 0; i < kSamplePartners; ++i) {
        auto partner = engine::make<FriendData>();
        partner->playerId = i;
        partner->name = "playerName" + std::to_string(i);
        // Partners go in before the window is created, so that they are there while it is built.
        // Nothing here takes them out again, and a second touch hands over the ids 0 to 9 once
        // more.
        ChatMgr::instance()->addPersonalData(partner.get());
    }
    placeInDisplay(*this, CCBPopupChatMain::createView());
}

void ChatTest::testChatMsgView() {
    engine::Ref<ChatData> message = sampleMessage();
    // These sender fields are filled only here, as sampleMessage leaves them alone and the text
    // entry does not set them.
    message->senderId = 0;
    message->gender = 0;
    message->senderCharacterId = 0;
    engine::Ref<CCBChatMsg> bubble = CCBChatMsg::createView();
    // Checked here because the bubble is used before it is placed; the entries that pass a new
    // view straight to placeInDisplay have no such step.
    if (!bubble) return;
    bubble->setPosition(kBubbleAt);
    // The bubble learns its side and the list width first, then gets its message, and is placed
    // only once it is filled.
    bubble->setIsLeft(true, kBubbleListWidth);
    bubble->setChatMsg(message.get());
    placeInDisplay(*this, bubble);
}

void ChatTest::testFriendIcon() { placeInDisplay(*this, CCBChatFriendIcon::createView()); }

void ChatTest::testgetChatContent() {
    engine::Ref<ChatData> message = sampleMessage();
    // Nothing is placed on the scene by this entry; the result can be read only in the log.
    const std::string content = ChatTextHelper::getChatContent(message.get(), true, true, true, true, false);
    engine::log("result = %s", content.c_str());
}
