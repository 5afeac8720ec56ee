/*
 * Pins down how chat messages become display text and where the chat manager files them. The text
 * tests turn a protobuf message into a ChatData, append arguments by hand where needed, and
 * compare whole strings from ChatTextHelper. The manager test works on the ChatMgr singleton
 * instead: it feeds in one position reply, then reads the channel lists, partners and popups.
 * Order matters there, because reading the popups changes what the next read returns.
 */
#include <gtest/gtest.h>

#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/chat/ChatTextHelper.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

// The sender id is fixed at 500, so private messages built here all belong to one partner. A popup
// of 0 leaves the field unset.
pb::PbChatMessage message(int channel, const std::string& name, const std::string& text, int popup = 0) {
    pb::PbChatMessage m;
    m.set_senderid(500);
    m.set_sendername(name);
    m.set_message(text);
    m.set_sendtype(channel);
    m.set_sendercharacterid(1);
    if (popup) m.set_popuptype(popup);
    return m;
}

engine::Ref<ChatData> chat(int channel, const std::string& name, const std::string& text) {
    const auto m = message(channel, name, text);
    return ChatData::initWith(&m);
}

// Call order matters: the first argument added fills the first %s, the second fills the next.
void addArg(ChatData& data, int type, const std::string& display, const std::string& value) {
    auto arg = engine::make<MsgArg>();
    arg->typeId = type;
    arg->display = display;
    arg->argValue = value;
    data.args.push_back(arg);
}

const std::string kWorldTag = "<font color=\"#FE00E9\">[世界]</font>";

TEST(DataChatText, MarkupOfChannelNameFacesAndArguments) {
    auto hi = chat(1, "abc", "hi /f3/");
    EXPECT_EQ(ChatTextHelper::getChatContent(hi.get(), true, true, false, false, false),
              kWorldTag + "abc:hi <img src=\"ccb/ccbResources/chat/face_3.png\" />");

    // Channel 5 shows no sender even with the name flag set. The plain form leaves slash codes
    // alone; the markup form turns /br/ into a break and drops the unknown /xyz/.
    auto system = chat(5, "abc", "reset /br/at /xyz/noon");
    EXPECT_EQ(ChatTextHelper::getChatOriText(system.get(), false, true, false), "reset /br/at /xyz/noon");
    EXPECT_EQ(ChatTextHelper::getChatContent(system.get(), false, true, false, false, false), "reset <BR/>at noon");

    // For channel 2 the last flag picks the tag: true gives 战役, false gives 村庄.
    auto city = chat(2, "abc", "x");
    EXPECT_EQ(ChatTextHelper::getChatOriText(city.get(), true, false, true), "[战役]x");
    EXPECT_EQ(ChatTextHelper::getChatOriText(city.get(), true, false, false), "[村庄]x");

    // One argument for two placeholders: the second %s has nothing to take and stays in the text.
    // Type 3 with value 1024 gives the link target 3_1024.
    auto loot = chat(1, "abc", "got %s and %s");
    addArg(*loot, 3, "Ruby", "1024");
    EXPECT_EQ(ChatTextHelper::getChatOriText(loot.get(), false, false, false), "got Ruby and %s");
    EXPECT_EQ(ChatTextHelper::getChatContent(loot.get(), false, false, true, false, false),
              "got <a href='3_1024'><font color=\"#00ff00\">Ruby</font></a> and %s");
    // The second form: plain arguments, dropped arguments, and a trailing blank.
    EXPECT_EQ(ChatTextHelper::getChatContent(loot.get(), false, false, true, false, false, false), "got Ruby and %s ");
    EXPECT_EQ(ChatTextHelper::getChatContent(loot.get(), false, false, false, false, false, true), "got  and %s ");
    EXPECT_EQ(ChatTextHelper::getChatContent(nullptr, true, true, true, false, false), "");
}

TEST(DataChatText, HostileTextStaysText) {
    // Name, text, display and value are each escaped. The apostrophe in the value becomes an
    // entity, so it can't end the href early.
    auto hostile = chat(1, "<a href='x'>Boss</a>", "<img src=\"/etc/passwd\" /> & %s");
    addArg(*hostile, 2, "<b>", "1'><img src='y");
    const std::string markup = ChatTextHelper::getChatContent(hostile.get(), true, true, true, false, false);
    EXPECT_EQ(markup, kWorldTag +
                          "&lt;a href=&apos;x&apos;&gt;Boss&lt;/a&gt;:&lt;img src=&quot;passwd&quot; /&gt; &amp; "
                          "<a href='2_1&apos;&gt;&lt;img src=&apos;y'><font color=\"#00ff00\">&lt;b&gt;</font></a>");
    // "/etc/" reads as an unknown face code and goes; the only tags are the helper's own: one font for the channel, one
    // link with its font.
    EXPECT_EQ(markup.find("<img"), std::string::npos);
    // An argument that looks like a face code or a placeholder is shown as it is.
    auto tricky = chat(1, "n", "%s %s");
    // Substituted text isn't scanned again: the %s inside the first argument must not swallow the
    // second, which belongs to the message's own second %s.
    addArg(*tricky, 1, "/f9/%s", "v");
    addArg(*tricky, 1, "two", "w");
    EXPECT_EQ(ChatTextHelper::getChatContent(tricky.get(), false, false, false, false, false),
              "<font color=\"#00ff00\">/f9/%s</font> <font color=\"#00ff00\">two</font>");
}

