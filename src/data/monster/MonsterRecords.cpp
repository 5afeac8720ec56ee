/*
 * Turns rows of the monster tables into records, picking cells by column index, and derives a
 * unit's battle values. A MonsterData row at first carries just its own columns; join then
 * multiplies a level's standard values by the monster's multipliers to fill the rest. The caller
 * has to pair the right coefficient and standard with the monster, because join compares no ids or
 * levels.
 */
#include "data/monster/MonsterRecords.h"

#include <sstream>

#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/table/TableRow.h"
#include "data/table/Truncate.h"

namespace {

constexpr char kPairSeparator = '=';

// The product of a standard value and its multiplier in single precision, truncated toward zero.
int32_t scaled(int32_t standard, float coeff) { return truncateToward0<int32_t>(static_cast<float>(standard) * coeff); }

// Reads column 3 into the multiplier map. An element "1.5" is stored under kAnyWeapon, while
// "1001=2" stores 2 under weapon 1001, so one cell may mix both forms. A repeated key keeps its
// later value.
void readAttackCoeffs(MonsterCoeff& coeff, const TableRow& row) {
    for (const std::string& element : row.texts(3)) {
        const std::vector<std::string> parts = StringUtil::splitString(element, kPairSeparator);
        if (parts.size() == 1) {
            coeff.mAttackCoeffs[MonsterCoeff::kAnyWeapon] = StringUtil::floatValue(parts[0].c_str(), 0);
        } else if (parts.size() == 2) {
            coeff.mAttackCoeffs[StringUtil::intValue(parts[0].c_str(), 0)] =
                StringUtil::floatValue(parts[1].c_str(), 0);
        } else {
            // An element with any other count of parts, such as "1=2=3", adds no entry, and the
            // loop goes on with the next one. The message names the monster, so mMonsterId has to
            // be set before this function runs.
            engine::log("error: load attack invalid count. id=%d", coeff.mMonsterId);
        }
    }
}

}  // namespace

MonsterStandard MonsterStandard::fromRow(const TableRow& row) {
    MonsterStandard s;
    s.mLevel = row.integer(0);
    s.mHp = row.integer(1);
    s.mAttack = row.integer(2);
    s.mDefenseBasic = row.integer(3);
    s.mAttackCs = row.integer(4);
    s.mDefenseCs = row.integer(5);
    s.mDefensePower = row.integer(6);
    // Columns 7 to 12 are not read, hence the jump from 6 to 13.
    s.mCsCoeff = row.real(13);
    s.mCsValue = row.integer(14);
    s.mBlockCoeff = row.real(15);
    s.mBlockValue = row.integer(16);
    return s;
}

std::string MonsterStandard::description() const {
    std::ostringstream out;
    out << "MonsterStandard:" << mLevel << "," << mHp << "," << mAttack << "," << mDefenseBasic << "," << mAttackCs
        << "," << mDefenseCs << "," << mDefensePower << "," << mCsCoeff << "," << mCsValue << "," << mBlockCoeff << ","
        << mBlockValue;
    return out.str();
}

// The columns shared with MonsterStandard::fromRow sit one further right here, because the monster
// id comes first: basic defence is column 3 there and column 4 here. A column added to one layout
// has to be checked against the other.
MonsterCoeff MonsterCoeff::fromRow(const TableRow& row) {
    MonsterCoeff c;
    c.mMonsterId = row.integer(0);
    c.mLevel = row.integer(1);
    c.mHpCoeff = row.real(2);
    readAttackCoeffs(c, row);
    c.mDefenseBasicCoeff = row.real(4);
    c.mAttackCsCoeff = row.real(5);
    c.mDefenseCsCoeff = row.real(6);
    c.mDefensePowerCoeff = row.real(7);
    c.mCsCoeffCoeff = row.real(14);
    c.mCsValueCoeff = row.real(15);
    c.mBlockCoeffCoeff = row.real(16);
    c.mBlockValueCoeff = row.real(17);
    c.mAttackPowerCoeff = row.real(20);
    return c;
}

// The attack multipliers are not part of this text.
std::string MonsterCoeff::description() const {
    std::ostringstream out;
    out << "MonsterCoeff:" << mMonsterId << "," << mLevel << "," << mHpCoeff << "," << mDefenseBasicCoeff << ","
        << mAttackCsCoeff << "," << mDefenseCsCoeff << "," << mDefensePowerCoeff << "," << mCsCoeffCoeff << ","
        << mCsValueCoeff << "," << mBlockCoeffCoeff << "," << mBlockValueCoeff << "," << mAttackPowerCoeff;
    return out.str();
}

