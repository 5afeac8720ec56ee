// The damage rules of a unit: attribute reads, the damage of one hit and what else a hit does.

#include <cfloat>
#include <cmath>

#include "battle/attack/AttObj.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/skill/Skill.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/unit/Eagle.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "player/item/Equip.h"

namespace {

// Reasons the fight random is asked for, as the upload reports them.
enum FightDrawReason {
    // The numbers are written out because they are handed to World::fightRandom as the reason of a
    // draw. Renumbering an entry changes what is reported for it.
    DRAW_CRITICAL = 2,
    DRAW_SKILL_BOOST = 3,
    DRAW_MIRROR = 4,
    DRAW_INTERRUPT = 5,
    DRAW_DODGE = 6,
    DRAW_BLOCK = 7,
};

// Compared only to decide whether a skill hit is logged; the damage itself does not depend on it.
constexpr int kBossIdMonster = 13101;

// Cuts toward zero: 7.9 becomes 7 and -3.7 becomes -3. The damage formulas cut each attribute this
// way before subtracting, so rounding instead would shift results by a point.
int toInt(double v) { return static_cast<int>(v); }

// A monster's attack: of its only weapon, or of the weapon it wears when it has several; 0 without.
int weaponAttack(const Model& unit) {
    const std::map<int, int>& attacks = unit.property().weaponAttacks;
    if (attacks.empty()) return 0;
    // A single entry counts whatever the unit wears, even with no equipment at all; the worn
    // weapon matters only from two entries on.
    if (attacks.size() == 1) {
        engine::logDebug("%s attack=%d", unit.getObjName().c_str(), attacks.begin()->second);
        return attacks.begin()->second;
    }
    // With several entries the worn weapon's item id picks the attack. No equipment, an empty
    // weapon slot or an id without an entry all end in 0.
    const Item* weapon = unit.getEquip() ? unit.getEquip()->getItemBySlot(Equip::kWeaponSlot) : nullptr;
    if (weapon == nullptr) return 0;
    auto found = attacks.find(weapon->itemId);
    return found == attacks.end() ? 0 : found->second;
}

// A raw attribute with the unit's temporary abilities and its weakness.
double withAbilities(const Model& unit, int attr, double v) {
    // Weakness is a fraction taken off the three defences only. With defence 100, an ability bonus
    // of 20 and weakness 0.25, the result is (100 + 20) * 0.75 = 90.
    const double keep = 1.0 - unit.hurt().weakness;
    const AbilityMgr* abilities = unit.getAbilityMgr();
    switch (attr) {
        // Maximum HP takes the ability bonus but not the weakness, so weakening a unit does not
        // shrink its HP limit.
        case MODEL_ATTR_MAX_HP:
            return v + (abilities ? abilities->getAbilityHp() : 0);
        case MODEL_ATTR_DEFENSE:
            return (v + (abilities ? abilities->getAbilityDef() : 0)) * keep;
        case MODEL_ATTR_SKILL_DEFENSE:
            return (v + (abilities ? abilities->getAbilityPowerDef() : 0)) * keep;
        // Critical defence is weakened like the other defences but has no ability bonus to add.
        case MODEL_ATTR_CS_DEFENSE:
            return v * keep;
        default:
            return v;
    }
}

// The skill attack of a boss's super attack, as the boss town's manager keeps it.
int bossSuperAttack() { return World::instance()->rules().bossSuperAttack(); }

// A companion that fights for an owner is counted as its owner.
Model* eagleOwner(Model* attacker) {
    // Null comes back both for an attacker that is not an Eagle and for an Eagle without an owner;
    // the callers then go on with the attacker itself.
    auto* eagle = engine::cast<Eagle>(attacker);
    return eagle ? eagle->getOwner() : nullptr;
}

// The damage of a hit before dodge and block; one damage factor is drawn after the attributes are read.
int baseDamage(Model& defender, Model& attacker, int kind, int option) {
    // The floor coefficient comes from the defender's level, not the attacker's. It sets the least
    // share of the attack that gets through a high defence.
    const float m = defender.getAttMinCoeff();
    switch (kind) {
        case CHARACTER_ATTACK_NORMAL: {
            const int a = toInt(attacker.getValue(MODEL_ATTR_ATTACK)), d = toInt(defender.getValue(MODEL_ATTR_DEFENSE));
            const float r = UnitRandom::damageFactor();
            // The floor wins when defence nearly equals attack. With attack 1000, defence 995,
            // factor 1 and a level 1 defender (coefficient about 0.0154), the first term is 5 and
            // the floor 15, so the hit does 15. It also covers a defence above the attack, where
            // the first term is negative.
            const int h = std::max(toInt(static_cast<float>(a - d) * r), toInt(static_cast<float>(a) * m));
            engine::logDebug("%s 普攻  hurt=%d, att=%d, def=%d", attacker.getObjName().c_str(), h, a, d);
            return h;
        }
        case CHARACTER_ATTACK_CRITICAL: {
            const int ca = toInt(attacker.getValue(MODEL_ATTR_CS_ATTACK)),
                      a = toInt(attacker.getValue(MODEL_ATTR_ATTACK));
            const float cc = static_cast<float>(attacker.getValue(MODEL_ATTR_CS_COEFF));
            const int cv = toInt(attacker.getValue(MODEL_ATTR_CS_VALUE)),
                      cd = toInt(defender.getValue(MODEL_ATTR_CS_DEFENSE)),
                      d = toInt(defender.getValue(MODEL_ATTR_DEFENSE));
            const float r = UnitRandom::damageFactor();
            // Both attacks are set against both defences, then scaled by the coefficient, raised
            // by the flat value and varied by the factor. For ca 50, a 100, cd 20, d 30, cc 1.5,
            // cv 10 and factor 1 this is 100 * 1.5 + 10 = 160. The floor counts the critical
            // attack alone.
            const int h = std::max(toInt((static_cast<float>(ca + a - cd - d) * cc + static_cast<float>(cv)) * r),
                                   toInt(static_cast<float>(ca) * m));
            engine::logDebug("%s 暴击 attackCS=%d,attack=%d,coeffCS=%.3f,valueCS=%d,defenseCS=%d,defense=%d,hurt=%d",
                             attacker.getObjName().c_str(), ca, a, cc, cv, cd, d, h);
            return h;
        }
        case CHARACTER_ATTACK_SKILL: {
            // For a boss's super attack the rules' value replaces the attacker's skill attack; the
            // normal attack is still added and both defences still apply.
            const int s =
                option == HIT_BOSS_SUPER ? bossSuperAttack() : toInt(attacker.getValue(MODEL_ATTR_SKILL_ATTACK));
            const int a = toInt(attacker.getValue(MODEL_ATTR_ATTACK)),
                      sd = toInt(defender.getValue(MODEL_ATTR_SKILL_DEFENSE)),
                      d = toInt(defender.getValue(MODEL_ATTR_DEFENSE));
            const float r = UnitRandom::damageFactor();
            const int h = std::max(toInt(static_cast<float>(s + a - sd - d) * r), toInt(static_cast<float>(s) * m));
            if (attacker.getMonsterID() == kBossIdMonster)
                engine::logDebug("%s-->%s 必杀 hurt=%d, 必攻=%d, 普攻=%d, 必防=%d 普防=%d",
                                 attacker.getObjName().c_str(), defender.getObjName().c_str(), h, s, a, sd, d);
            return h;
        }
        // An unknown kind gives 0 and draws no damage factor. getHurtHP still raises that to 1
        // unless the hit is dodged.
        default:
            return 0;
    }
}

}  // namespace