TEST(DataChatText, LongNamesAreCutOnCharacterBoundaries) {
    struct Case {
        std::string name, expected;
    };
    // Limits count bytes, not characters. A cut that lands inside a character moves back to its
    // start, so in the last case 14 becomes 13.
    const std::vector<Case> cases = {
        {"fifteen-letters", "fifteen-letters"},                    // 15 bytes: kept whole
        {"sixteen-letters!", "sixteen-letter"},                    // 16 bytes: first 14
        {"abcdefghijkl\xe4\xb8\x96\xe7\x95\x8c", "abcdefghijkl"},  // 世 starts at 12 and ends at 15: not split
        {"abcdefghijklm\xe4\xb8\x96x", "abcdefghijklm"},           // 17 bytes, 世 across byte 14
    };
    for (const auto& c : cases) EXPECT_EQ(ChatTextHelper::shortName(c.name), c.expected) << c.name;
    // The plain form cuts this name to 14 bytes, while the markup form keeps all 16.
    auto longName = chat(4, "sixteen-letters!", "yo");
    EXPECT_EQ(ChatTextHelper::getChatOriText(longName.get(), false, true, false), "sixteen-letter:yo");
    EXPECT_EQ(ChatTextHelper::getChatContent(longName.get(), false, true, false, false, false), "sixteen-letters!:yo");
}

// TearDown runs even when an ASSERT ends the test early, so the singleton's messages don't leak
// into a later test.
class DataChatMgr : public ::testing::Test {
protected:
    void TearDown() override { mgr.clean(); }
    ChatMgr& mgr = *ChatMgr::instance();
};

TEST_F(DataChatMgr, PositionRepliesFillChannelsQueuesAndPartners) {
    pb::PbPlayerLocList list;
    list.set_reqtime(1);
    for (int i = 0; i < 11; ++i) *list.add_worldchat() = message(1, "w", "world " + std::to_string(i));
    *list.add_citychat() = message(2, "c", "city", 1);
    *list.add_syschat() = message(5, "s", "notice", 2);
    *list.add_playerchat() = message(4, "Pia", "psst");
    *list.add_playerchat() = message(4, "Pia", "again");
    mgr.handleChatData(&list);

    ASSERT_EQ(mgr.getWorldChat().size(), 10u);
    EXPECT_EQ(mgr.getWorldChat().front()->text, "world 1");  // the eleventh dropped the first
    // 11 world, 1 city, 1 system and 2 private: this list still counts the message the world list
    // dropped.
    EXPECT_EQ(mgr.getAllChat().size(), 15u);
    EXPECT_EQ(mgr.getCityChat().size(), 1u);
    ASSERT_EQ(mgr.getPersonalCount(), 1u);  // one partner for two messages
    EXPECT_EQ(mgr.getPersonalData(500)->name, "Pia");
    EXPECT_EQ(mgr.getPersonalDataIndex(501), -1);
    ASSERT_TRUE(mgr.hasSystemChat());
    EXPECT_EQ(mgr.getSystemChat()->text, "notice");

    // Two messages carried a popup type, but only one is listed here. Reading marks it as shown
    // until resetChatDataStatus.
    EXPECT_EQ(mgr.getNeedShowChat().size(), 1u);
    EXPECT_TRUE(mgr.getNeedShowChat().empty());  // each popup once
    mgr.resetChatDataStatus();
    EXPECT_EQ(mgr.getNeedShowChat().size(), 1u);
    // With one popup stored, 1 is just past the end; positions out of range give null.
    EXPECT_EQ(mgr.getPopupChat(1), nullptr);
    EXPECT_EQ(mgr.getPopupChat(-1), nullptr);

    auto privateChat = chat(4, "x", "y");
    mgr.addChat(privateChat.get());  // private messages are no channel's
    EXPECT_EQ(mgr.getWorldChat().size() + mgr.getCityChat().size() + mgr.getUnionChat().size(), 11u);

    mgr.clean();  // logout
    EXPECT_TRUE(mgr.getAllChat().empty());
    EXPECT_TRUE(mgr.getWorldChat().empty());
    EXPECT_EQ(mgr.getPersonalCount(), 0u);
    EXPECT_FALSE(mgr.hasSystemChat());
    EXPECT_EQ(mgr.getPopupChat(0), nullptr);
}

}  // namespace
