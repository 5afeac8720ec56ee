#pragma once

#include <map>
#include <set>
#include <vector>

#include "protocol/UserProto.pb.h"

namespace standin::world {

// A role's place among the other players: its relation to each (2 a friend, -1 on its blacklist; a player not
// listed has none), the players who asked to be its friend, those it talked to lately and its private lines with each
// (both ways, in the order said, with the other player of each). The gifts of life it has left are the player status's
// own count, which the town's reminder reads too. The first look seeds a friend, a request and a conversation among the
// town's walkers.
struct SocialRecord {
    bool started = false;
    std::map<int, int> relations;
    std::set<int> requests;
    std::set<int> recent;
    std::vector<pb::PbChatMessage> privateLines;
    std::vector<int> linePartners;  // the other player of each private line
};

}  // namespace standin::world
