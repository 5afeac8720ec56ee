/*
 * Sorts received chat messages into the lists the chat views read. handleChatData turns each
 * message of a reply into one ChatData and files that same object in up to three places: its
 * channel list, the popup or system queue, and the history. Each list holds its own Ref, so taking
 * a message out of one leaves it in the others. Channel lists are capped; the queues and the
 * history grow until their readers remove entries or clean() runs.
 */
#include "player/chat/ChatMgr.h"

#include <algorithm>

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

ChatMgr* ChatMgr::instance() {
    static ChatMgr mgr;
    return &mgr;
}

void ChatMgr::addTo(List& channel, ChatData* chat) {
    if (!chat) return;
    // The oldest message makes room before the new one goes in: with ten held, the eleventh pushes
    // out the first and the size stays at ten.
    if (channel.size() >= kChannelKeeps) channel.erase(channel.begin());
    channel.emplace_back(chat);
}

void ChatMgr::remove(List& list, ChatData* chat) {
    // Matches by object identity, not by content; a pointer that is not in the list changes
    // nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [chat](const auto& each) { return each.get() == chat; }),
               list.end());
}

void ChatMgr::addChat(ChatData* chat) {
    if (!chat) return;
    switch (chat->channel) {
        case ChatData::kWorld:
            addWorldChat(chat);
            break;
        case ChatData::kCity:
            addCityChat(chat);
            break;
        case ChatData::kUnion:
            addUnionChat(chat);
            break;
        // Private and system messages have no channel list, so they are ignored here;
        // handleChatData keeps them in the history instead.
        default:
            break;
    }
}

void ChatMgr::addAllChat(ChatData* chat) {
    if (chat) allChats_.emplace_back(chat);
}

void ChatMgr::cleanCityChat(bool inBattle) {
    cityChats_.clear();
    inBattle_ = inBattle;
}

void ChatMgr::handleSpecialChat(ChatData* chat) {
    if (!chat) return;
    // A popupKind other than these two, such as the default -1, puts the message in neither queue.
    if (chat->popupKind == ChatData::kPopupQueue) addPopupChat(chat);
    if (chat->popupKind == ChatData::kSystemQueue) addSystemChat(chat);
}

void ChatMgr::addPopupChat(ChatData* chat) {
    if (chat) popupQueue_.emplace_back(chat);
}

void ChatMgr::removePopupChat(ChatData* chat) { remove(popupQueue_, chat); }

ChatData* ChatMgr::getPopupChat(int i) const {
    return i >= 0 && i < static_cast<int>(popupQueue_.size()) ? popupQueue_[i].get() : nullptr;
}

// Messages stay queued after being returned, so a second call gives only those added since, until
// resetChatDataStatus clears the marks. removePopupChat is what takes them out.
ChatMgr::List ChatMgr::getNeedShowChat() {
    List out;
    for (const auto& chat : popupQueue_) {
        if (chat->shown) continue;
        chat->shown = true;
        out.push_back(chat);
    }
    return out;
}

void ChatMgr::resetChatDataStatus() {
    for (const auto& chat : popupQueue_) chat->shown = false;
}

void ChatMgr::addSystemChat(ChatData* chat) {
    if (chat) systemQueue_.emplace_back(chat);
}

void ChatMgr::removeSystemChat(ChatData* chat) { remove(systemQueue_, chat); }

void ChatMgr::addPersonalData(FriendData* partner) {
    // One entry per player id: a second partner with a known id is dropped and the first is kept.
    if (!partner || getPersonalData(partner->playerId)) return;
    partners_.emplace_back(partner);
}

// Later partners move down one place, so an index obtained before the removal may then name
// someone else.
void ChatMgr::removePersonalData(FriendData* partner) {
    partners_.erase(std::remove_if(partners_.begin(), partners_.end(),
                                   [partner](const auto& each) { return each.get() == partner; }),
                    partners_.end());
}

FriendData* ChatMgr::getPersonalData(int playerId) const {
    const int index = getPersonalDataIndex(playerId);
    return index < 0 ? nullptr : partners_[index].get();
}

FriendData* ChatMgr::getPersonalDataBy(int index) const {
    return index >= 0 && index < static_cast<int>(partners_.size()) ? partners_[index].get() : nullptr;
}

int ChatMgr::getPersonalDataIndex(int playerId) const {
    for (std::size_t i = 0; i < partners_.size(); ++i) {
        if (partners_[i]->playerId == playerId) return static_cast<int>(i);
    }
    return -1;
}

void ChatMgr::handleChatData(const pb::PbPlayerLocList* list) {
    if (!list) return;
    for (const auto& message : list->citychat()) {
        auto chat = ChatData::initWith(&message);
        handleSpecialChat(chat.get());
        addCityChat(chat.get());
        addAllChat(chat.get());
    }
    for (const auto& message : list->unionchat()) {
        auto chat = ChatData::initWith(&message);
        handleSpecialChat(chat.get());
        addUnionChat(chat.get());
        addAllChat(chat.get());
    }
    // System messages belong to no channel list; they reach only the history and, by popupKind, a
    // queue.
    for (const auto& message : list->syschat()) {
        auto chat = ChatData::initWith(&message);
        handleSpecialChat(chat.get());
        addAllChat(chat.get());
    }
    for (const auto& message : list->playerchat()) {
        auto chat = ChatData::initWith(&message);
        handleSpecialChat(chat.get());
        addAllChat(chat.get());
        // The first private message from a sender opens a partner entry with the id and name it
        // carries. Sender id 0 never gets one, and later messages leave the stored name as it was.
        if (chat->senderId != 0 && !getPersonalData(chat->senderId)) {
            auto partner = engine::make<FriendData>();
            partner->playerId = chat->senderId;
            partner->name = chat->senderName;
            addPersonalData(partner.get());
        }
    }
    for (const auto& message : list->worldchat()) {
        auto chat = ChatData::initWith(&message);
        addWorldChat(chat.get());
        handleSpecialChat(chat.get());
        addAllChat(chat.get());
    }
}

// Only the lists are emptied; the selection fields and the battle flag keep their values.
void ChatMgr::clean() {
    cityChats_.clear();
    unionChats_.clear();
    worldChats_.clear();
    allChats_.clear();
    popupQueue_.clear();
    partners_.clear();
    systemQueue_.clear();
}
