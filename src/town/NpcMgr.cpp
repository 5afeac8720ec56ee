/*
 * Keeps two separate stores: names by id from the static table, and the records of the current
 * city in the order they were added. The lookups walk the city list, which is short enough for a
 * plain search, and answer null, 0 or an empty text when nothing fits. reloadVillageNpc turns the
 * records into NPCs in town, so the list must be filled and the mission states known before it
 * runs.
 */
#include "town/NpcMgr.h"

#include <cstdlib>

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"
#include "player/mission/MissionMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

NpcMgr* NpcMgr::instance() {
    static NpcMgr mgr;
    return &mgr;
}

void NpcMgr::loadFromFile() { arrayToNpcData(RandomReaderMgr::instance().readTable2DArray(kNpcTable, 1)); }

bool NpcMgr::arrayToNpcData(const CSVReader::Table& rows) {
    if (rows.empty()) engine::log("array nil %s", "arrayToNpcData");
    // The old names go even when the new table is empty. The result is true in either case, so it
    // does not tell whether a name was read.
    clearNpcData();
    engine::logDebug(" ======================== NpcMgr arrayToNpcData start ======================== ");
    for (const auto& row : rows) {
        // Only the first two columns are used, but a row of fewer than 10 is skipped whole as
        // damaged; the rows after it still count.
        if (row.size() < kNpcColumns) {
            engine::log("arrayToData error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kNpcColumns));
            continue;
        }
        // A later row with the same id replaces the earlier name, and an id that is not a number
        // is stored under 0.
        names_[std::atoi(row[0].c_str())] = row[1];
    }
    engine::logDebug(" ======================== NpcMgr arrayToNpcData end ======================== ");
    return true;
}

std::string NpcMgr::getNpcNameWithNpcData(int id) const {
    auto it = names_.find(id);
    return it != names_.end() ? it->second : std::string();
}

void NpcMgr::addNpc(NpcInfo* info) {
    if (info == nullptr) {
        engine::log("NpcMgr::addNpc   nil");
        return;
    }
    // Duplicates are not filtered: an id added twice stays twice, and getNpcInfo answers the
    // first.
    infos_.emplace_back(info);
}

NpcInfo* NpcMgr::getNpcInfo(int id) const {
    for (const auto& info : infos_)
        if (info->getNpcId() == id) return info.get();
    return nullptr;
}

std::string NpcMgr::getNpcName(int id) const {
    const NpcInfo* info = getNpcInfo(id);
    return info != nullptr ? info->getName() : std::string();
}

// Picks the name picture by type, not by id. An unknown NPC and a type without a picture both give
// an empty text, so callers must be ready for it.
std::string NpcMgr::getNpcNamePng(int id) const {
    const NpcInfo* info = getNpcInfo(id);
    if (info == nullptr) return {};
    switch (info->getType()) {
        case NPC_TYPE_SHOP:
            return "shop.png";
        case NPC_TYPE_BAG:
            return "bibao.png";
        case NPC_TYPE_MEDAL:
            return "xunzhang.png";
        case NPC_TYPE_STATUE:
            return "xingxiang.png";
        case NPC_TYPE_ARENA:
            return "jingji.png";
        default:
            return {};
    }
}

NpcInfo* NpcMgr::getAnyNpcByType(int type) const {
    for (const auto& info : infos_)
        if (info->getType() == type) return info.get();
    return nullptr;
}

int NpcMgr::getGeneralMapNpc() const {
    const NpcInfo* info = getAnyNpcByType(NPC_TYPE_GENERAL_MAP);
    // 0 stands for a city without such an NPC.
    return info != nullptr ? info->getNpcId() : 0;
}

// Runs through the whole list, so the last match wins: with elite NPCs 7 and 9 in that order it
// answers 9, where getAnyNpcByType would find 7.
int NpcMgr::getEliteMapNpc() const {
    int id = 0;
    for (const auto& info : infos_)
        if (info->getType() == NPC_TYPE_ELITE_MAP) id = info->getNpcId();
    return id;
}

// Finds the smallest y among the NPC rows: rows 4 and 7 give 4 * 48 = 192. An empty list gives
// kNoNpcY, which lies beyond any usual row.
float NpcMgr::getMinNpcY() const {
    float lowest = kNoNpcY;
    for (const auto& info : infos_) {
        const float y = static_cast<float>(info->getGy()) * kTileSize;
        if (y < lowest) lowest = y;
    }
    return lowest;
}

// Either source is enough, the mission manager or the leader's own status. Without a leader the
// manager alone decides.
bool NpcMgr::isMissionDone(int missionId) {
    if (MissionMgr::instance()->isCompletedMission(missionId)) return true;
    const VillagePlayer* leader = Village::instance()->getTeamLeader();
    return leader != nullptr && leader->isMissionCompleted(missionId);
}

void NpcMgr::reloadVillageNpc() {
    Village* village = Village::instance();
    // A snapshot: placing an NPC must not be disturbed by a change of the list.
    const auto infos = infos_;
    for (const auto& info : infos) {
        // The two missions bound the NPC's stay. With appear 10 and disappear 20 it is placed once
        // 10 is done and left out again once 20 is done; if both are done it is left out.
        if (const int appear = info->getAppearMission(); appear != 0) {
            engine::logDebug("###### npc %d,%s  mAppearMission=%d", info->getNpcId(), info->getName().c_str(), appear);
            if (!isMissionDone(appear)) continue;
        }
        if (const int gone = info->getDisappearMission(); gone != 0) {
            engine::logDebug("###### npc %d,%s  mDisappearMission=%d", info->getNpcId(), info->getName().c_str(), gone);
            if (isMissionDone(gone)) continue;
        }
        VillageNpc* npc = village->addNpcToVillage(info->getMonsterId(), info->getNpcId());
        // One NPC that cannot be made is logged and skipped, and the rest are still placed.
        if (npc == nullptr) {
            engine::log("--- reloadVillageNpc init npc error id=%d", info->getMonsterId());
            continue;
        }
        npc->initNpcData();
        const float tw = village->getTileW();
        const float th = village->getTileH();
        // The half tile moves the NPC from the tile's corner to its centre: with a tile width of
        // 48, column 3 gives 3 * 48 + 24 = 168.
        const float x = static_cast<float>(static_cast<double>(tw * static_cast<float>(info->getGx())) + tw * 0.5);
        const float y = static_cast<float>(static_cast<double>(th * static_cast<float>(info->getGy())) + th * 0.5);
        npc->setPosition(x, y);
        engine::logDebug("set npc %d at (%f,%f) [%d,%d]", info->getNpcId(), static_cast<double>(x),
                         static_cast<double>(y), info->getGx(), info->getGy());
        // Any direction other than 1 counts as right.
        npc->setDir(info->getDir() == 1 ? OBJ_DIR_LEFT : OBJ_DIR_RIGHT);
    }
}

void NpcMgr::printAll() const {
    for (const auto& info : infos_) engine::logDebug("%s", info->description().c_str());
}

void NpcMgr::printAllNpcChat() const {
    for (const auto& info : infos_) engine::logDebug("chat %d %s", info->getNpcId(), info->getChat().c_str());
}
