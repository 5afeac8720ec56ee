#pragma once

#include <map>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbSkillAbility;
}

// The active-skill ability of one character for the coming fight, as the server sends it.
class AbilityData : public engine::Object {
public:
    int skillId = 0;
    int abilityType = 0;
    float abilityRate = 0.0f;
    float abilityValue = 0.0f;
    float abilityDuration = 0.0f;
    float incrementAttPercent = 0.0f;
    float incrementRate = 0.0f;
    int mpUse = 0;
};

// Each job's active-skill ability. Job 1 always has a built-in one until a fight's values replace it: the first
// character's skill works before the server has sent anything.
class PlayerAbilityMgr {
public:
    static constexpr int kBuiltInJob = 1;

    static PlayerAbilityMgr* instance();

    // A null message adds an empty ability.
    void addAbility(const com::zelno::veltrane::kr5::protocol::PbSkillAbility* ability, int job);
    AbilityData* getAbilityData(int job) const;
    bool isExist(int job) const { return abilities_.count(job) != 0; }
    void clean();
    void addHardCodeData();

private:
    PlayerAbilityMgr();
    std::map<int, engine::Ref<AbilityData>> abilities_;
};
