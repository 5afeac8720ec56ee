#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One event placed on a classic-battle map ("BattleClassic.csv"); type 2 is the map's final fight.
struct BattleClassic {
    int id = 0, mapId = 0, eventId = 0, eventIcon = 0, eventRate = 0, eventType = 0, eventCategory = 0, eventValue = 0;
    std::string descTxt;  // only rows of 9 cells carry it
    static BattleClassic fromRow(const TableRow& row);
};

// One classic-battle map ("BattleClassicInfo.csv"): its size, picture, move limit, level, rewards and texts.
struct BattleClassicInfo {
    int mapId = 0, battleType = 0, positionX = 0, positionY = 0, path = 0;
    std::string battleName, battleDesc, battleComment;
    int move = 0, level = 0, premise = 0;
    std::vector<std::string> reward;
    int mapRow = 0, mapCol = 0, imageId = 0, width = 0, height = 0;
    static BattleClassicInfo fromRow(const TableRow& row);
};

// The classic-battle maps and their events, both read with the heading line dropped, in file order.
class BattleDataMgr {
public:
    static constexpr int kFinalFight = 2;

    static BattleDataMgr& instance();
    bool loadFromFile();
    bool arrayToBattleClassicData(const TableReader::Rows& rows) { return events_.arrayToData(rows); }
    bool arrayToBattleClassicInfoData(const TableReader::Rows& rows) { return maps_.arrayToData(rows); }
    const BattleClassicInfo* getBattleClassicInfo(int mapId) const;
    std::vector<BattleClassicInfo> getBattleClassicInfos() const { return maps_.store().all(); }
    const BattleClassic* getBattleClassic(int eventId, int mapId) const;
    const BattleClassic* getBattleClassicByType(int eventType, int mapId) const;
    void cleanBattleClassic() { events_.clear(); }
    void cleanBattleClassicInfo() { maps_.clear(); }
    void clean() {
        cleanBattleClassic();
        cleanBattleClassicInfo();
    }
    void printBattleClassic() const;
    void printBattleClassicInfo() const;

private:
    BattleDataMgr();
    DataTable<BattleClassic> events_;
    DataTable<BattleClassicInfo> maps_;
};
