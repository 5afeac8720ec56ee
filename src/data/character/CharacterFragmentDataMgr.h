#pragma once

#include "data/table/DataTable.h"

// Which items are a character's fragments and its complete card ("characterFragment.csv", no heading line).
struct CharacterFragmentData {
    int characterId = 0;
    int fragmentItemId = 0;
    int perfectItemId = 0;
    static CharacterFragmentData fromRow(const TableRow& row);
};

// The character an item belongs to. Every line of the table is a row, and a table without lines clears it too.
class CharacterFragmentDataMgr {
public:
    static constexpr int kNoCharacter = -1;

    static CharacterFragmentDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    const CharacterFragmentData* getCharacterFragment(int characterId) const;
    int getCharacterId(int fragmentItemId) const;
    int getCharacterIdByPerfectId(int perfectItemId) const;
    const CharacterFragmentData* isFragmentItemId(int itemId) const;
    const CharacterFragmentData* isPerfectItemId(int itemId) const;

private:
    CharacterFragmentDataMgr() = default;
    RowList<CharacterFragmentData> rows_;
};
