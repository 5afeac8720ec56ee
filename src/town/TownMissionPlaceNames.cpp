#include "town/TownMissionPlaceNames.h"

#include "modes/chapter/ChapterMgr.h"
#include "town/NpcMgr.h"

std::string TownMissionPlaceNames::cityName(int cityId) const { return ChapterMgr::instance().getCityName(cityId); }

std::string TownMissionPlaceNames::chapterName(int chapterId) const {
    return ChapterMgr::instance().getChapterName(chapterId);
}

std::string TownMissionPlaceNames::npcName(int npcId) const { return NpcMgr::instance()->getNpcName(npcId); }
