/*
 * Fills the table records from rows of text by fixed column positions and derives names and
 * picture files from them. A point holds only the number of its mission type, so its name and
 * bottom picture come from a lookup in RunningsDataMgr at each call, which needs the type table
 * loaded.
 */
#include "minigame/RunningsRecords.h"

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "minigame/RunningsDataMgr.h"

namespace {
// A missing cell reads as 0, so a short row cannot cause a read past its end.
int cell(const std::vector<std::string>& row, std::size_t i) {
    return i < row.size() ? StringUtil::intValue(row[i].c_str(), 0) : 0;
}
std::string text(const std::vector<std::string>& row, std::size_t i) { return i < row.size() ? row[i] : ""; }
}  // namespace

void RunningsData::initWith(const std::vector<std::string>& row) {
    pointID = cell(row, 0);
    missionType = cell(row, 1);
    missionValue = cell(row, 2);
}

std::string RunningsData::getMissionName() const {
    if (const RunningsMissionType* type = RunningsDataMgr::instance()->getRunningsMission(missionType)) {
        return type->missionName;
    }
    // Reached only when the type has no row. Type 3 gives the key RUNNINGS_DATA_MGR_03; numbers
    // outside 1 to 9 give an empty name.
    if (missionType < 1 || missionType > kNamedTypes) return {};
    const std::string key = TextFormat::format("RUNNINGS_DATA_MGR_%02d", {static_cast<long long>(missionType)});
    return Language::instance()->getText(key.c_str(), "");
}

std::string RunningsData::getTypeImageFile() const {
    return TextFormat::format("runnings_type_%d@2x.png", {static_cast<long long>(missionType)});
}

std::string RunningsData::getTypeBgImageFile() const {
    const RunningsMissionType* type = RunningsDataMgr::instance()->getRunningsMission(missionType);
    if (!type) return {};
    // Uses the type's bgIcon rather than its number, so several types can share one bottom
    // picture.
    return TextFormat::format("runnings_bottom_%d@2x.png", {static_cast<long long>(type->bgIcon)});
}

void RunningsReward::initWith(const std::vector<std::string>& row) {
    pointID = cell(row, 0);
    rewardHeart = cell(row, 1);
    rewardEnergy = cell(row, 2);
    itemID = cell(row, 3);
    rewardGem = cell(row, 4);
}

void RunningsMissionType::initWith(const std::vector<std::string>& row) {
    missionType = cell(row, 0);
    missionDesc = text(row, 1);
    missionName = text(row, 2);
    bgIcon = cell(row, 3);
}
