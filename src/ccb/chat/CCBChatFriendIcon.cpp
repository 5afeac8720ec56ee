/*
 * Shows one private chat partner as an entry with two layers, one of which is visible at a time.
 * refresViewByFriendData has to give it a partner first, because loading a conversation returns
 * early without one. A press changes nothing in the entry itself: it stores the choice in ChatMgr,
 * and the chat window reads that when it builds its partner list again.
 */
#include "ccb/chat/CCBChatFriendIcon.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "net/Network.h"
#include "player/chat/ChatMgr.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBChatFriendIcon::bind(engine::ScreenBindings& b) {
    b.member("friendName", friendName);
    b.member("selectedLayer", selectedLayer);
    b.member("unSelectedLayer", unSelectedLayer);
    b.handler("onFriendPressed", &CCBChatFriendIcon::onFriendPressed);
    b.handler("onClosePressed", &CCBChatFriendIcon::onClosePressed);
}

void CCBChatFriendIcon::refresViewByFriendData(FriendData* partner) {
    partner_ = partner;
    setFriendSelected(false);
    friendName->setString(partner ? partner->name : std::string());
}

void CCBChatFriendIcon::setFriendSelected(bool selected) {
    selected_ = selected;
    selectedLayer->setVisible(selected);
    unSelectedLayer->setVisible(!selected);
}

void CCBChatFriendIcon::loadFriendChatMessag() {
    // A playerId of -1 counts as no partner; the chat window uses the same value for "nobody
    // selected".
    if (!partner_ || partner_->playerId == -1) return;
    // Stored before the request, so that the list rebuilt on the reply marks this partner as
    // selected.
    ChatMgr::instance()->selectedPartnerId = partner_->playerId;
    Network::instance()->loadFriendChat(partner_->playerId, 0);
    ViewHelper::startLoading();
}

void CCBChatFriendIcon::onFriendPressed(engine::Object*, unsigned) {
    if (!selected_) loadFriendChatMessag();
}

void CCBChatFriendIcon::onClosePressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ChatMgr::instance()->removePersonalData(partner_.get());
    ActionManager::instance()->addAction(ACTION_REFRESH_CHAT);
}
