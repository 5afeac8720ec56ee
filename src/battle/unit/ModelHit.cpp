// What one hit does to a unit: the MP it gains, the number it shows, the HP it loses, the mirror, the interrupt and
// the statuses the attacker's skills put on it.

#include <cmath>

#include "battle/attack/AttObj.h"
#include "battle/attack/team/TeamSuperObj.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/skill/Skill.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/table/Truncate.h"

namespace {

// Ids handed to fightRandom as its second argument, one for each of the three chances drawn in
// this file: withSkillBoost passes 3, mirrorHit 4 and interruptOnHit 5.
enum FightDrawReason { DRAW_SKILL_BOOST = 3, DRAW_MIRROR = 4, DRAW_INTERRUPT = 5 };
// Style of a number: the outcome for normal hits, this for critical and skill hits.
constexpr int kStrongHitStyle = 4;
// Given to a hit that was not dodged before the mirror is tried, so a mirrored hit pauses the unit
// too.
constexpr float kHitPause = 0.1f;
constexpr float kInterruptHurtTime = 0.5f;
// A team skill's number stands this far left of and above the unit's feet, in this style.
constexpr float kTeamNumberDx = 20, kTeamNumberDy = 40;
constexpr int kTeamNumberStyle = 1;

// The comparison is strict, so an attacker at exactly the same x counts as standing on the right.
bool comesFromLeft(const Model& attacker, const Model& defender) {
    return attacker.getPosition().x < defender.getPosition().x;
}

// The bonus of the attacker's chapter buffer and temporary abilities for the kind of the hit, then its weakness.
int withKindBonus(Model& attacker, const Model& defender, int kind, int h) {
    // May be null. The flat part is then 0 and the percentage bonus alone raises the hit.
    const AbilityMgr* abilities = attacker.getAbilityMgr();
    const Model::Vitals& v = attacker.vitals();
    float bonus = 0;
    int ability = 0;
    const char* line = nullptr;
    const char* weakLine = nullptr;
    switch (kind) {
        // The cases pick just the percentage, the flat ability and the two log formats; the
        // arithmetic after the switch is shared by the three kinds.
        case CHARACTER_ATTACK_NORMAL:
            bonus = v.normalBonus, ability = abilities ? abilities->getAbilityAtt() : 0;
            line = "%s[%d] 普通伤害 +%d", weakLine = "%s 对 %s 的普通攻击 被虚弱 %f %d->%d";
            break;
        case CHARACTER_ATTACK_CRITICAL:
            bonus = v.criticalBonus, ability = abilities ? abilities->getAbilityCS() : 0;
            line = "%s[%d] 暴击伤害 +%d", weakLine = "%s 对 %s 的暴击攻击 被虚弱 %f %d->%d";
            break;
        case CHARACTER_ATTACK_SKILL:
            bonus = v.skillBonus, ability = abilities ? abilities->getAbilityPowerAtt() : 0;
            line = "%s[%d] 技能伤害 +%d", weakLine = "%s 对 %s 的必杀攻击 伤害被虚弱 %f %d->%d";
            break;
        default:
            // A hit of another kind leaves here unchanged, with neither a bonus nor the attacker's
            // reduction applied.
            return h;
    }
    // The percentage share is rounded up and the flat ability is added afterwards, so the
    // percentage does not scale it. With h 101, bonus 10 and ability 5: 10.1 becomes 11, and t is
    // 101 + 11 + 5 = 117.
    const int t = static_cast<int>(static_cast<double>(h) +
                                   std::ceil(static_cast<double>(static_cast<float>(h) * (bonus / 100.0f)))) +
                  ability;
    if (ability >= 1) engine::logDebug(line, attacker.getObjName().c_str(), attacker.getMonsterID(), ability);
    const float weakness = attacker.hurt().weakness;
    // The field is a fraction of the damage taken away, and the result is cut to a whole number:
    // 117 at 0.25 gives 87.75, so 87. At 1 the result is 0, which underAttack lifts back to 1.
    const int out = static_cast<int>(static_cast<float>(t) * (1 - weakness));
    if (weakness > 0)
        engine::logDebug(weakLine, attacker.getObjName().c_str(), defender.getObjName().c_str(), weakness, t, out);
    return out;
}

// The skill's chance to add a share of the damage; one fight draw when the attacker has an active skill.
int withSkillBoost(Model& attacker, int h) {
    const AbilitySkill* skill = attacker.getSkillAbility();
    if (skill == nullptr) return h;
    if (!World::instance()->fightRandom(skill->mIncrementRate / 100.0f, DRAW_SKILL_BOOST)) return h;
    // mIncrementRate is the chance in percent and mIncrementAttPercent the share that is added: a
    // hit of 200 with a share of 50 becomes 300.
    return static_cast<int>(static_cast<float>(h) + static_cast<float>(h) * (skill->mIncrementAttPercent / 100.0f));
}

int withCategory(const Model& attacker, const Model& defender, int h) {
    if (!World::instance()->isCategoryRuleOn()) return h;
    const int percent = MonsterCategoryMgr::instance().getMonsterAttackEffectWithAttacker(
        attacker.identity().monsterCategory, defender.identity().monsterCategory);
    // 100 is neutral and 150 turns 200 into 300. A result of 0 is possible here, after the floor
    // in underAttack, which is why takeHit has a floor of its own.
    return static_cast<int>(static_cast<float>(h) * (static_cast<float>(percent) / 100.0f));
}

}  // namespace

