// A unit's active skill, its extra attack skills and the temporary abilities its skill grants.
#include "battle/skill/AbilityMgr.h"
#include "battle/skill/Skill.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/item/Equip.h"

namespace {

constexpr int kTempAbilityDrawId = 9;

// Copies the attack record into the given place. An id without a record leaves the earlier values
// standing, so the target is not reset.
void takeAttack(AttProp& into, int attackId) {
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) into = *prop;
}

}  // namespace

// Fills both skill attacks from the active skill's two animation ids. The initializers call it
// after setting activeSkill_, and it does nothing if that came out null.
void Model::takeSkillAttacks() {
    if (!activeSkill_) return;
    takeAttack(attack_.skill, activeSkill_->mAttAniID1);
    takeAttack(attack_.skill2, activeSkill_->mAttAniID2);
}

void Model::initializeSkillAbility(int skillId) {
    // The first skill wins: a further call changes nothing, unlike initializeSkillAbilityPlayer,
    // which replaces the skill.
    if (activeSkill_) return;
    activeSkill_ = AbilitySkill::initWithSkillId(skillId);
    takeSkillAttacks();
}

// Creates the skill from its id, then overwrites its rate, value, duration, increments and MP cost
// with the player's own numbers for this job. Without ability data the present skill stays.
void Model::initializeSkillAbilityPlayer() {
    const AbilityData* data = PlayerAbilityMgr::instance()->getAbilityData(identity_.job);
    if (!data) {
        engine::log("init player ability error ! job=%d %s", identity_.job, "initializeSkillAbilityPlayer");
        return;
    }
    activeSkill_ = AbilitySkill::initWithSkillId(data->skillId);
    // The old skill has been replaced by now, so a failed creation leaves the unit with no active
    // skill and getSkillID returns 0.
    if (!activeSkill_) return;
    activeSkill_->setAbilityRate(data->abilityRate);
    activeSkill_->setAbilityValue(data->abilityValue);
    activeSkill_->setAbilityDuration(data->abilityDuration);
    activeSkill_->setIncrementAttPercent(data->incrementAttPercent);
    activeSkill_->setIncrementRate(data->incrementRate);
    activeSkill_->setMpUse(static_cast<float>(data->mpUse));
    takeSkillAttacks();
}

// The id may have no skill behind it; addExtraAttSkill drops a null result, so the weapon's
// passive id can be passed in unchecked.
void Model::newSkillExtraAtt(int skillId) { addExtraAttSkill(ExtraAttSkill::initWithSkillId(skillId)); }

// Adds one skill for each of the job's entries, with the entry's rate, value and duration in place
// of the skill's own. Entries are appended without a search for duplicates, so a second call would
// add them again.
void Model::newSkillExtraAttPlayer() {
    for (const engine::Ref<ExtraAttData>& entry : PlayerExtraAttMgr::instance()->getPlayerExtraAtt(identity_.job)) {
        engine::Ref<ExtraAttSkill> skill = ExtraAttSkill::initWithSkillId(entry->skillId);
        if (!skill) continue;
        skill->setExtraRate(entry->extraRate);
        skill->setExtraValue(entry->extraValue);
        skill->setExtraDuration(entry->extraDuration);
        addExtraAttSkill(skill);
    }
}

void Model::addExtraAttSkill(ExtraAttSkill* skill) {
    if (skill) extraAttSkills_.emplace_back(skill);
}

int Model::getSkillID() const { return activeSkill_ ? activeSkill_->mSkillId : 0; }

// Returns 0 when there is no equipment, no weapon in the slot or no item row. The row depends on
// the weapon's item id and this unit's monster id together.
int Model::getCurWeaponPassiveSkillId() {
    const Item* weapon = equip_ ? equip_->getItemBySlot(Equip::kWeaponSlot) : nullptr;
    if (!weapon) return 0;
    const MonsterItemSection* row =
        MonsterItemDataMgr::instance().getMonsterItemBy(weapon->itemId, identity_.monsterId);
    if (!row) {
        engine::log("data is nil %s", "getCurWeaponPassiveSkillId");
        return 0;
    }
    return row->getExtraSkill();
}

// Rolls the active skill's chance and, on success, registers its temporary ability with the
// target. A skill without a positive id and duration is rejected before the draw is made.
void Model::addTempAbility(Model* target) {
    AbilitySkill* skill = activeSkill_.get();
    if (!skill || skill->mSkillId <= 0 || skill->mAbilityDuration <= 0 || !target) return;
    if (!World::instance()->fightRandom(skill->mAbilityRate, kTempAbilityDrawId)) return;
    // The HP goes to the unit that owns the skill, not to the target. While this unit's own
    // manager still lists an HP gain, no more HP is added, though the ability below is registered
    // all the same.
    if (skill->mAbilityType == TEMP_ABILITY_HP_GAIN && !abilityMgr_->getTempAbility(TEMP_ABILITY_HP_GAIN)) {
        // The gain is not capped at the maximum HP.
        vitals_.hp += skill->mAbilityValue;
    }
    target->abilityMgr_->addTempAbilityWithType(skill->mAbilityType, static_cast<int>(skill->mAbilityDuration),
                                                skill->mAbilityValue, skill->mEffectLoop, target,
                                                skill->mEffectSpriteId);
}

void Model::didTempAbilityFinished(int) {
    // Clearing the flag lets update() set it again, on a later frame, if the unit is a boss still
    // under the low HP limit.
    if (identity_.job == PLAYER_JOB_1) life_.bossLowHp = false;
}
