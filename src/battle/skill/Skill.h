#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

struct SkillData;

// One skill of the skill table as a battle unit carries it. Its kind says which of the derived records it is.
class Skill : public engine::Object {
public:
    enum SkillClass { kPlain = 0, kAbility = 1, kExtraAttack = 2, kMirror = 3 };

    // A plain skill; null for an id the skill table does not have.
    static engine::Ref<Skill> initWithSkillId(int skillId);

    void setSkillData(const SkillData& data);
    int getSkillClass() const { return skillClass; }

    int mSkillId = 0;
    int mParentSkill = 0;
    int mNextSkill = 0;
    std::string mName;
    std::string mDesc;
    int mValue5 = 0;
    int mAttAniID1 = 0;
    int mAttAniID2 = 0;
    int mAttack1 = 0;
    int mAttack2 = 0;
    int mValue10 = 0;
    // 1: the skill is cast whatever the distance to the target.
    int mIgnoreAttRange = 0;
    int mMpUse = 0;
    int mValue13 = 0;
    int mPrice = 0;
    int mLevel = 0;
    int mMaxLevel = 0;

protected:
    explicit Skill(int kind = kPlain) : skillClass(kind) {}
    int skillClass;
};

// The active skill of a unit: its MP cost, skill attacks and the temporary ability it may grant.
class AbilitySkill : public Skill {
public:
    static engine::Ref<AbilitySkill> initWithSkillId(int skillId);

    void setMpUse(float mp);
    void setAttack1(int value) { mAttack1 = value; }
    void setAttack2(int value) { mAttack2 = value; }
    void setAbilityRate(float rate) { mAbilityRate = rate; }
    void setAbilityValue(float value);
    void setAbilityDuration(float duration) { mAbilityDuration = duration; }
    void setIncrementAttPercent(float percent) { mIncrementAttPercent = percent; }
    void setIncrementRate(float rate) { mIncrementRate = rate; }

    int mAbilityType = 0;
    // A probability from 0 to 1.
    float mAbilityRate = 0;
    int mAbilityValue = 0;
    float mAbilityDuration = 0;
    int mEffectSpriteId = 0;
    bool mEffectLoop = false;
    float mIncrementAttPercent = 0;
    // Percent.
    float mIncrementRate = 0;

private:
    AbilitySkill() : Skill(kAbility) {}
};

// A skill that puts a status on the units its owner hits.
class ExtraAttSkill : public Skill {
public:
    enum Trigger { kTriggerNormal = 1, kTriggerCritical = 2, kTriggerSkill = 3 };

    static engine::Ref<ExtraAttSkill> initWithSkillId(int skillId);

    void setExtraRate(float rate) { mExtraRate = rate; }
    void setExtraValue(float value) { mExtraValue = value; }
    void setExtraDuration(float duration) { mExtraDuration = duration; }

    // The attack kind of player units that triggers it.
    int mExtraAtt = 0;
    // The status kind it puts on.
    int mExtraType = 0;
    // Percent.
    float mExtraRate = 0;
    float mExtraValue = 0;
    float mExtraDuration = 0;

private:
    ExtraAttSkill() : Skill(kExtraAttack) {}
};

// Mirror values of a skill row. The battle takes a unit's mirror values from its battle values instead.
class MirrorSkill : public Skill {
public:
    static engine::Ref<MirrorSkill> initWithSkillId(int skillId);

    float mMirrorRate = 0;
    int mMirrorAtt = 0;

private:
    MirrorSkill() : Skill(kMirror) {}
};
