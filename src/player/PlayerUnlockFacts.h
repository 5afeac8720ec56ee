#pragma once

#include "data/unlock/UnlockPlayer.h"

// The unlock rules' view of the player: the player's data, characters and missions.
class PlayerUnlockFacts : public UnlockPlayer {
public:
    std::optional<int> characterLevel(int job) override;
    int playerLevel() override;
    int vipLevel() override;
    bool missionCompleted(int missionId) override;
    std::optional<std::string> missionName(int missionId) override;
    long long currencyHeld(int currency) override;
};
