#pragma once

#include <string>
#include <vector>

#include "data/skill/SkillRecords.h"
#include "data/table/DataTable.h"

// The characters' skill rows ("skill.csv") and their upgrade requirements ("skillUpgrade.csv"): skill chains,
// prices at a level and descriptions with their formula values filled in.
class SkillDataMgr {
public:
    static SkillDataMgr& instance();

    bool loadSkillDataFromFile();
    bool loadSkillUpgradeDataFromFile();
    bool loadFromURL(const std::string&) { return false; }
    bool arrayToSkillData(const TableReader::Rows& rows) { return skills_.arrayToData(rows); }
    bool arrayToSkillUpgradeData(const TableReader::Rows& rows) { return upgrades_.arrayToData(rows); }
    void addSkillData(const SkillData& data) { skills_.add(data); }
    void addUpgradeSKillData(const SkillUpgradeData& data) { upgrades_.add(data); }

    const SkillData* getSkillData(int skillId) const { return skills_.store().find(skillId); }
    // The upgrade row of the skill with the lowest key.
    const SkillUpgradeData* getSkillUpgradeData(int skillId) const;
    static int getNeedLevel(const SkillUpgradeData* upgrade, int skillId);
    static std::vector<int> getActiveSkillID(const SkillUpgradeData* upgrade);
    // The job's chain from its player model's first skill along mNextSkill. A chain that comes back to a skill
    // already listed ends there.
    std::vector<int> getAllSkillID(int job) const;
    float getSkillPrice(int skillId, int level) const;
    std::string getSkillDesc(const SkillData* data, int level) const;
    // The value in the description's number form, put in place of every token.
    static std::string replaceString(const std::string& text, const std::string& token, float value);
    static std::string formatValue(float value);
    void cleanSkillData() { skills_.clear(); }
    void cleanSkillUpradeData() { upgrades_.clear(); }
    void printSkillData() const;

private:
    SkillDataMgr();
    DataTable<SkillData, RowMap<SkillData>> skills_;
    DataTable<SkillUpgradeData, RowMap<SkillUpgradeData>> upgrades_;
};
