/*
 * Converts table rows into skill and upgrade records by fixed column numbers. Neither builder
 * tests the row's size, so both rely on the table's cell rule having passed first: 35 cells for a
 * skill, 17 for an upgrade row.
 */
#include "data/skill/SkillRecords.h"

#include "data/table/TableRow.h"

namespace {
constexpr std::size_t kFirstNeedColumn = 5;
}  // namespace

// Columns such as mPrice stay unevaluated text here, because their result depends on a level that
// is known only when a price or description is asked for.
SkillData SkillData::fromRow(const TableRow& row) {
    SkillData s;
    s.mSkillId = row.integer(0);
    s.mParentSkill = row.integer(1);
    s.mNextSkill = row.integer(2);
    s.mSkill_name = row.text(3);
    s.mSkill_desc = row.text(4);
    s.mValue5 = row.integer(5);
    s.mAttAniID1 = row.integer(6);
    s.mAttAniID2 = row.integer(7);
    s.mAttack1 = row.integer(8);
    s.mAttack2 = row.integer(9);
    s.mValue10 = row.integer(10);
    s.mIgnoreAttRange = row.integer(11);
    s.mMpUse = row.integer(12);
    s.mValue13 = row.integer(13);
    s.mPrice = row.text(14);
    s.mValue15 = row.integer(15);
    s.mLevel = row.integer(16);
    s.mMaxLevel = row.integer(17);
    s.mExtraAtt = row.integer(18);
    s.mExtraType = row.integer(19);
    s.mExtraRate = row.text(20);
    s.mExtraValue = row.text(21);
    s.mExtraDuration = row.text(22);
    s.mAbilityType = row.integer(23);
    s.mAbilityRate = row.text(24);
    s.mAbilityValue = row.text(25);
    s.mAbilityDuration = row.text(26);
    s.mValue27 = row.integer(27);
    s.mValue28 = row.integer(28);
    s.mSummonerBasic = row.text(29);
    s.mSummonerHp = row.text(30);
    s.mSummonerAtt = row.text(31);
    s.mSummonerDef = row.text(32);
    s.mMirrorRate = row.text(33);
    s.mMirrorAtt = row.text(34);
    return s;
}

SkillUpgradeData SkillUpgradeData::fromRow(const TableRow& row) {
    SkillUpgradeData u;
    u.mSkillId = row.integer(0);
    u.mSubKey = row.integer(1);
    u.mNeedPlayerLevel = row.integer(2);
    u.mValue3 = row.integer(3);
    u.mValue4 = row.integer(4);
    // Needs come as pairs of skill and level: slot 0 takes columns 5 and 6, slot 5 takes 15 and
    // 16. Raising kNeeds therefore also calls for a wider row.
    for (std::size_t k = 0; k < SkillUpgradeData::kNeeds; ++k) {
        u.mNeedSkill[k] = row.integer(kFirstNeedColumn + 2 * k);
        u.mNeedSkillLevel[k] = row.integer(kFirstNeedColumn + 2 * k + 1);
    }
    return u;
}
