#pragma once

#include "player/mission/MissionPlaceNames.h"

// The mission texts' names from the chapter tables and the town's NPC table.
class TownMissionPlaceNames : public MissionPlaceNames {
public:
    std::string cityName(int cityId) const override;
    std::string chapterName(int chapterId) const override;
    std::string npcName(int npcId) const override;
};
