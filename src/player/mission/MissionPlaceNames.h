#pragma once

#include <memory>
#include <string>

// The names a mission's texts quote of the places and people it sends the player to: the cities and chapters of
// the chapter tables and the town's NPCs. The game installs them when it starts; without them the names are empty.
class MissionPlaceNames {
public:
    virtual ~MissionPlaceNames() = default;

    static void install(std::unique_ptr<MissionPlaceNames> names);
    // The installed names, or null.
    static const MissionPlaceNames* installed();

    virtual std::string cityName(int cityId) const = 0;
    virtual std::string chapterName(int chapterId) const = 0;
    virtual std::string npcName(int npcId) const = 0;
};
