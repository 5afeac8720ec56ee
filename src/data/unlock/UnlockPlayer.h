#pragma once

#include <memory>
#include <optional>
#include <string>

// What the unlock rules read of the player: the levels, the missions done and the currencies held. The player state
// installs it when the game starts; without one no rule that reads the player opens and nothing is held.
class UnlockPlayer {
public:
    virtual ~UnlockPlayer() = default;

    static void install(std::unique_ptr<UnlockPlayer> player);
    // The installed player, or null.
    static UnlockPlayer* installed();

    // The level of the character of the job; none when the player has no such character.
    virtual std::optional<int> characterLevel(int job) = 0;
    virtual int playerLevel() = 0;
    virtual int vipLevel() = 0;
    virtual bool missionCompleted(int missionId) = 0;
    // The mission's name as the rules quote it; none when the mission is not known.
    virtual std::optional<std::string> missionName(int missionId) = 0;
    virtual long long currencyHeld(int currency) = 0;
};
