#pragma once

#include "data/character/CharacterRecords.h"
#include "data/table/DataTable.h"

// How many hits a job's normal (0), critical (1) and skill (2) attacks count ("CharacterHits.csv", no heading
// line: every line is a row).
class CharacterHitsDataMgr {
public:
    enum HitKind { HIT_ATTACK = 0, HIT_CRITICAL = 1, HIT_SKILL = 2 };

    static CharacterHitsDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    int getCharacterHitBy(int job, int kind) const;
    void print() const;

private:
    CharacterHitsDataMgr();
    DataTable<CharacterHits> table_;
};