// Wraps a hit without an attack object so that both overloads share one path. The kind travels as
// the owner's attack id, which the other overload reads, and attackId as the property id, which
// takeHit reads.
void Model::underAttack(Model* attacker, int attackId, int kind) {
    // A bare object with no sprite or property, pointing at the attacker as any attack object points at its owner.
    engine::Ref<AttObj> bare = AttObj::create();
    bare->setOwner(attacker);
    bare->setAttPropId(attackId);
    bare->setOwnerAtkId(kind);
    underAttack(bare.get());
}

// Runs the damage through a fixed chain: getHurtHP, the bonus for the kind, damagePercent, a floor
// of 1, the skill boost and the category. These steps cut to whole numbers as they go, so changing
// their order changes results. Then either mirrorHit or takeHit applies the value, not both.
void Model::underAttack(AttObj* att) {
    if (att == nullptr || att->getOwner() == nullptr) return;
    // The object only points at its owner, and a hit sent back may end the attacker: it is held here for the hit.
    engine::Ref<Model> attacker(att->getOwner());
    // An effect hit brings statuses without damage, so 1 is passed in the place of the damage. It
    // is handled before the immunity checks below and therefore reaches addExtStatus on an immune
    // unit as well.
    if (att->isEffectHit()) {
        addExtStatus(attacker.get(), att, 1);
        return;
    }
    if ((identity_.type == MODEL_TYPE_NPC && identity_.neverDiesKind == kNeverDiesNpcKind) || hurt_.hitImmune ||
        hurt_.invulnerable)
        return;
    // MP is granted before the next check, so a hit stopped by noHurtTime or assistance still pays
    // it, while one stopped by the immunities above does not.
    if (isMyPlayer()) increaseMP(static_cast<int>(getValue(MODEL_ATTR_MP_WHEN_HIT)));
    if (hurt_.noHurtTime > 0 || identity_.assistance) return;
    // Called before the outcome is known, so a dodged hit is reported here too.
    didUnderAttack();
    const int kind = att->getOwnerAtkId();
    // Only the value used for display and for the split in takeHit is reduced to 0 here; getHurtHP
    // and withKindBonus still get the raw kind.
    const int shownKind = kind >= CHARACTER_ATTACK_NORMAL && kind <= CHARACTER_ATTACK_SKILL ? kind : 0;
    const int option = att->isUltraAttack() && attacker->isBossDragon() ? HIT_BOSS_SUPER : HIT_PLAIN;
    HIT_OUTCOME outcome = HIT_LANDED;
    int h = getHurtHP(attacker.get(), kind, &outcome, option);
    // A blocked hit still counts for the combo; a dodged one does not.
    if (outcome != HIT_DODGED && attacker->getCamp() == MODEL_CAMP_PLAYER) World::instance()->comboAddOne();
    h = withKindBonus(*attacker, *this, kind, h);
    // 100 is neutral. At 80 a hit of 87 gives 69.6, cut to 69.
    int h2 = static_cast<int>(static_cast<float>(h) * (static_cast<float>(attacker->vitals().damagePercent) / 100.0f));
    if (h2 < 1) h2 = 1;
    const bool fromLeft = comesFromLeft(*attacker, *this);
    // A dodge ends the hit before the boost and mirror draws, the pause and the statuses.
    // addNumObj shows the miss animation for it and drops the value.
    if (outcome == HIT_DODGED) {
        addNumObj(h2, fromLeft, shownKind, HIT_DODGED);
        return;
    }
    if (kind == CHARACTER_ATTACK_SKILL) h2 = withSkillBoost(*attacker, h2);
    h2 = withCategory(*attacker, *this, h2);
    hurt_.hitPause = kHitPause;
    // mirrorHit applies the damage to both sides itself, so the split, the interrupt and the
    // statuses in takeHit do not happen for a mirrored hit.
    if (mirrorHit(*attacker, h2, outcome)) return;
    takeHit(*attacker, att, h2, shownKind, outcome);
}

