#include "data/character/SummonerDataMgr.h"

#include "core/Log.h"

SummonerDataMgr& SummonerDataMgr::instance() {
    static SummonerDataMgr manager;
    return manager;
}

void SummonerDataMgr::addSummonerData(const PbMonsterBuffer& m, int key) {
    SummonerData d;
    d.mMonsterId = m.id();
    d.mSummonerHP = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(m.hp())));
    d.mSummonerAtt = m.attackbasic().empty() ? 0 : m.attackbasic(m.attackbasic_size() - 1);
    d.mSummonerDef = m.defensebase();
    d.mSummonerSkillAtt = m.attackskill();
    d.mSummonerSkillDef = m.defenseskill();
    d.mSummonerAttackEff = m.attackeff();
    d.mAttackCs = m.attackcs();
    d.mDefenseCs = m.defensecs();
    d.mCsValue = m.csvalue();
    d.mCsCoeff = m.cscoe();
    d.mBlockValue = m.blockvalue();
    d.mBlockCoeff = m.blockcoe();
    engine::log("==============================");
    engine::log("mMonsterId=%d", d.mMonsterId);
    engine::log("mSummonerHP=%d", d.mSummonerHP);
    engine::log("mSummonerAtt=%d", d.mSummonerAtt);
    engine::log("mSummonerDef=%d", d.mSummonerDef);
    engine::log("mSummonerSkillAtt=%d", d.mSummonerSkillAtt);
    engine::log("mSummonerSkillDef=%d", d.mSummonerSkillDef);
    engine::log("mSummonerAttackEff=%d", d.mSummonerAttackEff);
    engine::log("mAttackCs=%d", d.mAttackCs);
    engine::log("mDefenseCs=%d", d.mDefenseCs);
    engine::log("mCsValue=%d", d.mCsValue);
    engine::log("mCsCoeff=%f", static_cast<double>(d.mCsCoeff));
    engine::log("mBlockValue=%d", d.mBlockValue);
    engine::log("mBlockCoeff=%f", static_cast<double>(d.mBlockCoeff));
    records_[key] = d;
}

const SummonerData* SummonerDataMgr::getSummonerData(int key) const {
    const auto found = records_.find(key);
    return found == records_.end() ? nullptr : &found->second;
}
