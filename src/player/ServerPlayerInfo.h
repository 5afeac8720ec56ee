#pragma once

#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerInfos;
}

// The short record of another player that the town, arena, boss and union views show.
class ServerPlayerInfo : public engine::Object {
public:
    ServerPlayerInfo() = default;
    explicit ServerPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* message);
    // Entry i of the follow-monster list, -1 out of range.
    int getFollowMonsterId(int i) const;

    int playerId = 0;
    int characterId = 0;
    int level = 0;
    std::string name;
    int friendStatus = 0;
    int unionId = 0;
    std::string unionName;
    int contribution = 0;
    int contributionThisWeek = 0;
    bool online = false;
    int equipQuality = 0;
    int gender = 0;
    std::vector<int> followMonsterIds;
};
