// The statuses of a unit: those its attackers' skills put on it, the team skill's effects, weakness, freezing and
// the chapter's buffer.

#include <algorithm>
#include <cmath>

#include "app/common/CommonUtil.h"
#include "battle/attack/AttObj.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/skill/Skill.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "player/fight/AmuletMgr.h"

namespace {

enum FightDrawReason { DRAW_EXTRA_STATUS = 8 };

// Team-skill effect types and the status each puts on the unit.
enum TeamEffect {
    TEAM_EFFECT_NONE = 0,
    TEAM_EFFECT_FREEZE = 1,
    TEAM_EFFECT_WITHER = 3,
    TEAM_EFFECT_VENOM = 5,
    TEAM_EFFECT_STUN = 6,
    TEAM_EFFECT_WITHER_2 = 7
};

constexpr float kKnockBackDistanceArg = 100;
// UnitRandom::between leaves out its upper bound, so the lift is 10 to 29.
constexpr int kKnockUpMin = 10, kKnockUpMax = 30;
constexpr float kHpCutDelay = 2.0f;
// A duration no battle outlasts.
constexpr float kChapterBufferDuration = 2147483648.0f;

// Types without a case, such as 2 or 4, give EXTRA_STATUS_NONE, which the caller takes as nothing
// to add.
int teamEffectStatus(int type) {
    switch (type) {
        case TEAM_EFFECT_FREEZE:
            return EXTRA_STATUS_FREEZE;
        case TEAM_EFFECT_WITHER:
        case TEAM_EFFECT_WITHER_2:
            return EXTRA_STATUS_WITHER;
        case TEAM_EFFECT_VENOM:
            return EXTRA_STATUS_VENOM;
        case TEAM_EFFECT_STUN:
            return EXTRA_STATUS_STUN;
        default:
            return EXTRA_STATUS_NONE;
    }
}

}  // namespace

// Each extra-attack skill of the attacker is matched and rolled on its own, so one hit can put
// several statuses on this unit, or none.
void Model::addExtStatus(Model* attacker, AttObj* att, int damage) {
    if (attacker == nullptr) return;
    for (const engine::Ref<ExtraAttSkill>& skill : attacker->getSkillExtraAtt())
        addExtraStatusNew(attacker, att, damage, skill.get());
}

// Matches the skill to the attack, rolls its chance, works out the value and then routes by kind:
// lasting kinds go to the status manager, the others take effect at once.
void Model::addExtraStatusNew(Model* attacker, AttObj* att, int damage, ExtraAttSkill* skill) {
    if (skill == nullptr || attacker == nullptr) return;
    if (attacker->isMyPlayer()) {
        // A player's skill names its attack counting from one, while the attack object counts from
        // zero: mExtraAtt 3 goes with getOwnerAtkId() 2. Other attackers are matched by skill id
        // instead.
        if (att == nullptr || skill->mExtraAtt != att->getOwnerAtkId() + 1) return;
    } else if (att == nullptr || skill->mSkillId != att->getSkillId()) {
        return;
    }
    // The rate is a percentage, so 25 becomes 0.25. Rolling after the match tests means a skill
    // that does not belong to this attack uses up no draw.
    if (!World::instance()->fightRandom(skill->mExtraRate / 100.0f, DRAW_EXTRA_STATUS)) return;
    const int kind = skill->mExtraType;
    const float duration = skill->mExtraDuration;
    // Slow and weak kinds take the table value as it stands; for the rest it is a percentage of
    // the hit's damage, so 30 on a hit of 200 gives 60.
    float value =
        ExtraStatus::isSlowOrWeak(kind) ? skill->mExtraValue : skill->mExtraValue / 100.0f * static_cast<float>(damage);
    if (isMyPlayer()) {
        const float resist = static_cast<float>(AmuletMgr::instance().getAmuletDefense(identity_.job, kind));
        if (resist > 0) value -= resist;
    }
    if (ExtraStatus::isDuration(kind))
        addExtStatus(kind, value, duration);
    else
        handleSpecialExtraStatus(attacker, kind, value, duration);
}

void Model::addExtStatus(int kind, float value, float duration) {
    if (isDie()) return;
    // The manager is made with the first status, so a unit that never had one holds null; other
    // uses must test for that.
    if (!statusMgr_) statusMgr_ = engine::make<ExtraStatusMgr>(this);
    statusMgr_->addStatus(kind, value, duration);
}