// --- attributes -------------------------------------------------------------------------------------------------

double Model::getValue(int attr) {
    // Own members and units whose monster id is -1 read the player attributes; the rest read the
    // monster ones, where attack comes from the weapon table. getOriginalValue must choose the
    // same way, or the two would disagree for one unit.
    if (isOwnMember() || identity_.monsterId == -1) return getValuePlayer(attr);
    return getValueMonster(attr);
}

// Gives the raw attribute, without the temporary abilities and weakness that getValue applies.
double Model::getOriginalValue(int attr) {
    if (isOwnMember() || identity_.monsterId == -1) return getValuePlayerOriginal(attr);
    return getValueMonsterOriginal(attr);
}

double Model::getValuePlayerOriginal(int attr) {
    const ModelProperty& p = property_;
    switch (attr) {
        case MODEL_ATTR_MAX_HP:
            return static_cast<double>(p.maxHp);
        case MODEL_ATTR_ATTACK:
            return p.attack;
        case MODEL_ATTR_SKILL_ATTACK:
            return p.skillAttack;
        case MODEL_ATTR_DEFENSE:
            return p.defense;
        case MODEL_ATTR_SKILL_DEFENSE:
            return p.skillDefense;
        case MODEL_ATTR_CS_COEFF:
            return p.csCoeff;
        case MODEL_ATTR_CS_VALUE:
            return p.csValue;
        case MODEL_ATTR_MP_PER_SECOND:
            return p.mpPerSecond;
        case MODEL_ATTR_MP_PER_ATTACK:
            return p.mpPerAttack;
        case MODEL_ATTR_MP_WHEN_HIT:
            return p.mpWhenHit;
        case MODEL_ATTR_MP_AT_START:
            return p.mpAtStart;
        case MODEL_ATTR_BLOCK_COEFF:
            return p.blockCoeff;
        case MODEL_ATTR_BLOCK_VALUE:
            return p.blockValue;
        case MODEL_ATTR_SKILL_ATTACK2:
            return p.skillAttack2;
        case MODEL_ATTR_CS_ATTACK:
            return p.csAttack;
        case MODEL_ATTR_CS_DEFENSE:
            return p.csDefense;
        default:
            // Only an id above the last known one is logged. Any other id without a case gives 0
            // silently.
            if (attr > MODEL_ATTR_CS_DEFENSE) engine::log("getValuePlayer:attrID is error! attrID = %d", attr);
            return 0;
    }
}

