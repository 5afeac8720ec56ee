/*
 * Loads the cities of the world map from one table and offers them by row position or by city id.
 * getDataCount with getWorldMapData serves a walk over all rows, while the id lookups serve a
 * caller that knows the city. A wrong position is logged as a bug, but an unknown id quietly gives
 * null or an empty name.
 */
#include "data/world/WorldMapPointMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kWorldTable{"world.csv",
                            TableRead::HeaderDropped,
                            0,
                            CellCount::atLeast(10),
                            "WorldMapPointMgr: array nil %s",
                            "arrayToData",
                            "arrayToData error count = %lu != %d",
                            BadRowArgs::CountAndNeeded,
                            10};
}  // namespace

WorldMapData WorldMapData::fromRow(const TableRow& row) {
    // The ten values follow the order of the struct's members, so a member inserted in the middle
    // would shift every cell after it. Only the two offsets are read as real numbers, and the name
    // is taken through unquoted.
    return {row.integer(0), row.unquoted(1), row.integer(2), row.integer(3), row.real(4),
            row.real(5),    row.integer(6),  row.integer(7), row.integer(8), row.integer(9)};
}

WorldMapPointMgr& WorldMapPointMgr::instance() {
    static WorldMapPointMgr manager;
    return manager;
}

WorldMapPointMgr::WorldMapPointMgr() : table_(kWorldTable) {}

bool WorldMapPointMgr::loadFromFile() { return arrayToData(TableReader::read(kWorldTable)); }

bool WorldMapPointMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== WorldMapPointMgr arrayToData start ======================== ");
    // A refused table ends here, so the end line and the row count are logged only for a
    // successful load.
    if (!table_.arrayToData(rows)) return false;
    engine::logDebug(" ======================== WorldMapPointMgr arrayToData end ======================== ");
    engine::logDebug("Read size:%ld", static_cast<long>(table_.store().size()));
    return true;
}

const WorldMapData* WorldMapPointMgr::getWorldMapData(int index) const {
    // Valid positions run from 0 to the row count less one: with 12 cities, 11 is the last and 12
    // gives null. The position is not the city id.
    if (index < 0 || index >= getDataCount()) {
        engine::log("BUG: getWorldMapData index is out of bound: %d", index);
        return nullptr;
    }
    return &table_.store().all()[static_cast<std::size_t>(index)];
}

const WorldMapData* WorldMapPointMgr::getWorldMapDataByCityId(int cityId) const {
    return table_.store().first([=](const WorldMapData& c) { return c.cityId == cityId; });
}

std::string WorldMapPointMgr::getCityName(int cityId) const {
    const WorldMapData* city = getWorldMapDataByCityId(cityId);
    // Gives a copy of the name, so the caller can keep it without holding on to the row.
    return city != nullptr ? city->cityName : std::string();
}
