#pragma once

#include <gtest/gtest.h>

#include "battle/unit/DodgeMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "protocol/FightProto.pb.h"

namespace unittest {

namespace pb = com::zelno::veltrane::kr5::protocol;

// The first value of the uniform source seeded with 5489 is 3499211612, so the damage factor of the next hit is
// 0.9 + 0.2 × 3499211612 / 2^32 = 1.0629447 (single precision).
constexpr uint32_t kFactorSeed = 5489;
// The fight random seeded with 1 draws 2861, 1476, 5761, 5673, 8191, 4916, ... from 0 to 9999.
constexpr int kFightSeed = 1;

// A monster of the sample's id space with one weapon attack, on the monsters' side.
inline engine::Ref<Model> monster(int monsterId, int level, int attack, int defense, int64_t hp = 10000) {
    engine::Ref<Model> unit = Model::create();
    unit->setType(MODEL_TYPE_MONSTER);
    unit->setMonsterID(monsterId);
    unit->setCamp(MODEL_CAMP_MONSTER);
    unit->setLevel(level);
    unit->setObjName("monster");
    unit->property().weaponAttacks = {{-1, attack}};
    unit->property().defense = defense;
    unit->property().maxHp = hp;
    unit->setHP(hp);
    return unit;
}

// An own team member of a job, on the player's side.
inline engine::Ref<Model> member(int job, int level, int attack, int defense, int64_t hp = 10000) {
    engine::Ref<Model> unit = Model::create();
    unit->setType(MODEL_TYPE_PLAYER);
    unit->setJob(job);
    unit->setMonsterID(kPlayerModelBase + job);
    unit->setCamp(MODEL_CAMP_PLAYER);
    unit->setLevel(level);
    unit->setObjName("member");
    unit->property().attack = attack;
    unit->property().defense = defense;
    unit->property().maxHp = hp;
    unit->setHP(hp);
    return unit;
}

// Chances of one pair: the dodge, critical hit and block of side 1 against side 2 and of side 2 against side 1.
inline void setPair(int64_t a, int64_t b, float dodgeA, float dodgeB, float csA, float csB, float blockA,
                    float blockB) {
    DodgeMgr::instance().addDodgeData({a, b, dodgeA, dodgeB, csA, csB, blockA, blockB});
}

// The fight random seeded, no pair chances, the damage factor seeded, the sample's tables read.
class UnitRules : public testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
        ASSERT_TRUE(CharacterHitsDataMgr::instance().loadFromFile());
        ASSERT_TRUE(SkillDataMgr::instance().loadSkillDataFromFile());
        DodgeMgr::instance().clean();
        World::instance()->setRandomSeed(kFightSeed);
        World::instance()->flags().categoryRuleOn = false;
        UnitRandom::seed32(kFactorSeed);
    }
    void TearDown() override { DodgeMgr::instance().clean(); }
    int draws() const { return World::instance()->getFightRandomCount(); }
    int lastDraw() const { return World::instance()->getFightRandomLastResult(); }
};

}  // namespace unittest