bool Model::mirrorHit(Model& attacker, int h2, HIT_OUTCOME outcome) {
    const float q = getMirrorAtt();
    if (!World::instance()->fightRandom(getMirrorRate(), DRAW_MIRROR)) return false;
    // getMirrorAtt gives the share sent back. With h2 101 and a share of 0.25, f is 25.25: the
    // attacker loses 25 and the unit 101 - 25 = 76. Both sides use the same truncated part, so the
    // two numbers add up to h2.
    const float f = static_cast<float>(h2) * q;
    attacker.changeHP(static_cast<int>(-f));
    engine::logDebug("mirrorHurt=%f", f);
    const bool fromLeft = comesFromLeft(attacker, *this);
    NumObjMgr::instance().addObj(static_cast<int>(f), &attacker, fromLeft, outcome);
    const int rest = h2 - static_cast<int>(f);
    engine::logDebug("剩余伤害=%d", rest);
    changeHP(-rest);
    // The two numbers get opposite side flags; the unit's own gets !fromLeft, as in addNumObj.
    NumObjMgr::instance().addObj(rest, this, !fromLeft, outcome);
    return true;
}

// Applies one contact of the hit. The order matters: the run-off is measured before the HP
// changes, and death is settled before the interrupt.
void Model::takeHit(Model& attacker, AttObj* att, int h2, int shownKind, HIT_OUTCOME outcome) {
    const int n = getAttCollNum(&attacker, att->getAttPropId(), shownKind);
    // The damage is shared out over the count from getAttCollNum, and the remainder is dropped:
    // 100 over 3 gives 33. A count of 0 means no split.
    int d = n != 0 ? h2 / n : h2;
    // A small hit over many contacts divides to 0, for instance 2 / 3; it still costs 1 HP.
    if (d < 1) d = 1;
    addNumObj(d, comesFromLeft(attacker, *this), shownKind, outcome);
    // Must be read before changeHP. It counts the HP really there to lose: a hit of 50 on a unit
    // with 20 HP counts 20, and on a unit already at or below 0 it counts 0.
    const int64_t runOff = d < vitals_.hp ? d : std::max<int64_t>(vitals_.hp, 0);
    SupportSkillMgr::instance()->addRunOffHp(runOff);
    changeHP(-d);
    FightRules& rules = World::instance()->rules();
    // The town boss and the monster damage total below get the full d, not the capped run-off.
    if (const std::optional<int> boss = rules.townBossId(); boss && identity_.monsterId == *boss) rules.townBossHit(d);
    if (identity_.camp == MODEL_CAMP_MONSTER) World::instance()->stats().monsterDamage += d;
    checkDie();
    addAuraHP(&attacker, d);
    // checkDie may just have started the death animation, and doDie works only while that
    // animation is current. The hurt animation must not replace it.
    if (!isDie()) interruptOnHit();
    // Statuses get the whole h2, not the share d of this contact.
    addExtStatus(&attacker, att, h2);
    // 2 means the attacker stands at the same x or further right, 1 further left. The side is
    // renewed only while the unit stands and is not rooted.
    if (!hurt_.root && state_ == MODEL_STATE_STAND) hurt_.hitSide = attacker.getPosition().x >= position_.x ? 2 : 1;
}

