/*
 * Copies the attributes of a summoned unit out of a fight message into a plain record, logs them,
 * and keeps the record under the caller's key. Readers look it up by the same key, so the message
 * itself need not outlive the call.
 */
#include "data/character/SummonerDataMgr.h"

#include "core/Log.h"

SummonerDataMgr& SummonerDataMgr::instance() {
    static SummonerDataMgr manager;
    return manager;
}

void SummonerDataMgr::addSummonerData(const PbMonsterBuffer& m, int key) {
    SummonerData d;
    d.mMonsterId = m.id();
    // Keeps the low 32 bits only: hit points of 4294967301, which is 2 to the 32nd plus 5, are
    // stored as 5.
    d.mSummonerHP = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(m.hp())));
    // The message carries a list of basic attacks and the last one counts: 10, 12, 15 gives 15.
    // The empty check comes first because the index would otherwise be -1.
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
    engine::logDebug("==============================");
    engine::logDebug("mMonsterId=%d", d.mMonsterId);
    engine::logDebug("mSummonerHP=%d", d.mSummonerHP);
    engine::logDebug("mSummonerAtt=%d", d.mSummonerAtt);
    engine::logDebug("mSummonerDef=%d", d.mSummonerDef);
    engine::logDebug("mSummonerSkillAtt=%d", d.mSummonerSkillAtt);
    engine::logDebug("mSummonerSkillDef=%d", d.mSummonerSkillDef);
    engine::logDebug("mSummonerAttackEff=%d", d.mSummonerAttackEff);
    engine::logDebug("mAttackCs=%d", d.mAttackCs);
    engine::logDebug("mDefenseCs=%d", d.mDefenseCs);
    engine::logDebug("mCsValue=%d", d.mCsValue);
    engine::logDebug("mCsCoeff=%f", static_cast<double>(d.mCsCoeff));
    engine::logDebug("mBlockValue=%d", d.mBlockValue);
    engine::logDebug("mBlockCoeff=%f", static_cast<double>(d.mBlockCoeff));
    // A second message for the same key replaces the whole record. The map node stays in place, so
    // a pointer from getSummonerData() then shows the new values.
    records_[key] = d;
}

// Null when the key has no record; otherwise the pointer holds until clean().
const SummonerData* SummonerDataMgr::getSummonerData(int key) const {
    const auto found = records_.find(key);
    return found == records_.end() ? nullptr : &found->second;
}