MonsterData MonsterData::fromRow(const TableRow& row) {
    MonsterData m;
    m.mId = row.integer(0);
    m.mModelType = row.integer(1);
    m.mMonsterType = row.integer(2);
    m.mMonsterValue = row.integer(3);
    m.mInterruptRate = row.integer(4);
    m.mName = row.text(5);
    m.mSkill = row.integer(6);
    m.mPassiveSkills = row.integers(7);
    m.mAniId = row.integer(8);
    m.mHelmet = row.integer(9);
    m.mNecklace = row.integer(10);
    m.mWeapon = row.integer(11);
    m.mWeaponQuantity = row.integer(12);
    m.mArmor = row.integer(13);
    m.mRing = row.integer(14);
    m.mShoe = row.integer(15);
    m.mMoveType = row.integer(16);
    m.mSearchRange = row.integer(17);
    m.mEscape = row.integer(18);
    m.mVelocityX = row.integer(19);
    m.mGravity = row.real(20);
    m.mJumpHeight = row.integer(21);
    m.mOrganType = row.integer(22);
    m.mCollType = row.integer(23);
    m.mRarity = row.integer(24);
    m.mPetExpValue = row.integer(25);
    // Column 26 is skipped, so the pet kind comes from column 27.
    m.mPetKind = row.integer(27);
    m.mCategory = row.integer(28);
    m.mHpBarStyle = row.integer(29);
    return m;
}

void MonsterData::join(const MonsterCoeff& coeff, const MonsterStandard& standard) {
    mLevel = coeff.mLevel;
    // Worked out in single precision and cut, not rounded: 999 * 1.25 = 1248.75 gives 1248. A
    // float holds about seven digits, so larger products lose their last digits even though the
    // target has 64 bits.
    mHp = truncateToward0<int64_t>(static_cast<float>(standard.mHp) * coeff.mHpCoeff);
    // Without the clear, a second join would keep weapons that the new coefficient does not list.
    mAttack.clear();
    // Attack stays a float: 7 * 1.5 is kept as 10.5 here, while scaled would make it 10.
    for (const auto& [weapon, k] : coeff.mAttackCoeffs) mAttack[weapon] = k * static_cast<float>(standard.mAttack);
    mDefenseBasic = scaled(standard.mDefenseBasic, coeff.mDefenseBasicCoeff);
    mAttackCs = scaled(standard.mAttackCs, coeff.mAttackCsCoeff);
    mDefenseCs = scaled(standard.mDefenseCs, coeff.mDefenseCsCoeff);
    mDefensePower = scaled(standard.mDefensePower, coeff.mDefensePowerCoeff);
    mCsValue = scaled(standard.mCsValue, coeff.mCsValueCoeff);
    mBlockValue = scaled(standard.mBlockValue, coeff.mBlockValueCoeff);
    mAttackPower = scaled(standard.mAttackPower, coeff.mAttackPowerCoeff);
    mCsCoeff = standard.mCsCoeff * coeff.mCsCoeffCoeff;
    mBlockCoeff = standard.mBlockCoeff * coeff.mBlockCoeffCoeff;
}

PetData PetData::fromRow(const TableRow& row) {
    PetData p;
    // The five excluded columns leave their slots in values at 0. For columns 14 and 22 the value
    // is found in mC14 and mC22 instead, so values[14] and values[22] must not be read for it.
    for (int c = 0; c < kColumns; ++c)
        if (c != 1 && c != 2 && c != 6 && c != 14 && c != 22) p.values[c] = row.integer(static_cast<std::size_t>(c));
    p.mC14 = row.real(14);
    p.mC22 = static_cast<float>(row.integer(22));
    return p;
}

MonsterCategory MonsterCategory::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2)};
}

MonsterItemSection MonsterItemSection::fromRow(const TableRow& row) {
    MonsterItemSection s;
    s.itemId = row.integer(0);
    s.monsterId = row.integer(1);
    s.aniID1 = row.integer(2);
    s.aniID2 = row.integer(3);
    s.aniID3 = row.integer(4);
    s.aniID4 = row.integer(5);
    s.attAniID1 = row.integer(6);
    s.attAniID2 = row.integer(7);
    s.powerAttAniID = row.integer(8);
    s.extraSkill = row.integer(9);
    return s;
}
