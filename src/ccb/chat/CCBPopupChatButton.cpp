/*
 * Passes its click, with itself as the argument, to the PopupChatButtonView it sits in. That row
 * must be its direct parent, as under another parent, or none, the click does nothing.
 */
#include "ccb/chat/CCBPopupChatButton.h"

#include "ccb/chat/PopupChatButtonView.h"

engine::Ref<CCBPopupChatButton> CCBPopupChatButton::createView(ChatData* message) {
    engine::Ref<CCBPopupChatButton> button = createView();
    if (button) button->setChatData(message);
    return button;
}

void CCBPopupChatButton::bind(engine::ScreenBindings& b) {
    b.handler("onClickPopupChat", &CCBPopupChatButton::onClickPopupChat);
}

void CCBPopupChatButton::onClickPopupChat(engine::Object*, unsigned) {
    if (auto* row = dynamic_cast<PopupChatButtonView*>(getParent())) row->onClickPopupChat(this);
}
