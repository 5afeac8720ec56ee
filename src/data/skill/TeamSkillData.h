#pragma once

#include <string>
#include <vector>

// One team skill of "teamSkill.csv" with its values by level. The level count is the number of the skill's rows
// plus one: a row of level L writes element L, so with levels 1 to the row count element 0 stays 0 and the highest
// level is the count minus 1.
struct TeamSkillData {
    int mSkillId = 0;
    int mLevelCount = 1;
    std::string mName;
    std::vector<std::string> mLevelDescs;  // in file order; level L shows entry L - 1
    int mIcon = 0;
    int mUnlockValue = 0;  // from the level-1 row
    // Integer values by level from the columns 2, 6, 7, 8 (the attack ids), 9, 12, 13 and 16.
    std::vector<int> mValue2, mValue6, mValue7, mAttackIds, mValue9, mValue12, mValue13, mValue16;
    // Float values by level from the columns 10, 11, 14 and 15.
    std::vector<float> mValue10, mValue11, mValue14, mValue15;

    void initSkillValuesArray();
};

// One support skill of "supportSkill.csv", keyed by the job of the character it calls in, with values by level as
// for team skills.
struct AssistantSkillData {
    int mJob = 0;
    int mMonsterId = 0;
    int mLevelCount = 1;
    bool mEnable = false;
    std::vector<std::string> mLevelTexts;
    std::vector<int> mValue3, mAttPower, mValue5, mValue6, mLocationType;

    void initSkillValuesArray();
};
