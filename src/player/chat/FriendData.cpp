/*
 * Builds friend entries either from a player message or from another entry. A null message gives
 * an empty reference from the factory, while the fill method leaves its object as it was.
 */
#include "player/chat/FriendData.h"

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

engine::Ref<FriendData> FriendData::initWith(const pb::PbPlayerInfos* message) {
    if (!message) return {};
    auto data = engine::make<FriendData>();
    data->initFriendData(message);
    return data;
}

// The copy is made member by member, so a field added to the class must be added here too or
// copies keep its default.
engine::Ref<FriendData> FriendData::copyFriendData(const FriendData& other) {
    auto data = engine::make<FriendData>();
    data->playerId = other.playerId;
    data->characterId = other.characterId;
    data->level = other.level;
    data->name = other.name;
    data->friendStatus = other.friendStatus;
    data->contribution = other.contribution;
    data->contributionThisWeek = other.contributionThisWeek;
    data->online = other.online;
    data->gender = other.gender;
    return data;
}

// Can refill an existing object; its combat power survives, since no message field is read for it.
void FriendData::initFriendData(const pb::PbPlayerInfos* message) {
    if (!message) return;
    playerId = message->playerid();
    characterId = message->characterid();
    level = message->playerlevel();
    name = message->playername();
    friendStatus = message->friendstatus();
    contribution = message->contribution();
    contributionThisWeek = message->contributionthisweek();
    online = message->online();
    gender = message->gender();
}
