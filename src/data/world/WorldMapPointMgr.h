#pragma once

#include <string>

#include "data/table/DataTable.h"

// One city of the world map ("world.csv").
struct WorldMapData {
    int cityId = 0;
    std::string cityName;
    int value2 = 0;
    int page = 0;  // below 1: not drawn
    float offsetX = 0, offsetY = 0;
    int imageRows = 0, imageCols = 0;
    int value8 = 0, value9 = 0;
    static WorldMapData fromRow(const TableRow& row);
};

// The cities (towns) of the world map.
class WorldMapPointMgr {
public:
    static WorldMapPointMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    int getDataCount() const { return static_cast<int>(table_.store().size()); }
    const WorldMapData* getWorldMapData(int index) const;
    const WorldMapData* getWorldMapDataByCityId(int cityId) const;
    std::string getCityName(int cityId) const;

private:
    WorldMapPointMgr();
    DataTable<WorldMapData> table_;
};
