#pragma once

#include "story/GuideTown.h"

// The town tutorial's view of the current town: the town model's NPCs, its leader and the NPC tables.
class VillageGuideTown : public GuideTown {
public:
    engine::Node* npcNode(int npcId) override;
    const MissionStatus* leaderMissionStatus(int missionId) override;
    std::optional<int> leaderMissionId() override;
    int generalMapNpc() override;
    std::optional<int> npcOfType(int type) override;
};
