#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace standin::world {

// The union a role founded, as the stand-in keeps it for that role: its members besides the role (the sample's
// players, who ask to join, are taken in and sent away), the deputies among them, the join requests, the notice,
// the funds, the day's contribution log and the warehouse with its log. The role's union id and name live in its player
// status; it leads the union until it hands the lead to a deputy. The unions the role asked to join are kept as well.
struct UnionRecord {
    int unionId = 0;
    std::string name;
    int leaderId = 0;
    std::vector<pb::PbPlayerInfos> members;
    std::set<int> deputies;
    std::vector<pb::PbPlayerInfos> requests;
    std::string notice;
    std::int64_t coin = 0;
    std::int64_t gem = 0;
    std::vector<pb::PbPlayerContribution> log;
    // The union's bag (item id and count by slot) and the warehouse's log of gifts and payments.
    std::vector<int> bagItems;
    std::vector<int> bagCounts;
    std::vector<pb::PbUnionBagItemUseLog> bagLog;
    // The day's check-in: one entry a seat, -1 empty, 0 a hired guest, else the member seated.
    std::vector<int> seats;
    // The worship tower's storeys built.
    int towerLevel = 0;
    // The training house: the sample's members in its rooms (room id to player id), the room the role holds (0
    // none) and the challenges it has made today.
    std::map<int, int> roomHolders;
    int heldRoom = 0;
    int challenges = 0;
    std::set<int> applied;
};

}  // namespace standin::world
