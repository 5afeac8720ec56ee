#pragma once

#include <vector>

#include "core/Ref.h"
#include "player/chat/ChatData.h"
#include "player/chat/FriendData.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerLocList;
}

// The chat as the client has seen it: the newest messages of the world, city and union channels, the popup and
// system queues of the town HUD, the history of every message, the private-chat partners and the chat window's
// selection. Filled from the town's position-sync replies; emptied at logout.
class ChatMgr {
public:
    using List = std::vector<engine::Ref<ChatData>>;
    static constexpr std::size_t kChannelKeeps = 10;

    static ChatMgr* instance();

    void addWorldChat(ChatData* chat) { addTo(worldChats_, chat); }
    void addCityChat(ChatData* chat) { addTo(cityChats_, chat); }
    void addUnionChat(ChatData* chat) { addTo(unionChats_, chat); }
    void addChat(ChatData* chat);
    const List& getWorldChat() const { return worldChats_; }
    const List& getCityChat() const { return cityChats_; }
    const List& getUnionChat() const { return unionChats_; }
    void addAllChat(ChatData* chat);
    const List& getAllChat() const { return allChats_; }
    // The town's chat strip takes each message it shows out of the list.
    void removeAllChat(ChatData* chat) { remove(allChats_, chat); }
    void cleanCityChat(bool inBattle);
    bool isInBattle() const { return inBattle_; }
    void handleSpecialChat(ChatData* chat);

    void addPopupChat(ChatData* chat);
    void removePopupChat(ChatData* chat);
    ChatData* getPopupChat(int i) const;
    // The queued popup messages not shown yet, each marked shown; empty when the queue is.
    List getNeedShowChat();
    void resetChatDataStatus();

    void addSystemChat(ChatData* chat);
    ChatData* getSystemChat() const { return systemQueue_.empty() ? nullptr : systemQueue_.front().get(); }
    void removeSystemChat(ChatData* chat);
    bool hasSystemChat() const { return !systemQueue_.empty(); }

    void addPersonalData(FriendData* partner);
    void removePersonalData(FriendData* partner);
    FriendData* getPersonalData(int playerId) const;
    FriendData* getPersonalDataBy(int index) const;
    int getPersonalDataIndex(int playerId) const;
    std::size_t getPersonalCount() const { return partners_.size(); }

    void handleChatData(const com::zelno::veltrane::kr5::protocol::PbPlayerLocList* list);
    void clean();

    int selectedChannel = ChatData::kWorld;
    int selectedPartnerIndex = -1;
    int selectedPartnerId = -1;
    // Where a private line goes (-1: nobody), sent with the line.
    int privateReceiverId = -1;

private:
    ChatMgr() = default;
    static void addTo(List& channel, ChatData* chat);
    static void remove(List& list, ChatData* chat);

    List cityChats_, unionChats_, worldChats_, allChats_, popupQueue_;
    std::vector<engine::Ref<FriendData>> partners_;
    List systemQueue_;
    bool inBattle_ = false;
};