void Model::interruptOnHit() {
    const float p = getInterruptRate();
    // The first draw decides; the result of the second is dropped. Both are taken before the
    // exemptions are looked at, so a call costs two draws for an exempt unit as well.
    const bool interrupted = World::instance()->fightRandom(p, DRAW_INTERRUPT);
    World::instance()->fightRandom(p, DRAW_INTERRUPT);
    if (!interrupted || walk_.movingToTarget || isMyPlayer() || isBoss() || motion_.moveType == MODEL_MOVE_JUMP) return;
    hurt_.hurtTime = kInterruptHurtTime;
    changeAni(MODEL_ANI_HURT);
}

// Adds up the attack of the living members in slots 1 to 3, cutting each to a whole number. The
// random factor scales only attack minus defence: 300 against 100 with factor 1 and 50 added gives
// 250.
int Model::teamSkillDamage(float addedDamage) {
    World* world = World::instance();
    int attack = 0;
    for (int slot = 1; slot <= 3; ++slot)
        if (Model* member = world->getMyModel(slot); member && !member->isDie())
            attack += static_cast<int>(member->getValue(MODEL_ATTR_ATTACK));
    const int defense = static_cast<int>(getValue(MODEL_ATTR_DEFENSE));
    const float r = UnitRandom::damageFactor();
    // Against a defence above the team's attack the damage would heal the unit; it stops at 0.
    return std::max(static_cast<int>(static_cast<float>(attack - defense) * r + addedDamage), 0);
}

void Model::underAttackByTeamObj(TeamSuperObj* obj) {
    if (obj == nullptr) return;
    const int damage = teamSkillDamage(static_cast<float>(obj->getAddedDamage()));
    changeHP(-damage);
    NumObjMgr::instance().addObj(damage, nullptr, {position_.x - kTeamNumberDx, position_.y - kTeamNumberDy}, 0,
                                 kTeamNumberStyle);
    // Both effects are applied in order, even when the damage was 0. Rate and stay lose their
    // fraction, 2.7 becoming 2, while value is passed as it is.
    for (const TeamSkillEffect* effect : {&obj->getEffect1(), &obj->getEffect2()})
        handleTeamSkillEffectWithType(effect->type, static_cast<float>(truncateToward0<int>(effect->rate)),
                                      static_cast<float>(truncateToward0<int>(effect->stay)), effect->value);
}

void Model::addNumObj(int value, bool fromLeft, int kind, HIT_OUTCOME outcome) {
    const engine::Point point = getModelEffAniPosition(getModelCollisonBox());
    if (outcome == HIT_BLOCKED) ModelAniMgr::instance().createBlockAni(point);
    if (outcome == HIT_DODGED) {
        ModelAniMgr::instance().createMissAni(point);
        return;
    }
    // For other kinds the outcome itself serves as the style, so a blocked normal hit looks
    // different from a landed one.
    const int style = kind == CHARACTER_ATTACK_CRITICAL || kind == CHARACTER_ATTACK_SKILL ? kStrongHitStyle : outcome;
    NumObjMgr::instance().addObj(value, this, !fromLeft, style);
}

void Model::addAuraHP(Model* attacker, int damage) {
    // The heal goes to the attacker, and only to the player's character while it lacks HP.
    if (attacker == nullptr || !attacker->isMyPlayer() || damage == 0 || attacker->isFullHP()) return;
    const float p = static_cast<float>(World::instance()->getTotalAuraHPPercent(attacker)) * 0.01f;
    // A positive percentage heals at least 1: damage 30 at 2 percent is 0.6, cut to 0 and lifted
    // to 1.
    if (p > 0)
        World::instance()->addPlayerAruaHP(attacker, std::max(static_cast<int>(static_cast<float>(damage) * p), 1));
}
