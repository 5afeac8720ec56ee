/*
 * Keeps a unit's timed boosts in a map keyed by type and computes stat bonuses from them on
 * demand. Ending a boost takes two steps: it is first marked inactive, by its own countdown or by
 * a removal, and then a pass of AbilityMgr::update() reports it to the unit and erases it. The
 * removal methods run that pass at once with dt 0, which costs the remaining boosts no time.
 */
#include "battle/skill/AbilityMgr.h"

#include <vector>

#include "app/text/TextFormat.h"
#include "battle/unit/Model.h"
#include "data/table/Truncate.h"
#include "ui/sprite/Sprite.h"

TempAbility::TempAbility(int type, int duration, int value, bool loop, Model* unit, int spriteId)
    : type_(type), remaining_(static_cast<float>(duration)), value_(value), unit_(unit) {
    // The sprite is optional: if it cannot be made, the boost still counts down and gives its
    // value, but nothing is drawn.
    sprite_ = Sprite::createWithFile(TextFormat::format("att_%d.spr", {static_cast<long long>(spriteId)}));
    if (sprite_) sprite_->setCurrentAnimation(0, loop, Sprite::kNoFollowUp);
}

TempAbility::~TempAbility() = default;

bool TempAbility::isTempAbility(int type) {
    // The type numbers have gaps, so each is listed; a new type has to be added here as well to be
    // recognised.
    switch (type) {
        case TEMP_ABILITY_ATTACK:
        case TEMP_ABILITY_DEFENSE:
        case TEMP_ABILITY_HP_GAIN:
        case TEMP_ABILITY_ATTACK_PERCENT:
        case TEMP_ABILITY_DEFENSE_PERCENT:
        case TEMP_ABILITY_MAX_HP_PERCENT:
        case TEMP_ABILITY_SKILL_ATTACK_PERCENT:
        case TEMP_ABILITY_SKILL_DEFENSE_PERCENT:
            return true;
        default:
            return false;
    }
}

void TempAbility::update(float dt) {
    if (!active_) return;
    if (sprite_ && unit_) {
        sprite_->setPosition(unit_->getPosition());
        sprite_->update(dt);
    }
    updateDuration(dt);
    checkActive();
}

void TempAbility::updateDuration(float dt) { remaining_ -= dt; }

void TempAbility::checkActive() {
    if (remaining_ <= 0) active_ = false;
}

void TempAbility::draw() {
    if (active_ && sprite_) sprite_->drawSprite();
}

TempAbility* AbilityMgr::getTempAbility(int type) const {
    auto it = abilities_.find(type);
    return it == abilities_.end() ? nullptr : it->second.get();
}

int AbilityMgr::getAbilityValue(int type) const {
    // An absent type gives 0. A boost that has run out still counts until the manager's next pass
    // erases it.
    const TempAbility* ability = getTempAbility(type);
    return ability ? ability->getValue() : 0;
}

namespace {

// Without a unit, as after unbind(), the percent bonuses come to 0 and only the flat ones remain.
float raw(Model* unit, int attr) { return unit ? static_cast<float>(unit->getOriginalValue(attr)) : 0.0f; }

float percentOf(float base, int percent) { return static_cast<float>(percent) / 100.0f * base; }

}  // namespace

int AbilityMgr::getAbilityAtt() const {
    // A flat 20 plus 15 percent of an original attack of 150 is 20 + 22.5, cut to 42.
    return truncateToward0<int>(static_cast<float>(getAbilityValue(TEMP_ABILITY_ATTACK)) +
                                percentOf(raw(unit_, MODEL_ATTR_ATTACK), getAbilityValue(TEMP_ABILITY_ATTACK_PERCENT)));
}

int AbilityMgr::getAbilityDef() const {
    return truncateToward0<int>(
        static_cast<float>(getAbilityValue(TEMP_ABILITY_DEFENSE)) +
        percentOf(raw(unit_, MODEL_ATTR_DEFENSE), getAbilityValue(TEMP_ABILITY_DEFENSE_PERCENT)));
}

int AbilityMgr::getAbilityHp() const {
    return truncateToward0<int>(raw(unit_, MODEL_ATTR_MAX_HP) *
                                static_cast<float>(getAbilityValue(TEMP_ABILITY_MAX_HP_PERCENT)) / 100.0f);
}

int AbilityMgr::getAbilityPowerAtt() const {
    return truncateToward0<int>(raw(unit_, MODEL_ATTR_SKILL_ATTACK) *
                                static_cast<float>(getAbilityValue(TEMP_ABILITY_SKILL_ATTACK_PERCENT)) / 100.0f);
}

int AbilityMgr::getAbilityPowerDef() const {
    return truncateToward0<int>(raw(unit_, MODEL_ATTR_SKILL_DEFENSE) *
                                static_cast<float>(getAbilityValue(TEMP_ABILITY_SKILL_DEFENSE_PERCENT)) / 100.0f);
}

bool AbilityMgr::addTempAbility(TempAbility* ability) {
    if (!ability) return false;
    // Overwrites an entry of the same type without telling the unit; addTempAbilityWithType()
    // removes the old one first so that its end is reported.
    abilities_[ability->getType()] = ability;
    return true;
}

void AbilityMgr::addTempAbilityWithType(int type, int duration, int value, bool loop, Model* unit, int spriteId) {
    if (getTempAbility(type)) removeAbility(type);
    addTempAbility(engine::make<TempAbility>(type, duration, value, loop, unit, spriteId));
}

void AbilityMgr::removeAbility(int type) {
    if (TempAbility* ability = getTempAbility(type)) ability->setActive(false);
    update(0);
}

void AbilityMgr::removeAllAbility() {
    for (auto& [type, ability] : abilities_) ability->setActive(false);
    update(0);
}

void AbilityMgr::update(float dt) {
    // Types are collected first because erasing inside the range loop would invalidate its
    // iterator. Boosts that run out in the last loop wait for the next call.
    std::vector<int> ended;
    for (const auto& [type, ability] : abilities_) {
        if (!ability->isActive()) ended.push_back(type);
    }
    for (int type : ended) {
        // The unit is told while the entry is still in the map, so bonuses read during this call
        // still include the ended boost.
        if (unit_) unit_->didTempAbilityFinished(type);
        abilities_.erase(type);
    }
    for (auto& [type, ability] : abilities_) ability->update(dt);
}

void AbilityMgr::draw() {
    for (auto& [type, ability] : abilities_) ability->draw();
}
