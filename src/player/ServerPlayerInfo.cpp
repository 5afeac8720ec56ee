/*
 * Copies a player message into plain fields, so the record does not depend on the message's
 * lifetime.
 */
#include "player/ServerPlayerInfo.h"

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

ServerPlayerInfo::ServerPlayerInfo(const pb::PbPlayerInfos* message) {
    // A null message leaves the member defaults, with player id 0.
    if (!message) return;
    playerId = message->playerid();
    characterId = message->characterid();
    level = message->playerlevel();
    name = message->playername();
    friendStatus = message->friendstatus();
    unionId = message->unionid();
    unionName = message->unionname();
    contribution = message->contribution();
    contributionThisWeek = message->contributionthisweek();
    online = message->online();
    equipQuality = message->eququality();
    gender = message->gender();
    followMonsterIds.assign(message->followmonsterid().begin(), message->followmonsterid().end());
}

int ServerPlayerInfo::getFollowMonsterId(int i) const {
    // The sign test guards the index, and the cast keeps the comparison signed. With two entries,
    // 0 and 1 are valid and 2 gives -1.
    return i >= 0 && i < static_cast<int>(followMonsterIds.size()) ? followMonsterIds[i] : -1;
}
