/*
 * Turns rows of the skill table into the records a battle unit carries. makeFromRow() creates a
 * record of any kind and has setSkillData() copy the shared columns; the derived initWithSkillId()
 * functions then add their own columns from the same row. Formula columns are evaluated once at
 * creation, so a record holds results and not formulas.
 */
#include "battle/skill/Skill.h"

#include "app/util/MathParser.h"
#include "data/skill/SkillDataMgr.h"
#include "data/table/Truncate.h"

namespace {

// Every formula of a unit's skill is read at level 1.
constexpr int kFormulaLevel = 1;

float atLevel1(const std::string& formula) { return MathParser::parseString(formula, kFormulaLevel); }

// The caller passes in the new object because the derived constructors are private, out of this
// template's reach.
template <class T>
engine::Ref<T> makeFromRow(int skillId, T* fresh) {
    // Taking ownership before the lookup means the object is released when the id has no row.
    engine::Ref<T> skill(fresh);
    const SkillData* data = SkillDataMgr::instance().getSkillData(skillId);
    if (!data) return nullptr;
    skill->setSkillData(*data);
    return skill;
}

}  // namespace

void Skill::setSkillData(const SkillData& data) {
    mSkillId = data.mSkillId;
    mParentSkill = data.mParentSkill;
    mNextSkill = data.mNextSkill;
    mName = data.mSkill_name;
    mDesc = data.mSkill_desc;
    mValue5 = data.mValue5;
    mAttAniID1 = data.mAttAniID1;
    mAttAniID2 = data.mAttAniID2;
    mAttack1 = data.mAttack1;
    mAttack2 = data.mAttack2;
    mValue10 = data.mValue10;
    mIgnoreAttRange = data.mIgnoreAttRange;
    mMpUse = data.mMpUse;
    mValue13 = data.mValue13;
    mLevel = data.mLevel;
    mMaxLevel = data.mMaxLevel;
    // The price formula takes the row's own level instead of kFormulaLevel, and the fraction is
    // dropped: 149.7 becomes 149.
    mPrice = truncateToward0<int>(MathParser::parseString(data.mPrice, data.mLevel));
}

engine::Ref<Skill> Skill::initWithSkillId(int skillId) { return makeFromRow(skillId, new Skill()); }

engine::Ref<AbilitySkill> AbilitySkill::initWithSkillId(int skillId) {
    engine::Ref<AbilitySkill> skill = makeFromRow(skillId, new AbilitySkill());
    if (!skill) return nullptr;
    // A non-null record proves that this id has a row, so the second lookup can be dereferenced.
    const SkillData& data = *SkillDataMgr::instance().getSkillData(skillId);
    skill->mAbilityType = data.mAbilityType;
    skill->mAbilityRate = atLevel1(data.mAbilityRate);
    // The value is cut to a whole number, while rate and duration keep their fractions.
    skill->mAbilityValue = truncateToward0<int>(atLevel1(data.mAbilityValue));
    skill->mAbilityDuration = atLevel1(data.mAbilityDuration);
    skill->mEffectSpriteId = data.mValue27;
    skill->mEffectLoop = data.mValue28 != 0;
    return skill;
}

void AbilitySkill::setMpUse(float mp) { mMpUse = truncateToward0<int>(mp); }

// Takes a float so that scaled values can be passed in; 12.9 is stored as 12.
void AbilitySkill::setAbilityValue(float value) { mAbilityValue = truncateToward0<int>(value); }

engine::Ref<ExtraAttSkill> ExtraAttSkill::initWithSkillId(int skillId) {
    engine::Ref<ExtraAttSkill> skill = makeFromRow(skillId, new ExtraAttSkill());
    if (!skill) return nullptr;
    const SkillData& data = *SkillDataMgr::instance().getSkillData(skillId);
    skill->mExtraAtt = data.mExtraAtt;
    skill->mExtraType = data.mExtraType;
    skill->mExtraRate = atLevel1(data.mExtraRate);
    // Unlike the value of an AbilitySkill, this one keeps its fraction.
    skill->mExtraValue = atLevel1(data.mExtraValue);
    skill->mExtraDuration = atLevel1(data.mExtraDuration);
    return skill;
}

engine::Ref<MirrorSkill> MirrorSkill::initWithSkillId(int skillId) {
    engine::Ref<MirrorSkill> skill = makeFromRow(skillId, new MirrorSkill());
    if (!skill) return nullptr;
    const SkillData& data = *SkillDataMgr::instance().getSkillData(skillId);
    skill->mMirrorRate = atLevel1(data.mMirrorRate);
    skill->mMirrorAtt = truncateToward0<int>(atLevel1(data.mMirrorAtt));
    return skill;
}
