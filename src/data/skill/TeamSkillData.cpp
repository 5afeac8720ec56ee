/*
 * Sizes the per-level arrays to the level count and zeroes them, so it has to run after a skill's
 * rows are counted and before values are written.
 */
#include "data/skill/TeamSkillData.h"

void TeamSkillData::initSkillValuesArray() {
    const auto n = static_cast<std::size_t>(mLevelCount);
    for (auto* values : {&mValue2, &mValue6, &mValue7, &mAttackIds, &mValue9, &mValue12, &mValue13, &mValue16})
        values->assign(n, 0);
    for (auto* values : {&mValue10, &mValue11, &mValue14, &mValue15}) values->assign(n, 0.0f);
}

void AssistantSkillData::initSkillValuesArray() {
    const auto n = static_cast<std::size_t>(mLevelCount);
    for (auto* values : {&mValue3, &mAttPower, &mValue5, &mValue6, &mLocationType}) values->assign(n, 0);
}
