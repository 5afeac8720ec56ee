#pragma once

#include <map>
#include <vector>

#include "data/skill/TeamSkillData.h"
#include "data/table/TableReader.h"

// The team skills by level ("teamSkill.csv"), read in two passes: the first makes one record per skill and counts
// its rows, the second writes each row's values at its level. A row whose level has no element (negative, or not
// below the count) is logged and skipped instead of writing outside the arrays.
class TeamSkillDataMgr {
public:
    static TeamSkillDataMgr& instance();

    bool loadDataFromFile();
    bool loadFromRows(const TableReader::Rows& rows);
    bool initTeamSkillData(const TableReader::Rows& rows);
    const TeamSkillData* getTeamSkillDataWithID(int id) const;
    const std::vector<TeamSkillData>& getAllTeamSkill() const { return skills_; }
    void clearData() {
        skills_.clear();
        positions_.clear();
    }

private:
    TeamSkillDataMgr() = default;
    TeamSkillData* find(int id);
    void writeRow(const TableRow& row, int index);

    std::vector<TeamSkillData> skills_;
    std::map<int, std::size_t> positions_;  // the first record of each key
};
