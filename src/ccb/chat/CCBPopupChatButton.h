#pragma once

#include "core/Ref.h"
#include "player/chat/ChatData.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

// One popup message of the town as a button in the row of PopupChatButtonView. Its click goes to the row that
// holds it. The message is the chat manager's, which keeps it while the button exists.
class CCBPopupChatButton : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"chat", "chatButton"};

    static engine::Ref<CCBPopupChatButton> createView() { return ::createView<CCBPopupChatButton>(); }
    static engine::Ref<CCBPopupChatButton> createView(ChatData* message);

    ChatData* getChatData() const { return message_; }
    void setChatData(ChatData* message) { message_ = message; }

    // Hands the click to the row that holds the button.
    void onClickPopupChat(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    ChatData* message_ = nullptr;
};

using CCBPopupChatButtonLoader = CCBLoader<CCBPopupChatButton>;
