#pragma once

#include <map>

#include "core/Object.h"
#include "core/Ref.h"

class Model;
class Sprite;

// Kinds of temporary ability.
enum TEMP_ABILITY_TYPE : int {
    TEMP_ABILITY_ATTACK = 1,
    TEMP_ABILITY_DEFENSE = 2,
    TEMP_ABILITY_HP_GAIN = 3,
    TEMP_ABILITY_ATTACK_PERCENT = 15,
    TEMP_ABILITY_DEFENSE_PERCENT = 16,
    TEMP_ABILITY_MAX_HP_PERCENT = 17,
    TEMP_ABILITY_SKILL_ATTACK_PERCENT = 28,
    TEMP_ABILITY_SKILL_DEFENSE_PERCENT = 29,
};

// A boost a skill grants a unit for a few seconds, with a looping effect sprite on the unit.
class TempAbility : public engine::Object {
public:
    TempAbility(int type, int duration, int value, bool loop, Model* unit, int spriteId);
    ~TempAbility() override;

    static bool isTempAbility(int type);

    void update(float dt);
    void draw();
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    void unbind() { unit_ = nullptr; }
    int getType() const { return type_; }
    int getValue() const { return value_; }
    float getRemaining() const { return remaining_; }
    Sprite* getSprite() const { return sprite_.get(); }

private:
    void checkActive();
    void updateDuration(float dt);

    int type_;
    float remaining_;
    int value_;
    bool active_ = true;
    engine::Ref<Sprite> sprite_;
    // Not counted: the ability lives inside its unit's manager.
    Model* unit_;
};

// The temporary abilities of one unit, at most one of each type. The unit owns it; the back reference to the unit
// is not counted, so that the unit can be freed.
class AbilityMgr : public engine::Object {
public:
    explicit AbilityMgr(Model* unit) : unit_(unit) {}

    TempAbility* getTempAbility(int type) const;
    int getAbilityValue(int type) const;
    // Flat attack plus attack percent of the raw attack.
    int getAbilityAtt() const;
    int getAbilityDef() const;
    int getAbilityHp() const;
    int getAbilityPowerAtt() const;
    int getAbilityPowerDef() const;
    int getAbilityCS() const { return 0; }
    int getAbilityCSDef() const { return 0; }

    bool addTempAbility(TempAbility* ability);
    // Replaces an ability of the same type.
    void addTempAbilityWithType(int type, int duration, int value, bool loop, Model* unit, int spriteId);
    void removeAbility(int type);
    void removeAllAbility();
    // Drops the abilities that ended, telling the unit, then runs the others.
    void update(float dt);
    void draw();
    bool isEmpty() const { return abilities_.empty(); }
    // The unit is going away.
    void unbind() { unit_ = nullptr; }

private:
    Model* unit_;
    std::map<int, engine::Ref<TempAbility>> abilities_;
};
