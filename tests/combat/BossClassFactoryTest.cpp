/*
 * Feeds monster rows to the world's model factory and checks which class comes out and whether it
 * becomes the world's boss. The boss pointer belongs to the shared World, so the order of the
 * steps matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/boss/Dragon.h"
#include "battle/boss/FallenKnight.h"
#include "battle/boss/IceTitan.h"
#include "battle/boss/Samurai.h"
#include "battle/boss/Valkyrja.h"
#include "battle/boss/Vampire.h"
#include "battle/boss/Wolf.h"
#include "battle/boss/Zombie.h"
#include "battle/unit/Lulu.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

// Adding the monster type gives each case its own row id, from 9852 for type 41 to 9860 for type
// 49.
constexpr int kFirstRow = 9811;
constexpr int kSpecialModelType = 3;

// Works as a type check because the cast gives null for another class.
template <class T>
bool is(Model* unit) {
    return engine::cast<T>(unit) != nullptr;
}

TEST(CombatBossClasses, EachBossTypeOfASpecialRowMakesItsClassAsTheWorldsBoss) {
    const struct {
        int monsterType;
        std::function<bool(Model*)> isClass;
    } cases[] = {
        {41, is<Wolf>},   {42, is<Zombie>},   {44, is<Samurai>},  {45, is<Vampire>},
        {46, is<Dragon>}, {47, is<IceTitan>}, {48, is<Valkyrja>}, {49, is<FallenKnight>},
    };
    World* world = World::instance();
    for (const auto& c : cases) {
        MonsterData row;
        row.mId = kFirstRow + c.monsterType;
        row.mModelType = kSpecialModelType;
        row.mMonsterType = c.monsterType;
        row.mMoveType = 1;
        MonsterDataMgr::instance().addMonsterData(row);
        engine::Ref<Model> unit =
            world->allocModelWithModelID(row.mId, 0, MonsterDataMgr::instance().getMonster(row.mId));
        ASSERT_TRUE(unit) << c.monsterType;
        EXPECT_TRUE(c.isClass(unit)) << c.monsterType;
        EXPECT_TRUE(unit->isBoss()) << c.monsterType;
        EXPECT_EQ(world->getWorldBoss(), unit.get()) << c.monsterType;
    }
    // Cleared so that the last check shows the rider did not register itself as boss.
    world->setWorldBoss(nullptr);
    // The rider's model id makes the rider whatever its row says.
    MonsterData rider;
    rider.mId = kPlayerModelBase + PLAYER_JOB_6;
    rider.mModelType = kSpecialModelType;
    // In the table above this type makes a Wolf; here the id wins.
    rider.mMonsterType = 41;
    EXPECT_TRUE(is<Lulu>(world->allocModelWithModelID(rider.mId, 0, &rider)));
    EXPECT_EQ(world->getWorldBoss(), nullptr);
}

}  // namespace