double Model::getValueMonsterOriginal(int attr) {
    switch (attr) {
        // All three attack ids lead to the same weapon lookup, so a monster answers them alike and
        // property_.attack is not used.
        case MODEL_ATTR_ATTACK:
        case MODEL_ATTR_WEAPON_ATTACK2:
        case MODEL_ATTR_WEAPON_ATTACK3:
            return weaponAttack(*this);
        // These are stored the same way for monsters and players, so the player reader serves
        // both. An id not listed here, such as the MP ones, is 0 for a monster and is not logged.
        case MODEL_ATTR_MAX_HP:
        case MODEL_ATTR_SKILL_ATTACK:
        case MODEL_ATTR_DEFENSE:
        case MODEL_ATTR_SKILL_DEFENSE:
        case MODEL_ATTR_CS_COEFF:
        case MODEL_ATTR_CS_VALUE:
        case MODEL_ATTR_BLOCK_COEFF:
        case MODEL_ATTR_BLOCK_VALUE:
        case MODEL_ATTR_CS_ATTACK:
        case MODEL_ATTR_CS_DEFENSE:
            return getValuePlayerOriginal(attr);
        default:
            return 0;
    }
}

double Model::getValuePlayer(int attr) { return withAbilities(*this, attr, getValuePlayerOriginal(attr)); }

double Model::getValueMonster(int attr) { return withAbilities(*this, attr, getValueMonsterOriginal(attr)); }

// The pair id belongs to the pair chances but reads the unit; it lives with the rules that ask for it.
int64_t DodgeMgr::pairId(const Model& unit) {
    // The order of the tests matters: an own member is known by its job even if it also has a pet
    // sequence id, and the monster id is used only when neither applies. The base added to the job
    // keeps these ids in a range of their own.
    if (unit.isOwnMember()) return kPlayerModelBase + unit.getJob();
    if (unit.identity().petSequenceId > 0) return unit.identity().petSequenceId;
    return unit.getMonsterID();
}

// --- the damage of one hit --------------------------------------------------------------------------------------

float Model::getAttMinCoeff() {
    // Computed on first use and kept in vitals_; a value near 0 or below counts as not computed.
    // Once it is positive, a change of level has no effect until the field is set back to 0 or
    // below.
    float& cached = vitals_.levelFloorCoeff;
    if (std::abs(cached) < FLT_EPSILON || cached < 0) {
        // Past level 101 the logarithm has no finite value; the floor is then 0.
        const double span = 102.0 - identity_.level;
        // The share falls slowly with level: level 1 gives ln(101) / 3 * 0.01, about 0.0154, and
        // level 100 gives ln(2) / 3 * 0.01, about 0.0023.
        cached = span > 0 ? static_cast<float>(std::log(span) / 3.0 * 0.01) : 0.0f;
    }
    return cached;
}

