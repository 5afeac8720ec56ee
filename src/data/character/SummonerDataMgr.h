#pragma once

#include <cstdint>
#include <map>

#include "protocol/FightProto.pb.h"

// The attributes the server sends for a character's summoned unit.
struct SummonerData {
    int mMonsterId = 0;
    int mSummonerHP = 0;  // the low 32 bits of the message's hit points
    int mSummonerAtt = 0;
    int mSummonerDef = 0;
    int mSummonerSkillAtt = 0;
    int mSummonerSkillDef = 0;
    int mSummonerAttackEff = 0;
    int mAttackCs = 0;
    int mDefenseCs = 0;
    int mCsValue = 0;
    float mCsCoeff = 0;
    int mBlockValue = 0;
    float mBlockCoeff = 0;
};

// Per character, the summoned unit's attributes of the current fight.
class SummonerDataMgr {
public:
    using PbMonsterBuffer = com::zelno::veltrane::kr5::protocol::PbMonsterBuffer;

    static SummonerDataMgr& instance();
    void addSummonerData(const PbMonsterBuffer& message, int key);
    const SummonerData* getSummonerData(int key) const;
    void clean() { records_.clear(); }

private:
    SummonerDataMgr() = default;
    std::map<int, SummonerData> records_;
};
