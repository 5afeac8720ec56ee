/*
 * Declares the grade record and its manager, which leaves loading and storage to table_ and adds
 * the queries by job.
 */
#pragma once

#include <string>

#include "data/table/DataTable.h"

// One grade (rank-up) level of a character ("characterGrade.csv").
struct CharacterGradeData {
    // fromRow fills these members by position, so reordering them or adding one in between means
    // changing its list as well.
    int job = 0;
    int grade = 0;
    std::string name;
    int value4 = 0, value5 = 0, value6 = 0;
    std::string desc;
    static CharacterGradeData fromRow(const TableRow& row);
};

// The characters' grade levels.
class CharacterGradeMgr {
public:
    static CharacterGradeMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    const CharacterGradeData* getCharacterGradeData(int job, int grade) const;
    int getMaxGrade(int job) const;

private:
    CharacterGradeMgr();
    DataTable<CharacterGradeData> table_;
};
