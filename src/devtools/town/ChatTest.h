#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

class ChatData;

// A developer look at the chat screens: the chat window with ten private partners, one message bubble and the
// partner icon, and the rich text that one sample message with four arguments becomes.
class ChatTest : public BaseTest {
public:
    static constexpr int kSamplePartners = 10;
    static constexpr int kSampleArguments = 4;
    static constexpr int kBubbleListWidth = 800;

    static const char* getName() { return "Chat"; }
    static engine::Ref<ChatTest> create() { return createTestScene<ChatTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testChatMainView();
    void testChatMsgView();
    void testFriendIcon();
    void testgetChatContent();

    // The sample message, made anew for each entry that shows it.
    static engine::Ref<ChatData> sampleMessage();
};
