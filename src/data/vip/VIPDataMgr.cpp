/*
 * Keeps two tables, the VIP levels and the limits that go with them, and answers lookups by row
 * position. Nothing is found until loadFromFile, or the two arrayTo methods with rows already
 * read, has filled them. The two lookups count differently: getVipData takes a level from 1 and
 * subtracts one, while getVipPrivilege uses its index as the row. Pointers handed out lead into
 * the stored rows, so the caller does not own them.
 */
#include "data/vip/VIPDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kVipTable{"VIP.csv",
                          TableRead::HeaderDropped,
                          0,
                          CellCount::atLeast(3),
                          "array nil %s",
                          "arrayToData",
                          "arrayToData error count = %lu != %d",
                          BadRowArgs::CountAndNeeded,
                          3};
const TableSpec kPrivilegeTable{"VipLimitData.csv",
                                TableRead::HeaderDropped,
                                0,
                                CellCount::atLeast(9),
                                "array nil %s",
                                "arrayToPrivilegeData",
                                "arrayToData error count = %lu != %d",
                                BadRowArgs::CountAndNeeded,
                                9};
}  // namespace

VipData VipData::fromRow(const TableRow& row) { return {row.integer(0), row.integer(1), row.text(2)}; }

VipPrivilege VipPrivilege::fromRow(const TableRow& row) {
    VipPrivilege p;
    // Reads nine cells, the least that kPrivilegeTable accepts, so kColumns and the counts in that
    // spec have to change together.
    for (int c = 0; c < kColumns; ++c) p.values[c] = row.integer(static_cast<std::size_t>(c));
    return p;
}

VIPDataMgr& VIPDataMgr::instance() {
    static VIPDataMgr manager;
    return manager;
}

VIPDataMgr::VIPDataMgr() : levels_(kVipTable), privileges_(kPrivilegeTable) {}

bool VIPDataMgr::loadFromFile() {
    // Both results are taken before they are combined, so a failed level table does not keep the
    // privileges from loading.
    const bool levels = arrayToData(TableReader::read(kVipTable));
    const bool privileges = arrayToPrivilegeData(TableReader::read(kPrivilegeTable));
    return levels && privileges;
}

bool VIPDataMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== VIPDataMgr arrayToData start ======================== ");
    // The start line is logged for non-empty rows and the end line only after success, so a start
    // without an end in the log marks a refused table.
    const bool loaded = levels_.arrayToData(rows);
    if (loaded) engine::logDebug(" ======================== VIPDataMgr arrayToData end ======================== ");
    return loaded;
}

bool VIPDataMgr::arrayToPrivilegeData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== VIPDataMgr arrayToPrivilegeData start ======================== ");
    const bool loaded = privileges_.arrayToData(rows);
    if (loaded)
        engine::logDebug(" ======================== VIPDataMgr arrayToPrivilegeData end ======================== ");
    return loaded;
}

const VipData* VIPDataMgr::getVipData(int vipLevel) const {
    // Level 1 is row 0. With three rows, level 3 gives index 2, while levels 0 and 4 give -1 and 3
    // and are refused.
    const int index = vipLevel - 1;
    if (index < 0 || index >= getVipDataCount()) {
        engine::log("BUG: getVipData index is out of bound: %d", index);
        return nullptr;
    }
    return &levels_.store().all()[static_cast<std::size_t>(index)];
}

int VIPDataMgr::getMaxGem() const {
    if (levels_.store().empty()) {
        engine::log("getMaxGem fail");
        return 0;
    }
    // Takes the last row as the top level, which holds as long as the file lists the levels in
    // rising order.
    return levels_.store().all().back().needGem;
}

std::string VIPDataMgr::getVipDesc(int vipLevel) const {
    // A level out of range leaves two log lines, one from getVipData and one from here, and yields
    // an empty text.
    const VipData* data = getVipData(vipLevel);
    if (data == nullptr) {
        engine::log("getVipDesc: error data is nil level = %d", vipLevel);
        return {};
    }
    return data->text;
}

const VipPrivilege* VIPDataMgr::getVipPrivilege(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= privileges_.store().size()) {
        engine::log("BUG: getVipPrivilege index is out of bound: %d", index);
        return nullptr;
    }
    return &privileges_.store().all()[static_cast<std::size_t>(index)];
}

int VIPDataMgr::getVipLevelByExp(int gems) const {
    // Zero gems end here, before the table is looked at, so a first level that needs 0 gems is
    // still not granted to them.
    if (gems <= 0) return 0;
    for (const VipData& level : levels_.store().all()) {
        // The first level that costs more than the total ends the walk, and the level below it is
        // the answer. With needs of 10, 50 and 100 for levels 1 to 3, 30 gems stop at 50 and give
        // 1, 5 gems give 0, and 50 gems give 2. This relies on rising needs and on level numbers
        // without gaps.
        if (level.needGem > gems) return level.vipLevel - 1;
        if (level.needGem == gems) return level.vipLevel;
    }
    return levels_.store().empty() ? 0 : levels_.store().all().back().vipLevel;
}
