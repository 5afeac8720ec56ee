/*
 * Links each character to two items, its fragment and its perfect item, and answers in both
 * directions. A load replaces the whole row list, and the lookups then scan it for the first
 * match. The lookups by item id share the two is... methods, which return the row itself, so a
 * caller can use them as a test or read the character from them.
 */
#include "data/character/CharacterFragmentDataMgr.h"

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"

namespace {
constexpr const char* kFile = "characterFragment.csv";
constexpr std::size_t kCells = 3;
}  // namespace

CharacterFragmentData CharacterFragmentData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2)};
}

CharacterFragmentDataMgr& CharacterFragmentDataMgr::instance() {
    static CharacterFragmentDataMgr manager;
    return manager;
}

bool CharacterFragmentDataMgr::loadFromFile() {
    return arrayToData(RandomReaderMgr::instance().readTable2DArray(kFile));
}

// Old rows are dropped before the first line is read, so an empty input leaves an empty list. A
// line with fewer than three cells is logged and skipped while the rest still load, and the result
// is true in each case.
bool CharacterFragmentDataMgr::arrayToData(const TableReader::Rows& rows) {
    rows_.clear();
    for (const auto& cells : rows) {
        if (cells.size() < kCells) {
            engine::log("读%s错误, 列表不对 %ld -->%d", kFile, static_cast<long>(cells.size()),
                        static_cast<int>(kCells));
            continue;
        }
        const CharacterFragmentData row = CharacterFragmentData::fromRow(TableRow(cells));
        engine::logDebug("CharacterId=%d FragmentItemId=%d PerfectItemId=%d", row.characterId, row.fragmentItemId,
                         row.perfectItemId);
        rows_.add(row);
    }
    return true;
}

const CharacterFragmentData* CharacterFragmentDataMgr::getCharacterFragment(int characterId) const {
    return rows_.first([=](const CharacterFragmentData& r) { return r.characterId == characterId; });
}

// An item that is no character's fragment gives kNoCharacter, -1, and not 0, so the result has to
// be checked before it serves as an id.
int CharacterFragmentDataMgr::getCharacterId(int fragmentItemId) const {
    const CharacterFragmentData* row = isFragmentItemId(fragmentItemId);
    return row != nullptr ? row->characterId : kNoCharacter;
}

int CharacterFragmentDataMgr::getCharacterIdByPerfectId(int perfectItemId) const {
    const CharacterFragmentData* row = isPerfectItemId(perfectItemId);
    return row != nullptr ? row->characterId : kNoCharacter;
}

const CharacterFragmentData* CharacterFragmentDataMgr::isFragmentItemId(int itemId) const {
    return rows_.first([=](const CharacterFragmentData& r) { return r.fragmentItemId == itemId; });
}

const CharacterFragmentData* CharacterFragmentDataMgr::isPerfectItemId(int itemId) const {
    return rows_.first([=](const CharacterFragmentData& r) { return r.perfectItemId == itemId; });
}
