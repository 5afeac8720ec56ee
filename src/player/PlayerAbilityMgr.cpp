#include "player/PlayerAbilityMgr.h"

#include "core/Log.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {
constexpr int kBuiltInSkillId = 2002102;
constexpr int kBuiltInAbilityType = 15;
constexpr float kBuiltInRate = 100.0f;
constexpr float kBuiltInValue = 240.0f;
constexpr float kBuiltInDuration = 15.0f;
constexpr int kBuiltInMpUse = 100;
}  // namespace

PlayerAbilityMgr* PlayerAbilityMgr::instance() {
    static PlayerAbilityMgr mgr;
    return &mgr;
}

PlayerAbilityMgr::PlayerAbilityMgr() { addHardCodeData(); }

void PlayerAbilityMgr::addAbility(const pb::PbSkillAbility* message, int job) {
    engine::logDebug("addAbility: job = %d", job);
    const pb::PbSkillAbility empty;
    const pb::PbSkillAbility& source = message ? *message : empty;
    auto data = engine::make<AbilityData>();
    data->skillId = source.skillid();
    data->abilityType = source.abilitytype();
    data->abilityRate = source.abilityrate();
    data->abilityValue = source.abilityvalue();
    data->abilityDuration = source.abilityduration();
    data->incrementAttPercent = source.incrementattpercent();
    data->incrementRate = source.incrementrate();
    data->mpUse = source.mpuse();
    abilities_[job] = data;
}

AbilityData* PlayerAbilityMgr::getAbilityData(int job) const {
    auto at = abilities_.find(job);
    return at == abilities_.end() ? nullptr : at->second.get();
}

void PlayerAbilityMgr::clean() {
    abilities_.clear();
    addHardCodeData();
}

void PlayerAbilityMgr::addHardCodeData() {
    pb::PbSkillAbility ability;
    ability.set_skillid(kBuiltInSkillId);
    ability.set_abilitytype(kBuiltInAbilityType);
    ability.set_abilityrate(kBuiltInRate);
    ability.set_abilityvalue(kBuiltInValue);
    ability.set_abilityduration(kBuiltInDuration);
    ability.set_incrementattpercent(0.0f);
    ability.set_incrementrate(0.0f);
    ability.set_mpuse(kBuiltInMpUse);
    addAbility(&ability, kBuiltInJob);
}
