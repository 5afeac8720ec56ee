#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TableRow;

// The standard values of one level ("monsterModel.csv"). No column fills the skill attack: it is always 0.
struct MonsterStandard {
    int32_t mLevel = 0;
    int32_t mHp = 0;
    int32_t mAttack = 0;
    int32_t mDefenseBasic = 0;
    int32_t mAttackCs = 0;
    int32_t mDefenseCs = 0;
    int32_t mDefensePower = 0;
    float mCsCoeff = 0;
    int32_t mCsValue = 0;
    float mBlockCoeff = 0;
    int32_t mBlockValue = 0;
    int32_t mAttackPower = 0;

    static MonsterStandard fromRow(const TableRow& row);
    std::string description() const;
};

// The multipliers of one monster ("monsterCoeff.csv"). The attack cell lists a bare multiplier (kept under -1) or
// weapon item id=multiplier pairs.
struct MonsterCoeff {
    static constexpr int kAnyWeapon = -1;

    int32_t mMonsterId = 0;
    int32_t mLevel = 0;
    float mHpCoeff = 0;
    std::map<int32_t, float> mAttackCoeffs;
    float mDefenseBasicCoeff = 0;
    float mAttackCsCoeff = 0;
    float mDefenseCsCoeff = 0;
    float mDefensePowerCoeff = 0;
    float mCsCoeffCoeff = 0;
    float mCsValueCoeff = 0;
    float mBlockCoeffCoeff = 0;
    float mBlockValueCoeff = 0;
    float mAttackPowerCoeff = 0;

    static MonsterCoeff fromRow(const TableRow& row);
    std::string description() const;
};

// One unit of any battle ("monster.csv" joined with its coefficient and its level's standard). Player characters'
// battle bodies are the player models 60000 + job.
struct MonsterData {
    int32_t mId = 0;
    int32_t mModelType = 0;
    int32_t mMonsterType = 0;
    int32_t mMonsterValue = 0;
    int32_t mInterruptRate = 0;
    std::string mName;
    int32_t mSkill = 0;
    std::vector<int32_t> mPassiveSkills;
    int32_t mAniId = 0;
    int32_t mHelmet = 0;
    int32_t mNecklace = 0;
    int32_t mWeapon = 0;
    int32_t mWeaponQuantity = 0;
    int32_t mArmor = 0;
    int32_t mRing = 0;
    int32_t mShoe = 0;
    int32_t mMoveType = 0;
    int32_t mSearchRange = 0;
    int32_t mEscape = 0;
    int32_t mVelocityX = 0;
    float mGravity = 0;
    int32_t mJumpHeight = 0;
    int32_t mOrganType = 0;
    int32_t mCollType = 0;
    int32_t mRarity = 0;
    int32_t mPetExpValue = 0;
    int32_t mPetKind = 0;
    int32_t mCategory = 0;
    int32_t mHpBarStyle = 0;
    int32_t mLevel = 0;
    int64_t mHp = 0;
    std::map<int32_t, float> mAttack;  // by weapon item id, -1 for the single default
    int32_t mDefenseBasic = 0;
    int32_t mAttackCs = 0;
    int32_t mDefenseCs = 0;
    int32_t mDefensePower = 0;
    float mCsCoeff = 0;
    int32_t mCsValue = 0;
    float mBlockCoeff = 0;
    int32_t mBlockValue = 0;
    int32_t mAttackPower = 0;

    void initDefault() { *this = MonsterData(); }
    int key() const { return mId; }
    // The columns of a monster row; the joined values stay 0.
    static MonsterData fromRow(const TableRow& row);
    // Fills the level and the joined values from the coefficient and the standard of its level.
    void join(const MonsterCoeff& coeff, const MonsterStandard& standard);
};

// One row of "OPpetValue.csv", kept by column; no rule reads it beyond its look-up.
struct PetData {
    static constexpr int kColumns = 26;
    int32_t values[kColumns] = {};  // by column; c1, c2 and c6 stay 0
    float mC14 = 0;
    float mC22 = 0;  // an integer cell kept as a float

    int first() const { return values[0]; }
    int second() const { return values[7]; }
    static PetData fromRow(const TableRow& row);
};

// The damage percentage one unit category deals to another ("monsterCategory.csv").
struct MonsterCategory {
    int32_t mAttackerCategory = 0;
    int32_t mDefenderCategory = 0;
    int32_t mEffectPercent = 0;
    static MonsterCategory fromRow(const TableRow& row);
};

// Which animations and attacks a unit shows with one weapon or armour ("monsterItem.csv"); monster id 0 is the row
// for every monster.
struct MonsterItemSection {
    int32_t itemId = 0;
    int32_t monsterId = 0;
    int32_t aniID1 = 0;
    int32_t aniID2 = 0;
    int32_t aniID3 = 0;  // 3 and 4: the alternative look
    int32_t aniID4 = 0;
    int32_t attAniID1 = 0;
    int32_t attAniID2 = 0;
    int32_t powerAttAniID = 0;
    int32_t extraSkill = 0;

    int getItemId() const { return itemId; }
    int getMonsterId() const { return monsterId; }
    int getAniID1() const { return aniID1; }
    int getAniID2() const { return aniID2; }
    int getAniID3() const { return aniID3; }
    int getAniID4() const { return aniID4; }
    int getAttAniID1() const { return attAniID1; }
    int getAttAniID2() const { return attAniID2; }
    int getPowerAttAniID() const { return powerAttAniID; }
    int getExtraSkill() const { return extraSkill; }
    static MonsterItemSection fromRow(const TableRow& row);
};

// Animation ids for a unit's look: helmet, armour, weapon first and second.
struct Icon {
    int32_t helmet = 0;
    int32_t armor = 0;
    int32_t weapon1 = 0;
    int32_t weapon2 = 0;
};
