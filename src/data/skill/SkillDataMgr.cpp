/*
 * Answers questions about skills from two keyed tables: chains of skills, prices at a level,
 * descriptions and upgrade needs. Prices and description values are formula texts that MathParser
 * evaluates for the asked level; a description goes from the record's template through the token
 * table, formatValue and a text replacement. Chains also depend on the monster data, which
 * supplies a job's first skill. Each table has its own load call, and look-ups don't start one.
 */
#include "data/skill/SkillDataMgr.h"

#include <algorithm>
#include <cstdio>

#include "app/util/MathParser.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/table/Truncate.h"

namespace {

// The cell count is exact because SkillData::fromRow reads cells 0 to 34: a row of 36 cells fails
// the rule just as one of 34 does.
const TableSpec kSkillTable{"skill.csv",
                            TableRead::Whole,
                            1,
                            CellCount::exactly(35),
                            "Load SkillData, no datas",
                            nullptr,
                            "Load skill data, i=%d wrong count:%d",
                            BadRowArgs::IndexAndRows,
                            35};
const TableSpec kUpgradeTable{"skillUpgrade.csv",
                              TableRead::Whole,
                              1,
                              CellCount::exactly(17),
                              "Load arrayToSkillUpgradeData, no datas",
                              nullptr,
                              "Load arrayToSkillUpgrade data, i=%d wrong count:%d",
                              BadRowArgs::IndexAndRows,
                              17};

// Pairs a placeholder with the formula member that supplies its value, so a further placeholder
// takes one more entry and no change in getSkillDesc.
struct DescToken {
    const char* token;
    std::string SkillData::*formula;
};
const DescToken kDescTokens[] = {
    {"#AbilityValue", &SkillData::mAbilityValue}, {"#AbilityRate", &SkillData::mAbilityRate},
    {"#ExtraRate", &SkillData::mExtraRate},       {"#SummonerAtt", &SkillData::mSummonerAtt},
    {"#MirrorRate", &SkillData::mMirrorRate},
};

}  // namespace

SkillDataMgr& SkillDataMgr::instance() {
    static SkillDataMgr manager;
    return manager;
}

SkillDataMgr::SkillDataMgr() : skills_(kSkillTable), upgrades_(kUpgradeTable) {}

bool SkillDataMgr::loadSkillDataFromFile() {
    const bool loaded = skills_.loadFromFile();
    if (!loaded) engine::log("read FILE_SKILL error");
    return loaded;
}

bool SkillDataMgr::loadSkillUpgradeDataFromFile() {
    const bool loaded = upgrades_.loadFromFile();
    if (!loaded) engine::log("read FILE_SKILL_UPGRADE error");
    return loaded;
}

// Scans by mSkillId because the store's key also contains mSubKey: skill 101 with sub key 1 is
// kept under 10000101, where a search for key 101 would miss it.
const SkillUpgradeData* SkillDataMgr::getSkillUpgradeData(int skillId) const {
    return upgrades_.store().first([skillId](const SkillUpgradeData& u) { return u.mSkillId == skillId; });
}

// Gives 0 both for a null row and for a skill found in none of the slots. If a skill fills two
// slots, the lower slot decides.
int SkillDataMgr::getNeedLevel(const SkillUpgradeData* upgrade, int skillId) {
    if (upgrade == nullptr) return 0;
    for (int k = 0; k < SkillUpgradeData::kNeeds; ++k)
        if (upgrade->mNeedSkill[static_cast<std::size_t>(k)] == skillId)
            return upgrade->mNeedSkillLevel[static_cast<std::size_t>(k)];
    return 0;
}

std::vector<int> SkillDataMgr::getActiveSkillID(const SkillUpgradeData* upgrade) {
    std::vector<int> ids;
    if (upgrade == nullptr) return ids;
    for (int id : upgrade->mNeedSkill)
        if (id >= 1) ids.push_back(id);
    return ids;
}

// The job leads to a monster id, and that monster's mSkill starts the chain. If the monster or its
// first skill has no record, the gap is logged and the list is empty.
std::vector<int> SkillDataMgr::getAllSkillID(int job) const {
    const MonsterData* model = MonsterDataMgr::instance().getMonster(MonsterDataMgr::getMonsterIdByJobId(job));
    if (model == nullptr) {
        engine::log("getAllSkillID: playerData is nil jobID = %d", job);
        return {};
    }
    const SkillData* skill = getSkillData(model->mSkill);
    if (skill == nullptr) {
        engine::log("getAllSkillID data is nil jobID = %d, skillID = %d", job, model->mSkill);
        return {};
    }
    std::vector<int> chain;
    // Searching the list before each append stops a loop: links 1, 2, 3, 1 give 1, 2, 3. A link to
    // an id without a record ends the chain too, since getSkillData returns null.
    while (skill != nullptr && std::find(chain.begin(), chain.end(), skill->mSkillId) == chain.end()) {
        chain.push_back(skill->mSkillId);
        skill = skill->mNextSkill >= 1 ? getSkillData(skill->mNextSkill) : nullptr;
    }
    return chain;
}

// An unknown skill gives 0, which a caller can't tell from a formula that comes to 0.
float SkillDataMgr::getSkillPrice(int skillId, int level) const {
    const SkillData* data = getSkillData(skillId);
    return data != nullptr ? MathParser::parseString(data->mPrice, level) : 0.0f;
}

std::string SkillDataMgr::getSkillDesc(const SkillData* data, int level) const {
    if (data == nullptr) return {};
    std::string text = data->mSkill_desc;
    for (const DescToken& token : kDescTokens) {
        // Evaluated for each entry of the token table, whether or not the text contains that
        // token.
        const float value = MathParser::parseString(data->*token.formula, level);
        engine::logDebug("====== value = %f", static_cast<double>(value));
        text = replaceString(text, token.token, value);
    }
    return text;
}

// Picks the number of decimals from the truncated hundredths. 3.0 gives 300, t = 0, and prints
// "3"; 2.5 gives 250, t = 50, u = 0, and prints "2.5"; 1.25 gives 125, t = 25, u = 5, and prints
// "1.25".
std::string SkillDataMgr::formatValue(float value) {
    const int hundredths = truncateToward0<int>(value * 100.0f);
    const int t = hundredths % 100;
    const int u = t % 10;
    const char* format = "%.f";
    if (u > 0 && t > 10)
        format = "%.2f";
    else if (u == 0 && t > 9)
        format = "%.1f";
    else if (u > 0)
        format = "%.1f";
    // Wide enough for a finite float: the largest has 39 digits before the point, plus a sign, the
    // point and two decimals.
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::string SkillDataMgr::replaceString(const std::string& text, const std::string& token, float value) {
    return StringUtil::replaceStr(text, token, formatValue(value));
}

void SkillDataMgr::printSkillData() const {
    for (const auto& [id, s] : skills_.store().all())
        engine::logDebug(" skillid: %d  parentskill:  %d nextskill:  %d mSkill_name:  %s mSkill_desc:  %s", s.mSkillId,
                         s.mParentSkill, s.mNextSkill, s.mSkill_name.c_str(), s.mSkill_desc.c_str());
}
