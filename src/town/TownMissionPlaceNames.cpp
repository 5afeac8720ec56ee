#include "town/TownMissionPlaceNames.h"

#include "modes/chapter/ChapterMgr.h"
#include "town/NpcMgr.h"

std::string TownMissionPlaceNames::cityName(int cityId) const { return ChapterMgr::instance().getCityName(cityId); }

std::string TownMissionPlaceNames::chapterName(int chapterId) const {
    return ChapterMgr::instance().getChapterName(chapterId);
}

// An NPC of another town has no figure here; his name still comes from the NPC table.
std::string TownMissionPlaceNames::npcName(int npcId) const {
    const NpcMgr* npcs = NpcMgr::instance();
    const std::string name = npcs->getNpcName(npcId);
    return name.empty() ? npcs->getNpcNameWithNpcData(npcId) : name;
}
