/*
 * Keeps the attack rows in one shared manager, where loading, clearing and adding all go through
 * table_, so that the lookups by id and by attack type see file rows and added attacks alike.
 */
#include "data/battle/AttDataMgr.h"

#include "core/Log.h"

namespace {
// The count of 24 follows from AttProp::fromRow, which reads cells 0 to 23; longer rows are
// accepted.
const TableSpec kAttackTable{"attack.csv",
                             TableRead::Whole,
                             1,
                             CellCount::atLeast(24),
                             "loadAttackProp, no data",
                             nullptr,
                             "load attdata is error [dataArray count] = %lu",
                             BadRowArgs::Count,
                             24};
}  // namespace

AttDataMgr& AttDataMgr::instance() {
    static AttDataMgr manager;
    return manager;
}

AttDataMgr::AttDataMgr() : table_(kAttackTable) {}

bool AttDataMgr::loadFromFile() { return table_.loadFromFile(); }

bool AttDataMgr::arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }

const AttProp* AttDataMgr::getAttProp(int id) const {
    const AttProp* prop = table_.store().find(id);
    if (prop != nullptr) engine::logDebug("getAttProp ret id=%d, getAttProp id = %d", prop->mId, id);
    return prop;
}

// The store is keyed by id, so a search by type visits each row; no match gives an empty list.
std::vector<int> AttDataMgr::findAttIDByAttType(int type) const {
    std::vector<int> ids;
    for (const auto& [id, prop] : table_.store().all())
        if (prop.mAttackType == type) ids.push_back(id);
    return ids;
}
