/*
 * Loads the grade rows and answers by job: either one exact grade or the highest grade the job
 * has.
 */
#include "data/character/CharacterGradeMgr.h"

#include <algorithm>

#include "core/Log.h"

namespace {
// Seven cells are needed because fromRow reads cells 0 to 6. The log text takes the row index
// first and the count second, in step with IndexAndCount.
const TableSpec kGradeTable{"characterGrade.csv",
                            TableRead::Whole,
                            1,
                            CellCount::atLeast(7),
                            "Load character grade data, no datas",
                            nullptr,
                            "Load character grade data, i=%d wrong count:%d",
                            BadRowArgs::IndexAndCount,
                            7};
}  // namespace

// The values follow the order of the struct's members, not that of the cells: desc is declared
// last, so cell 3 comes after cells 4 to 6.
CharacterGradeData CharacterGradeData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.text(2), row.integer(4), row.integer(5), row.integer(6), row.text(3)};
}

CharacterGradeMgr& CharacterGradeMgr::instance() {
    static CharacterGradeMgr manager;
    return manager;
}

CharacterGradeMgr::CharacterGradeMgr() : table_(kGradeTable) {}

bool CharacterGradeMgr::loadFromFile() {
    const bool loaded = table_.loadFromFile();
    if (!loaded) engine::log("read CharacterGradeData.csv error");
    return loaded;
}

const CharacterGradeData* CharacterGradeMgr::getCharacterGradeData(int job, int grade) const {
    engine::logDebug("Check CharacterGradeData");
    return table_.store().first([&](const CharacterGradeData& g) { return g.job == job && g.grade == grade; });
}

// Grades 1, 3 and 2 give 3, whatever the row order. The search starts at 0, so a job without rows
// gives 0.
int CharacterGradeMgr::getMaxGrade(int job) const {
    engine::logDebug("Check CharacterGradeData");
    int highest = 0;
    for (const CharacterGradeData& g : table_.store().all())
        if (g.job == job) highest = std::max(highest, g.grade);
    return highest;
}
