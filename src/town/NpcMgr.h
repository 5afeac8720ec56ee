#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/util/CSVReader.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "town/NpcInfo.h"

// The NPCs of the current city (from its city file, in file order) and the names of every NPC by id (from the
// static NPC table, for texts elsewhere). It places the city's NPCs in town as their missions allow.
class NpcMgr {
public:
    static constexpr const char* kNpcTable = "npc.csv";
    static constexpr std::size_t kNpcColumns = 10;
    // Tile height used for the lowest NPC line.
    static constexpr float kTileSize = 48;
    static constexpr float kNoNpcY = 999999;

    static NpcMgr* instance();

    void loadFromFile();
    bool arrayToNpcData(const CSVReader::Table& rows);
    void clearNpcData() { names_.clear(); }
    std::string getNpcNameWithNpcData(int id) const;

    void addNpc(NpcInfo* info);
    void clean() { infos_.clear(); }
    NpcInfo* getNpcInfo(int id) const;
    std::string getNpcName(int id) const;
    std::string getNpcNamePng(int id) const;
    NpcInfo* getAnyNpcByType(int type) const;
    int getGeneralMapNpc() const;
    int getEliteMapNpc() const;
    float getMinNpcY() const;
    engine::Point getTeleportPoint() const { return {0, 0}; }
    void reloadVillageNpc();
    void printAll() const;
    void printAllNpcChat() const;
    const std::vector<engine::Ref<NpcInfo>>& getAllNpcInfo() const { return infos_; }

private:
    NpcMgr() = default;

    static bool isMissionDone(int missionId);

    std::map<int, std::string> names_;
    std::vector<engine::Ref<NpcInfo>> infos_;
};
