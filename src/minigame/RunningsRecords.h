#pragma once

#include <string>
#include <vector>

#include "core/Object.h"

// One point of the board-game track: its number and its mission.
class RunningsData : public engine::Object {
public:
    static constexpr int kNamedTypes = 9;

    void initWith(const std::vector<std::string>& row);
    // The mission type's name, else the built-in name of types 1-9, else empty.
    std::string getMissionName() const;
    std::string getTypeImageFile() const;
    // Empty when the point's mission type has no row.
    std::string getTypeBgImageFile() const;

    int pointID = 0;
    int missionType = 0;
    int missionValue = 0;
};

// One chest on the track and what it pays.
class RunningsReward : public engine::Object {
public:
    void initWith(const std::vector<std::string>& row);

    int pointID = 0;
    int rewardHeart = 0;
    int rewardEnergy = 0;
    int itemID = 0;
    int rewardGem = 0;
};

// One mission type with its name and the number of the point's bottom picture. The table lists the description
// before the name.
class RunningsMissionType : public engine::Object {
public:
    void initWith(const std::vector<std::string>& row);

    int missionType = 0;
    std::string missionDesc;
    std::string missionName;
    int bgIcon = 0;
};
