#pragma once

#include <array>
#include <cstdint>
#include <string>

class TableRow;

// One skill row at one level ("skill.csv"). Formula fields are texts in which "#value" stands for a level.
struct SkillData {
    int32_t mSkillId = 0;
    int32_t mParentSkill = 0;
    int32_t mNextSkill = 0;  // 0 or less ends the chain
    std::string mSkill_name;
    std::string mSkill_desc;  // template with the tokens of getSkillDesc
    int32_t mValue5 = 0;
    int32_t mAttAniID1 = 0;
    int32_t mAttAniID2 = 0;
    int32_t mAttack1 = 0;
    int32_t mAttack2 = 0;
    int32_t mValue10 = 0;
    int32_t mIgnoreAttRange = 0;
    int32_t mMpUse = 0;
    int32_t mValue13 = 0;
    std::string mPrice;
    int32_t mValue15 = 0;
    int32_t mLevel = 0;
    int32_t mMaxLevel = 0;
    int32_t mExtraAtt = 0;
    int32_t mExtraType = 0;
    std::string mExtraRate;
    std::string mExtraValue;
    std::string mExtraDuration;
    int32_t mAbilityType = 0;
    std::string mAbilityRate;
    std::string mAbilityValue;
    std::string mAbilityDuration;
    int32_t mValue27 = 0;
    int32_t mValue28 = 0;
    std::string mSummonerBasic;
    std::string mSummonerHp;
    std::string mSummonerAtt;
    std::string mSummonerDef;
    std::string mMirrorRate;
    std::string mMirrorAtt;

    int key() const { return mSkillId; }
    static SkillData fromRow(const TableRow& row);
};

// What upgrading a skill requires ("skillUpgrade.csv"); kept under mSkillId + mSubKey * 10000000.
struct SkillUpgradeData {
    static constexpr int kNeeds = 6;
    static constexpr int32_t kSubKeyFactor = 10000000;
    int32_t mSkillId = 0;
    int32_t mSubKey = 0;
    int32_t mNeedPlayerLevel = 0;
    int32_t mValue3 = 0;
    int32_t mValue4 = 0;
    std::array<int32_t, kNeeds> mNeedSkill{};  // 0 or less: no requirement in that slot
    std::array<int32_t, kNeeds> mNeedSkillLevel{};

    // Computed with 32-bit wrap-around, as the table's keys always were.
    int key() const {
        return static_cast<int32_t>(static_cast<uint32_t>(mSkillId) +
                                    static_cast<uint32_t>(mSubKey) * static_cast<uint32_t>(kSubKeyFactor));
    }
    static SkillUpgradeData fromRow(const TableRow& row);
};
