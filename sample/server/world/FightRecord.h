#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace standin::world {

// The fight a role has been given and not yet closed: what its upload must agree with, and its reward cards.
struct FightRecord {
    std::string logId;
    int seed = 0;
    int chapterId = 0;
    std::vector<pb::PbItemCard> boxes;
    // Places in `boxes` revealed so far, in order.
    std::vector<int> opened;
    // The price of the next pick, named by the last one; 0 before the first.
    int nextPrice = 0;
    bool morePicksOffered = true;
};

// The value of the fight's last random draw as the client's generator gives it: the count-th step of the seeded
// sequence, taken as its final draw (the step modulo 32767). -1 for a count below 1.
int finalFightDraw(int seed, int count);

// Whether an uploaded fight agrees with the fight the server gave: the same log id, and a last random value that
// is the final draw of the seed after the reported number of draws.
bool uploadMatches(const FightRecord& fight, const pb::FightResult& result);

// The place of the next reward card to reveal, chosen by the server before the player taps: the unrevealed cards
// taken in turn from a start the seed decides. -1 when every card is revealed.
int nextBoxPlace(const FightRecord& fight);

}  // namespace standin::world
