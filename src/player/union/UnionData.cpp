/*
 * Turns a union message into a roster: members takes the leader, then the deputies, then the
 * ordinary members, and the deputies are also listed on their own. Searches go by player id but
 * removal goes by object identity, so pass a remove method the pointer a getter returned. The
 * public add and remove methods log a null argument and change nothing.
 */
#include "player/union/UnionData.h"

#include <algorithm>

#include "core/Log.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"

UnionData::UnionData(const pb::PbPlayerUnion* message) {
    // An empty record stands in first, because isLeader reads leader without a null test, even
    // when the message is null or names no leader.
    leader = engine::make<ServerPlayerInfo>();
    if (!message) return;
    unionId = message->unionid();
    name = message->unionname();
    level = message->level();
    rank = message->ranknum();
    memberCount = message->membernum();
    maxMemberCount = message->mxmembernum();
    if (message->has_bangzhu()) leader = engine::make<ServerPlayerInfo>(&message->bangzhu());
    coin = message->coin();
    gem = message->gem();
    // When the message names no leader, this adds the empty record, so members still has an entry
    // at the front.
    members.push_back(leader);
    for (const auto& deputy : message->fubangzhu()) {
        // Both lists hold this same object; two separate copies would leave one behind when
        // removeMember erases by pointer.
        auto record = engine::make<ServerPlayerInfo>(&deputy);
        deputies.push_back(record);
        members.push_back(record);
    }
    for (const auto& member : message->bangzhong()) members.push_back(engine::make<ServerPlayerInfo>(&member));
    description = message->desctext();
    leftExp = message->leftexp();
    totalExp = message->totalexp();
    weekExp = message->weekexp();
    if (message->has_hadreq()) hasRequest = message->hadreq();
}

ServerPlayerInfo* UnionData::find(const Members& list, int playerId) {
    for (const auto& each : list) {
        if (each->playerId == playerId) return each.get();
    }
    return nullptr;
}

void UnionData::remove(Members& list, ServerPlayerInfo* player) {
    list.erase(std::remove_if(list.begin(), list.end(), [player](const auto& each) { return each.get() == player; }),
               list.end());
}

void UnionData::addMember(ServerPlayerInfo* player) {
    if (!player) return engine::log("addMember: player is nil");
    members.emplace_back(player);
}

// Touches deputies only; for isMember to find the player, members must hold the record as well.
void UnionData::addDeputyLeader(ServerPlayerInfo* player) {
    if (!player) return engine::log("addDeputyLeader: player is nil");
    deputies.emplace_back(player);
}

void UnionData::addRequestPlayer(ServerPlayerInfo* player) {
    if (!player) return engine::log("addRequestPlayer: player is nil");
    requests.emplace_back(player);
}

// Also ends the player's place as deputy. The leader field and memberCount are left alone.
void UnionData::removeMember(ServerPlayerInfo* player) {
    if (!player) return engine::log("removeMember: player is nil");
    engine::Ref<ServerPlayerInfo> keep(player);  // the lists may hold its last references
    remove(deputies, player);
    remove(members, player);
}

// The player stays in members and so goes on as an ordinary member.
void UnionData::removeDeputyLeader(ServerPlayerInfo* player) {
    if (!player) return engine::log("removeDeputyLeader: player is nil");
    engine::Ref<ServerPlayerInfo> keep(player);
    remove(deputies, player);
}

void UnionData::removeRequestPlayer(ServerPlayerInfo* player) {
    if (!player) return engine::log("removeRequestPlayer: player is nil");
    engine::Ref<ServerPlayerInfo> keep(player);
    remove(requests, player);
}

void UnionData::addDailyRecord(const pb::PbPlayerContribution* record) {
    if (!record) return engine::log("addDailyRecord: data is nil");
    dailyRecords.push_back({record->playerid(), record->timetext(), record->contribution()});
}

const UnionData::DailyRecord* UnionData::getDailyRecord(int i) const {
    // The pointer leads into the vector, so a later addDailyRecord may invalidate it.
    if (i >= 0 && i < static_cast<int>(dailyRecords.size())) return &dailyRecords[i];
    engine::log("getDailyRecord error! index=%d, count=%lu", i, static_cast<unsigned long>(dailyRecords.size()));
    return nullptr;
}
