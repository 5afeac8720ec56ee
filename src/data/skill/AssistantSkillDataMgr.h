#pragma once

#include <map>
#include <vector>

#include "data/skill/TeamSkillData.h"
#include "data/table/TableReader.h"

// The support skills by job and level ("supportSkill.csv"), read in two passes like the team skills. A row whose
// level has no element (negative, or not below the count) is logged and skipped.
class AssistantSkillDataMgr {
public:
    static AssistantSkillDataMgr& instance();

    bool loadDataFromFile();
    bool loadFromRows(const TableReader::Rows& rows);
    bool initTeamSkillData(const TableReader::Rows& rows);
    const AssistantSkillData* getAssistantSkillDataWithID(int job) const;
    // The enabled skills, in file order.
    std::vector<AssistantSkillData> getAllAssistantSkill() const;
    void clearData() {
        skills_.clear();
        positions_.clear();
    }

private:
    AssistantSkillDataMgr() = default;
    AssistantSkillData* find(int job);
    void writeRow(const TableRow& row);

    std::vector<AssistantSkillData> skills_;
    std::map<int, std::size_t> positions_;  // the first record of each key
};
