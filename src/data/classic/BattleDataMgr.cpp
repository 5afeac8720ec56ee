/*
 * Loads the classic-battle maps and the events placed on them into two separate tables, and
 * answers lookups by scanning the rows. An event refers to its map by map id, so a caller usually
 * goes from a map to its events with that id. The two tables are loaded, cleared and printed
 * independently of each other.
 */
#include "data/classic/BattleDataMgr.h"

#include "core/Log.h"

namespace {
// Tells the longer row shape from the shorter one, which ends before the text.
constexpr std::size_t kEventCellsWithText = 9;
// Both 8 and 9 cells are valid here, since the description is optional.
const TableSpec kEventTable{"BattleClassic.csv",
                            TableRead::HeaderDropped,
                            0,
                            CellCount::eitherOf(9, 8),
                            "array nil %s",
                            "arrayToBattleClassicData",
                            "arrayToData error count = %lu != %d",
                            BadRowArgs::CountAndNeeded,
                            9};
// 18 cells are the minimum because the map's height is read from column 17.
const TableSpec kMapTable{"BattleClassicInfo.csv",
                          TableRead::HeaderDropped,
                          0,
                          CellCount::atLeast(18),
                          "array nil %s",
                          "arrayToBattleClassicInfoData",
                          "arrayToData error count = %lu != %d",
                          BadRowArgs::CountAndNeeded,
                          18};
}  // namespace

BattleClassic BattleClassic::fromRow(const TableRow& row) {
    // The eight numbers fill the members in declaration order, columns 0 to 7, so the struct and
    // the file must keep the same order.
    BattleClassic e{row.integer(0), row.integer(1), row.integer(2), row.integer(3),
                    row.integer(4), row.integer(5), row.integer(6), row.integer(7)};
    // Column 8 exists only in a row of 9 cells; for a row of 8 the description stays empty.
    if (row.size() == kEventCellsWithText) e.descTxt = row.text(8);
    return e;
}

BattleClassicInfo BattleClassicInfo::fromRow(const TableRow& row) {
    BattleClassicInfo m;
    m.mapId = row.integer(0);
    m.battleType = row.integer(1);
    m.positionX = row.integer(2);
    m.positionY = row.integer(3);
    m.path = row.integer(4);
    m.battleName = row.text(5);
    m.battleDesc = row.text(6);
    m.battleComment = row.text(7);
    m.move = row.integer(8);
    m.level = row.integer(9);
    m.premise = row.integer(10);
    // Column 12 holds a list and is kept as texts, not numbers. Column 11 is not read, so the
    // numbering jumps from 10 to 12.
    m.reward = row.texts(12);
    m.mapRow = row.integer(13);
    m.mapCol = row.integer(14);
    m.imageId = row.integer(15);
    m.width = row.integer(16);
    m.height = row.integer(17);
    return m;
}

BattleDataMgr& BattleDataMgr::instance() {
    static BattleDataMgr manager;
    return manager;
}

BattleDataMgr::BattleDataMgr() : events_(kEventTable), maps_(kMapTable) {}

// Both tables are read whatever the first one gives; the returned value is that of the maps.
bool BattleDataMgr::loadFromFile() {
    events_.loadFromFile();
    return maps_.loadFromFile();
}

// The pointer refers to the stored map, so it must not be kept past cleanBattleClassicInfo();
// getBattleClassicInfos() gives copies instead.
const BattleClassicInfo* BattleDataMgr::getBattleClassicInfo(int mapId) const {
    return maps_.store().first([mapId](const BattleClassicInfo& m) { return m.mapId == mapId; });
}

// Both ids must match, so the same event id can stand on several maps.
const BattleClassic* BattleDataMgr::getBattleClassic(int eventId, int mapId) const {
    return events_.store().first([&](const BattleClassic& e) { return e.eventId == eventId && e.mapId == mapId; });
}

// Several events of one type may lie on a map; the first in file order is returned. With
// kFinalFight as the type this finds the map's last battle.
const BattleClassic* BattleDataMgr::getBattleClassicByType(int eventType, int mapId) const {
    return events_.store().first([&](const BattleClassic& e) { return e.eventType == eventType && e.mapId == mapId; });
}

void BattleDataMgr::printBattleClassic() const {
    engine::logDebug(" -------------------- printBattleClassic -------------------- ");
    for (const BattleClassic& e : events_.store().all())
        engine::logDebug("ID=%d mapID=%d Event:%d %d %d %d %d %d desc:%s", e.id, e.mapId, e.eventId, e.eventIcon,
                         e.eventRate, e.eventType, e.eventCategory, e.eventValue, e.descTxt.c_str());
}

void BattleDataMgr::printBattleClassicInfo() const {
    engine::logDebug(" -------------------- printBattleClassicInfo -------------------- ");
    for (const BattleClassicInfo& m : maps_.store().all())
        engine::logDebug("mapId:%d battle=%d %s %s %s move=%d level=%d premise=%d", m.mapId, m.battleType,
                         m.battleName.c_str(), m.battleDesc.c_str(), m.battleComment.c_str(), m.move, m.level,
                         m.premise);
}
