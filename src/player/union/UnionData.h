/*
 * Holds one union's figures and player lists, and answers who belongs to it and in what role by
 * searching those lists. Records are shared through counted references, so one player object can
 * sit in several lists at once. The pointers handed out are borrowed and last while some reference
 * to the record remains.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"
#include "player/ServerPlayerInfo.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerUnion;
class PbPlayerContribution;
}  // namespace com::zelno::veltrane::kr5::protocol

// The player's union as the union window receives it: level, funds, experience, leader, deputies and members, and
// what the window adds (join requests, daily contribution records). The funds are 64-bit, as the server keeps them.
class UnionData : public engine::Object {
public:
    using Members = std::vector<engine::Ref<ServerPlayerInfo>>;
    struct DailyRecord {
        int playerId = 0;
        std::string timeText;
        int contribution = 0;
    };

    explicit UnionData(const com::zelno::veltrane::kr5::protocol::PbPlayerUnion* message);

    bool isLeader(int playerId) const { return leader->playerId == playerId; }
    bool isDeputyLeader(int playerId) const { return find(deputies, playerId) != nullptr; }
    bool isInUnion(int id) const { return unionId == id; }
    // Both must hold: this is the union asked about, and the player is in its members list.
    bool isMember(int id, int playerId) const { return unionId == id && find(members, playerId) != nullptr; }
    ServerPlayerInfo* getMember(int playerId) const { return find(members, playerId); }
    ServerPlayerInfo* getDeputyLeader(int playerId) const { return find(deputies, playerId); }
    ServerPlayerInfo* getRequestPlayer(int playerId) const { return find(requests, playerId); }

    void addMember(ServerPlayerInfo* player);
    void addDeputyLeader(ServerPlayerInfo* player);
    void addRequestPlayer(ServerPlayerInfo* player);
    void removeMember(ServerPlayerInfo* player);
    void removeDeputyLeader(ServerPlayerInfo* player);
    void removeRequestPlayer(ServerPlayerInfo* player);

    void addDailyRecord(const com::zelno::veltrane::kr5::protocol::PbPlayerContribution* record);
    std::size_t getDailyRecordCount() const { return dailyRecords.size(); }
    const DailyRecord* getDailyRecord(int i) const;

    int unionId = 0;
    std::string name;
    int level = 0;
    int rank = 0;
    // The figure from the message, not members.size(); addMember and removeMember do not change
    // it.
    int memberCount = 0;
    int maxMemberCount = 0;
    // Set by the constructor even without a message and read unchecked by isLeader, so it must not
    // be set to null.
    engine::Ref<ServerPlayerInfo> leader;
    std::int64_t coin = 0;
    std::int64_t gem = 0;
    // A deputy loaded from the message is in members too, as the same object.
    Members deputies;
    Members members;
    std::string description;
    int leftExp = 0;
    int totalExp = 0;
    int weekExp = 0;
    // Not filled by the constructor; entries come through addRequestPlayer.
    Members requests;
    std::vector<DailyRecord> dailyRecords;
    bool hasRequest = false;

private:
    static ServerPlayerInfo* find(const Members& list, int playerId);
    // Matches by pointer, so another record with the same player id stays.
    static void remove(Members& list, ServerPlayerInfo* player);
};
