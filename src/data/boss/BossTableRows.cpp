/*
 * Converts boss messages into the same record types that the table files produce, so the rest of
 * the game can use them without knowing where they came from. Each function builds a fresh record
 * from its arguments and keeps no state, so the calls may come in any order. Numbers are copied as
 * they are, except where the target record holds text, a flag or another number type.
 */
#include "data/boss/BossTableRows.h"

#include <cstdio>

#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/table/Truncate.h"

namespace {

constexpr int kServerItemFlag = 1;
constexpr char kPassiveSeparator = '|';

// Gives six decimals, so 0.5 becomes "0.500000". The largest float has 39 digits before the point,
// which with sign, point, decimals and the ending zero makes 48 characters, so 64 are enough.
std::string floatText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

std::string intText(int value) { return std::to_string(value); }

}  // namespace

// Sets the fields one by one over the defaults; mExtraParam is not among them and keeps its
// default of 0.
AttProp BossTableRows::attack(const PbBossAttack& m) {
    AttProp p;
    p.initDefault();
    p.mId = m.id();
    p.mName = m.name();
    p.mAttackType = m.attacktype();
    p.mAttackRange = m.attackrange();
    p.mAttackFreq = m.attackfreq();
    p.mVelocityX = m.velocityx();
    p.mDuration = m.duration();
    p.mTimes = m.times();
    p.mPenetration = m.penetration();
    p.mCount = m.count();
    p.mAttAniID = m.attaniid1();
    p.mAttAniID2 = m.attaniid2();
    p.mCollAniID = m.collaniid1();
    p.mCollAniID2 = m.collaniid2();
    p.mMp = m.mp();
    p.mExtraType = m.extratype();
    // The record holds a whole number here, so the fraction is dropped: 2.9 is stored as 2. The
    // second effect's value below is assigned directly.
    p.mExtraValue = truncateToward0<int32_t>(m.extravalue());
    p.mExtraDuration = m.extraduration();
    // The message carries a number and the record a flag: 0 means no loop, and other values mean
    // loop.
    p.mExtraLoop = m.extraloop() != 0;
    p.mExtraType2 = m.extratype2();
    p.mExtraValue2 = m.extravalue2();
    p.mExtraDuration2 = m.extraduration2();
    p.mExtraLoop2 = m.extraloop2() != 0;
    engine::logDebug("handleBossAttack ID=%d %s mAttAniID=%d mCollAniID=%d", p.mId, p.mName.c_str(), p.mAttAniID,
                     p.mCollAniID);
    return p;
}

// Joins two messages into one record: identity, equipment and movement come from m, while level,
// hp and the fight values come from v. Nothing here checks that the two belong together, so the
// caller has to pair them.
MonsterData BossTableRows::monster(const PbBossMonster& m, const PbBossMonsterValue& v) {
    MonsterData d;
    d.mId = m.id();
    d.mModelType = m.modeltype();
    d.mMonsterType = m.monstertype();
    d.mMonsterValue = m.monstervalue();
    d.mInterruptRate = m.interruptrate();
    d.mName = m.name();
    d.mSkill = m.skill();
    // The passive skills arrive as one text, so "3|5" adds the ids 3 and 5 in that order.
    for (const std::string& piece : StringUtil::splitString(m.passiveskills(), kPassiveSeparator))
        d.mPassiveSkills.push_back(StringUtil::intValue(piece.c_str(), 0));
    d.mAniId = m.aniid();
    d.mHelmet = m.helmet();
    d.mNecklace = m.necklace();
    d.mWeapon = m.weapon();
    d.mWeaponQuantity = m.weaponquantity();
    d.mArmor = m.armor();
    d.mRing = m.ring();
    d.mShoe = m.shoe();
    d.mMoveType = m.movetype();
    d.mSearchRange = m.searchrange();
    d.mEscape = m.escape();
    d.mVelocityX = m.velocityx();
    d.mGravity = static_cast<float>(m.gravity());
    d.mJumpHeight = m.jumpheight();
    d.mOrganType = m.organtype();
    d.mCollType = m.colltype();
    d.mLevel = v.monsterlevel();
    d.mHp = v.hpbasic();
    for (int i = 0; i < v.attackbasic_size(); ++i) {
        // The two lists are matched by position. With attack values 10 and 20 and the single
        // weapon 7, mAttack[7] becomes 10 and 20 goes under kAnyWeapon. Values that end up with
        // the same key replace each other, so the last one stays.
        const int key = i < v.attackitemid_size() ? v.attackitemid(i) : MonsterCoeff::kAnyWeapon;
        d.mAttack[key] = static_cast<float>(v.attackbasic(i));
        engine::logDebug("boss相关怪物 %s 攻击数值 push %d -> %d ", d.mName.c_str(), key, v.attackbasic(i));
    }
    d.mDefenseBasic = v.defensebasic();
    d.mAttackCs = v.attackcs();
    d.mDefenseCs = v.defensecs();
    d.mDefensePower = v.defensepower();
    d.mCsCoeff = v.cscoefficient();
    d.mCsValue = v.csvalue();
    d.mBlockCoeff = v.blockcoefficient();
    d.mBlockValue = v.blockvalue();
    return d;
}

