/*
 * Groups the team skill rows by skill id and spreads each skill's values over arrays indexed by
 * level. Loading clears the old skills, counts rows per skill, sizes the arrays from the counts,
 * then goes over the same rows again to write them. This order is binding: writeRow relies on the
 * record and the array sizes that initTeamSkillData prepared. The vector holds the skills in order
 * of first appearance, and the map gives each id its index there.
 */
#include "data/skill/TeamSkillDataMgr.h"

#include "core/Log.h"

namespace {

constexpr std::size_t kTeamCells = 17;
constexpr std::size_t kFirstLevelCells = 18;  // a level-1 row also carries the unlock value
constexpr int kFirstLevel = 1;
const TableSpec kTeamTable{"teamSkill.csv",
                           TableRead::Whole,
                           1,
                           CellCount::atLeast(kTeamCells),
                           "load Team Skill,no datas",
                           nullptr,
                           "Load team skill, i=%d wrong count:%lu",
                           BadRowArgs::IndexAndCount,
                           17};

}  // namespace

TeamSkillDataMgr& TeamSkillDataMgr::instance() {
    static TeamSkillDataMgr manager;
    return manager;
}

TeamSkillData* TeamSkillDataMgr::find(int id) {
    const auto found = positions_.find(id);
    return found == positions_.end() ? nullptr : &skills_[found->second];
}

const TeamSkillData* TeamSkillDataMgr::getTeamSkillDataWithID(int id) const {
    return const_cast<TeamSkillDataMgr*>(this)->find(id);
}

bool TeamSkillDataMgr::loadDataFromFile() {
    const TableReader::Rows rows = TableReader::read(kTeamTable);
    // An empty read returns before the clear, so the skills of an earlier load stay available.
    if (rows.empty()) {
        engine::log("load teamSkill.csv,no datas");
        return false;
    }
    return loadFromRows(rows);
}

// Clearing first matters because initTeamSkillData adds to what is stored: counting the same three
// rows twice would raise a count of 4 to 7. It also means that the old skills are gone even when
// the result is false.
bool TeamSkillDataMgr::loadFromRows(const TableReader::Rows& rows) {
    clearData();
    if (!initTeamSkillData(rows)) return false;
    TableReader::convert(
        rows, kTeamTable, [] {}, [this](const TableRow& row, int index) { writeRow(row, index); });
    return true;
}

bool TeamSkillDataMgr::initTeamSkillData(const TableReader::Rows& rows) {
    const bool any = TableReader::convert(
        rows, kTeamTable, [] {},
        [this](const TableRow& row, int) {
            // Looked up afresh for each row, since appending a record can move the vector's
            // elements and leave earlier pointers dangling.
            TeamSkillData* skill = find(row.integer(0));
            if (skill == nullptr) {
                positions_.emplace(row.integer(0), skills_.size());
                skills_.emplace_back();
                skill = &skills_.back();
                skill->mSkillId = row.integer(0);
            }
            ++skill->mLevelCount;
        });
    // Sizing waits until the whole table is counted, because the rows of one skill need not be
    // adjacent.
    for (TeamSkillData& skill : skills_) skill.initSkillValuesArray();
    return any;
}

void TeamSkillDataMgr::writeRow(const TableRow& row, int index) {
    const int level = row.integer(1);
    // The table's rule guarantees cells 0 to 16, but a level-1 row is also read at cell 17.
    // Testing before the first write keeps a short row from being stored in part.
    if (level == kFirstLevel && row.size() < kFirstLevelCells) {
        TableReader::logBadRow(kTeamTable, index, row.size(), 0);
        return;
    }
    TeamSkillData* skill = find(row.integer(0));
    if (skill == nullptr) {
        engine::log("Load team skill, error skill = %d no find", row.integer(0));
        return;
    }
    // The bound is the number of rows, not the highest level in the file: rows for levels 1, 2 and
    // 5 give a count of 4, so the level-5 row is skipped.
    if (level < 0 || level >= skill->mLevelCount) {
        engine::logDebug("Load team skill, skill = %d, max = %d, level = %d", skill->mSkillId, skill->mLevelCount,
                         level);
        return;
    }
    const auto at = static_cast<std::size_t>(level);
    skill->mValue2[at] = row.integer(2);
    skill->mValue6[at] = row.integer(6);
    skill->mValue7[at] = row.integer(7);
    skill->mAttackIds[at] = row.integer(8);
    skill->mValue9[at] = row.integer(9);
    skill->mValue12[at] = row.integer(12);
    skill->mValue13[at] = row.integer(13);
    skill->mValue16[at] = row.integer(16);
    skill->mValue10[at] = row.real(10);
    skill->mValue11[at] = row.real(11);
    skill->mValue14[at] = row.real(14);
    skill->mValue15[at] = row.real(15);
    // Icon and name belong to the whole skill; each written row replaces them, so the last one
    // decides.
    skill->mIcon = row.integer(3);
    skill->mName = row.text(4);
    // Entry L - 1 matches level L only when a skill's rows are written in the order 1, 2, 3
    // without a gap.
    skill->mLevelDescs.push_back(row.text(5));
    if (level == kFirstLevel) skill->mUnlockValue = row.integer(17);
    engine::logDebug("teamskill section =%d %d %d %d %d %d %d  %d %.2f %.2f %d  %d %.2f %.2f %d %d", skill->mSkillId,
                     level, row.integer(2), row.integer(6), row.integer(7), row.integer(8), row.integer(9),
                     row.integer(12), static_cast<double>(row.real(10)), static_cast<double>(row.real(11)),
                     row.integer(13), row.integer(16), static_cast<double>(row.real(14)),
                     static_cast<double>(row.real(15)), skill->mIcon, skill->mUnlockValue);
}