// Carries out the kinds that happen once, at the moment of the hit, which is why the duration goes
// unused. Kinds without a case do nothing.
void Model::handleSpecialExtraStatus(Model* attacker, int kind, float value, float duration) {
    (void)duration;
    switch (kind) {
        case EXTRA_STATUS_KNOCK_BACK:
            if (canMove()) backUp(attacker, static_cast<int>(kKnockBackDistanceArg));
            break;
        case EXTRA_STATUS_DIRECT_DAMAGE:
            changeHP(static_cast<int>(-value));
            // The flag is false only when there is an attacker at a smaller x than this unit; with
            // no attacker it is true.
            NumObjMgr::instance().addObj(static_cast<int>(value), this,
                                         !(attacker && attacker->getPosition().x < position_.x), 0);
            break;
        case EXTRA_STATUS_KNOCK_UP:
            // One test covers both the lift and the push, so a unit that cannot move gets neither.
            if (canMove()) {
                setPosition(position_.x,
                            position_.y - static_cast<float>(UnitRandom::between(kKnockUpMin, kKnockUpMax)));
                backUp(attacker, static_cast<int>(kKnockBackDistanceArg));
            }
            break;
        case EXTRA_STATUS_LIFE_DRAIN:
            // Only the attacker's HP changes here; the value was already derived from the damage
            // of the hit.
            if (attacker) {
                attacker->changeHP(static_cast<int>(value));
                NumObjMgr::instance().addAuraHPEffObj(static_cast<int>(value), attacker);
            }
            break;
        default:
            break;
    }
}

void Model::handleTeamSkillEffectWithType(int type, float rate, float stay, int value) {
    if (type == TEAM_EFFECT_NONE) return;
    engine::logDebug("团队技能附加伤害  type=%d rate=%f stay=%f value=%d", type, rate, stay, value);
    // This roll uses the unit's local source, not World's fightRandom, so it does not shift the
    // fight's own draws.
    if (!UnitRandom::teamEffectRoll(rate)) return;
    const int kind = teamEffectStatus(type);
    if (kind == EXTRA_STATUS_NONE) return;
    if (!statusMgr_) statusMgr_ = engine::make<ExtraStatusMgr>(this);
    // addStatus takes the value before the duration, the reverse of this method's stay and value.
    statusMgr_->addStatus(kind, static_cast<float>(value), stay);
}

void Model::delayCallBackChangeHP(int64_t delta) { changeHP(delta); }

void Model::clearAllStatus() {
    if (statusMgr_) statusMgr_->clearAllStatus();
}

// Zero and below are ignored, so only cleanWeak removes a weakness. A new value replaces the old
// one, and anything over 1 is held at 1: 1.5 is stored as 1.
void Model::setWeakPercent(float percent) {
    if (percent <= 0) return;
    hurt_.weakness = std::min(percent, 1.0f);
}

void Model::cleanWeak() { hurt_.weakness = 0; }

void Model::setFreezingTime(float time) { hurt_.freezingTime = time; }

// The HP cut is a single delayed change and leaves chapterBuffer_ alone; every other type but none
// replaces the buffer held there.
void Model::addChapterBuffer(int type, float value, float interval) {
    if (type == CHAPTER_BUFFER_NONE) return;
    if (type == CHAPTER_BUFFER_HP_CUT) {
        // The share kept is value %; the rest is cut. Worked as (100 - value) / 100 in double precision, so that a
        // whole percentage cuts a whole share (70 keeps 700 of 1000, not 699).
        const double cut = std::clamp((100.0 - value) / 100.0, 0.0, 1.0);
        // The cut is taken from maximum HP, not current HP, and is fixed now, before the delay.
        // Fractions round up: at value 70, a maximum of 1005 gives 301.5 and so a change of -302.
        const int64_t amount = -static_cast<int64_t>(std::ceil(getValue(MODEL_ATTR_MAX_HP) * cut));
        // The counted reference captured below keeps the unit alive until the delayed action has
        // run.
        engine::Ref<Model> self(this);
        CommonUtil::delayAction(kHpCutDelay, [self, amount] { self->delayCallBackChangeHP(amount); });
        return;
    }
    chapterBuffer_ = ChapterBuffer::initWithType(type, value, kChapterBufferDuration, interval, this);
}
