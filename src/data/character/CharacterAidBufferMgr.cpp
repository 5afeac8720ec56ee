/*
 * Loads the aid bonuses and finds the one that fits a pair of characters and a value. The table
 * stores a pair once, with the smaller id first, and the lookup sorts its arguments to match. Rows
 * reach the store through arrayToData, both from the file and from a caller.
 */
#include "data/character/CharacterAidBufferMgr.h"

#include <algorithm>

#include "core/Log.h"

namespace {
const TableSpec kAidTable{"characterAidBuffer.csv",
                          TableRead::HeaderDropped,
                          0,
                          CellCount::atLeast(8),
                          "array nil %s",
                          "arrayToData",
                          "load CharacterAidBuffer error count = %lu != %d",
                          BadRowArgs::CountAndNeeded,
                          8};
}  // namespace

CharacterAidBufferData CharacterAidBufferData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2), row.integer(3),
            row.integer(4), row.text(5),    row.integer(6), row.text(7)};
}

CharacterAidBufferMgr& CharacterAidBufferMgr::instance() {
    static CharacterAidBufferMgr manager;
    return manager;
}

CharacterAidBufferMgr::CharacterAidBufferMgr() : table_(kAidTable) {}

// An empty input skips the start line but is still handed to the table, which decides the result;
// the end line appears only after a successful load.
bool CharacterAidBufferMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== CharacterAidBufferMgr arrayToData start ======================== ");
    const bool loaded = table_.arrayToData(rows);
    if (loaded)
        engine::logDebug(" ======================== CharacterAidBufferMgr arrayToData end ======================== ");
    return loaded;
}

// The order of a and b does not matter: (9, 4, 50) searches for first 4 and second 9 with 50
// between low and high, both ends included. Where ranges overlap, the first matching row wins.
const CharacterAidBufferData* CharacterAidBufferMgr::getAidBuffData(int a, int b, int value) const {
    const int first = std::min(a, b);
    const int second = std::max(a, b);
    return table_.store().first([&](const CharacterAidBufferData& d) {
        return d.first == first && d.second == second && d.low <= value && value <= d.high;
    });
}
