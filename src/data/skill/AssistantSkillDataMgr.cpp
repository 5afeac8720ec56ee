/*
 * Builds one record per job from the support skill rows, where each row holds the values of one
 * level. A first pass creates the records and counts their rows, the arrays are then sized, and a
 * second pass fills them. Records sit in a vector in order of first appearance, with a map from
 * job to index beside it; the two must be extended and cleared together.
 */
#include "data/skill/AssistantSkillDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kSupportTable{"supportSkill.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(10),
                              "load assistant Skill,no datas",
                              nullptr,
                              "Load assistant skill, i=%d wrong count:%lu",
                              BadRowArgs::IndexAndCount,
                              10};
}  // namespace

AssistantSkillDataMgr& AssistantSkillDataMgr::instance() {
    static AssistantSkillDataMgr manager;
    return manager;
}

// The map holds indexes because they survive growth of the vector. The returned pointer doesn't:
// use it before another record is added or the data is cleared.
AssistantSkillData* AssistantSkillDataMgr::find(int job) {
    const auto found = positions_.find(job);
    return found == positions_.end() ? nullptr : &skills_[found->second];
}

const AssistantSkillData* AssistantSkillDataMgr::getAssistantSkillDataWithID(int job) const {
    // find changes nothing; the cast lets the const look-up share it.
    return const_cast<AssistantSkillDataMgr*>(this)->find(job);
}

std::vector<AssistantSkillData> AssistantSkillDataMgr::getAllAssistantSkill() const {
    std::vector<AssistantSkillData> enabled;
    for (const AssistantSkillData& skill : skills_)
        if (skill.mEnable) enabled.push_back(skill);
    return enabled;
}

bool AssistantSkillDataMgr::loadDataFromFile() {
    const TableReader::Rows rows = TableReader::read(kSupportTable);
    // Returning here, before loadFromRows clears anything, keeps the earlier records when the file
    // yields no rows.
    if (rows.empty()) {
        engine::log("load assistantSkill.csv,no datas");
        return false;
    }
    return loadFromRows(rows);
}

bool AssistantSkillDataMgr::loadFromRows(const TableReader::Rows& rows) {
    clearData();
    if (!initTeamSkillData(rows)) return false;
    TableReader::convert(
        rows, kSupportTable, [] {}, [this](const TableRow& row, int) { writeRow(row); });
    return true;
}

bool AssistantSkillDataMgr::initTeamSkillData(const TableReader::Rows& rows) {
    const bool any = TableReader::convert(
        rows, kSupportTable, [] {},
        [this](const TableRow& row, int) {
            AssistantSkillData* skill = find(row.integer(0));
            if (skill == nullptr) {
                // The size before the append is the index the new record will get.
                positions_.emplace(row.integer(0), skills_.size());
                skills_.emplace_back();
                skill = &skills_.back();
                skill->mJob = row.integer(0);
            }
            // The count starts at 1, so three rows give 4 and the levels 0 to 3 have an element.
            ++skill->mLevelCount;
        });
    for (AssistantSkillData& skill : skills_) skill.initSkillValuesArray();
    return any;
}

void AssistantSkillDataMgr::writeRow(const TableRow& row) {
    AssistantSkillData* skill = find(row.integer(0));
    if (skill == nullptr) {
        engine::logDebug("Load assistant skill, character_id = %d", row.integer(0));
        return;
    }
    const int level = row.integer(2);
    if (level < 0 || level >= skill->mLevelCount) {
        engine::logDebug("Load assistant skill, character_id = %d, max = %d, level = %d", skill->mJob,
                         skill->mLevelCount, level);
        return;
    }
    const auto at = static_cast<std::size_t>(level);
    // mMonsterId and mEnable belong to the whole skill, so the last row written for a job decides
    // them.
    skill->mMonsterId = row.integer(1);
    skill->mValue3[at] = row.integer(3);
    skill->mAttPower[at] = row.integer(4);
    skill->mValue5[at] = row.integer(5);
    skill->mValue6[at] = row.integer(6);
    // Appended rather than placed at the level, so the texts follow row order.
    skill->mLevelTexts.push_back(row.text(7));
    skill->mEnable = row.flag(8);
    skill->mLocationType[at] = row.integer(9);
    engine::logDebug("[%d,%d], enable=%d,att_type=%d", skill->mMonsterId, level, skill->mEnable ? 1 : 0,
                     skill->mLocationType[at]);
}