// Works out one hit on this unit without changing its HP: base damage, then dodge, then block,
// then a minimum of 1. A null attacker gives 0 and leaves the outcome unwritten, so the caller
// should not read it in that case.
int Model::getHurtHP(Model* attacker, int kind, HIT_OUTCOME* outcome, int option) {
    if (attacker == nullptr) return 0;
    if (outcome) *outcome = HIT_LANDED;
    // A companion strikes with its owner's attributes and its owner's current attack kind; the
    // kind passed in is discarded. Dodge and block below also use the owner's pair id.
    if (Model* owner = eagleOwner(attacker)) {
        attacker = owner;
        kind = owner->attack_.curKind;
    }
    engine::logDebug("%s 攻击 %s atk:%d option:%d", attacker->getObjName().c_str(), getObjName().c_str(), kind, option);
    // Computed before the dodge test, so a dodged hit uses up a damage factor too. Moving it below
    // would change the sequence of random draws.
    int h = baseDamage(*this, *attacker, option == HIT_BOSS_SUPER ? CHARACTER_ATTACK_SKILL : kind, option);
    // A dodge returns before the block test, so no block is drawn for it. It is the one way a
    // non-null attacker ends with 0.
    if (isDodge(attacker)) {
        if (outcome) *outcome = HIT_DODGED;
        return 0;
    }
    if (isBlock(attacker)) {
        // The block values are the defender's. With coefficient 0.25, value 20 and damage 100, the
        // result is 75 - 20 = 55. A large value can push it below 0, which the last line corrects.
        h = toInt((1.0f - static_cast<float>(getValue(MODEL_ATTR_BLOCK_COEFF))) * static_cast<float>(h) -
                  static_cast<float>(getValue(MODEL_ATTR_BLOCK_VALUE)));
        if (outcome) *outcome = HIT_BLOCKED;
    }
    // Any hit that is not dodged costs at least 1 HP, also when the formula or the block gives 0
    // or less.
    return h < 1 ? 1 : h;
}

// --- chances ----------------------------------------------------------------------------------------------------

bool Model::isDodge(Model* attacker) {
    // The defender's id goes first and the attacker's second, as in isBlock. The attacker is
    // dereferenced unchecked, so it must not be null.
    const float p = DodgeMgr::instance().getDodge(DodgeMgr::pairId(*this), DodgeMgr::pairId(*attacker));
    // A chance of 0 skips fightRandom entirely, so no draw is made or reported for it.
    return p != 0 && World::instance()->fightRandom(p, DRAW_DODGE);
}

bool Model::isBlock(Model* attacker) {
    const float p = DodgeMgr::instance().getBlock(DodgeMgr::pairId(*this), DodgeMgr::pairId(*attacker));
    return p != 0 && World::instance()->fightRandom(p, DRAW_BLOCK);
}

// Attribute 13 has no source, so the chance is always 0 and nothing is drawn.
bool Model::isBlock() { return false; }

bool Model::isExtraAttack(Model* target) {
    if (target == nullptr) return false;
    // Here this unit is the attacker and its id goes first, the reverse of the dodge and block
    // lookups, where this unit is the defender.
    const float p = DodgeMgr::instance().getCS(DodgeMgr::pairId(*this), DodgeMgr::pairId(*target));
    return p != 0 && World::instance()->fightRandom(p, DRAW_CRITICAL);
}

// Stored as whole percent and returned as a fraction: 25 becomes 0.25.
float Model::getMirrorRate() { return vitals_.mirrorRate / 100.0f; }
float Model::getMirrorAtt() { return vitals_.mirrorAttack / 100.0f; }

float Model::getInterruptRate() {
    // The player's own unit gives 0 without a table lookup, and so does a monster id without a
    // row. Otherwise the row's percent becomes a fraction.
    if (isMyPlayer()) return 0;
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    return row ? static_cast<float>(row->mInterruptRate) * 0.01f : 0.0f;
}

// Only counts the hit; HP and state are left to the caller.
void Model::didUnderAttack() { ++walk_.hitCount; }

int Model::getAttCollNum(Model* attacker, int attackId, int kind) {
    (void)attackId;
    if (attacker == nullptr) return 1;
    // A monster's attack counts as one hit, whatever its kind; the table by job is asked only for
    // other attackers.
    if (attacker->getType() == MODEL_TYPE_MONSTER) return 1;
    int job = attacker->getJob();
    // The companion's own job is replaced by its owner's, so its attacks split into as many hits
    // as the owner's would.
    if (Model* owner = eagleOwner(attacker)) {
        job = owner->getJob();
        engine::logDebug("eagle job --> %d", job);
    }
    int hits = CharacterHitsDataMgr::instance().getCharacterHitBy(job, kind);
    engine::logDebug("getAttCollNum attacker %s jobid =%d type=%d hit=%d", attacker->getObjName().c_str(), job, kind,
                     hits);
    // A table answer below 1 still counts as one hit, so a caller that loops over or divides by
    // the result stays valid.
    return hits < 1 ? 1 : hits;
}