// SkillData keeps its rates, values and durations as text, so floats go through floatText and
// whole numbers through intText: a rate of 0.5 is stored as "0.500000", a summoner hp of 300 as
// "300".
SkillData BossTableRows::skill(const PbBossSkill& m) {
    SkillData s;
    s.mSkillId = m.skillid();
    s.mParentSkill = m.parentskill();
    s.mNextSkill = m.nextskill();
    s.mAttAniID1 = m.attaniid1();
    s.mAttAniID2 = m.attaniid2();
    s.mAttack1 = m.attack1();
    s.mAttack2 = m.attack2();
    s.mIgnoreAttRange = m.ignoreattrange();
    s.mMpUse = m.mpuse();
    s.mLevel = m.level();
    s.mExtraAtt = m.extraatt();
    s.mExtraRate = floatText(m.extrarate());
    s.mExtraType = m.extratype();
    s.mExtraValue = floatText(m.extravalue());
    s.mExtraDuration = floatText(m.extraduration());
    s.mAbilityType = m.abilitytype();
    s.mAbilityRate = floatText(m.abilityrate());
    s.mAbilityValue = floatText(m.abilityvalue());
    s.mAbilityDuration = floatText(m.abilityduration());
    s.mSummonerBasic = floatText(m.summonerbasic());
    s.mSummonerHp = intText(m.summonerhp());
    s.mSummonerAtt = intText(m.summoneratt());
    s.mSummonerDef = intText(m.summonerdef());
    s.mMirrorRate = floatText(m.mirrorrate());
    s.mMirrorAtt = floatText(m.mirroratt());
    return s;
}

ItemData BossTableRows::item(const PbBossItem& m) {
    ItemData d;
    d.itemId = m.itemid();
    d.itemName = m.itemname();
    d.parentId = m.parentid();
    d.desc = m.desc();
    d.weaponType = m.weapontype();
    d.level = m.level();
    d.itemType = m.itemtype();
    d.iconId = m.aniid1();
    // Set on each item built here, whatever the message says.
    d.extraFlag = kServerItemFlag;
    d.sellPrice = m.sellprice();
    return d;
}

ItemValueExpr BossTableRows::itemValue(const PbBossItemValue& m) {
    ItemValueExpr e;
    e.id = m.id();
    e.itemId = m.itemid();
    // A message describes one level, so the range starts and ends there: level 12 gives a record
    // for 12 to 12.
    e.mLevelStart = m.level();
    e.mLevelEnd = m.level();
    e.currencyType = m.currencytype();
    // The formulas are told apart by position alone: price, attack, defense, critical attack,
    // critical defense, skill attack, skill defense, hp. Changing the order would give a value to
    // the wrong attribute.
    e.formulas = {intText(m.price()),     intText(m.attack()),      intText(m.defense()),      intText(m.attackcs()),
                  intText(m.defensecs()), intText(m.attackskill()), intText(m.defenseskill()), intText(m.hp())};
    return e;
}
