#pragma once

#include <string>

#include "data/table/DataTable.h"

// An aid bonus between two characters over a range of values ("characterAidBuffer.csv").
struct CharacterAidBufferData {
    int first = 0, second = 0;  // first <= second
    int low = 0, high = 0;
    int value4 = 0;
    std::string text5;
    int value6 = 0;
    std::string text7;
    static CharacterAidBufferData fromRow(const TableRow& row);
};

// The aid bonuses between characters.
class CharacterAidBufferMgr {
public:
    static CharacterAidBufferMgr& instance();
    bool loadFromFile() { return arrayToData(TableReader::read(table_.spec())); }
    bool arrayToData(const TableReader::Rows& rows);
    const CharacterAidBufferData* getAidBuffData(int a, int b, int value) const;

private:
    CharacterAidBufferMgr();
    DataTable<CharacterAidBufferData> table_;
};
