#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "protocol/FightProto.pb.h"

namespace {

constexpr int kSlime = 1001;
constexpr float kFrame = 1.0f / 30;

// A member and a monster of the sample on its field, left to the AI: the member walks up, strikes until the monster
// dies, and the monster fights back.
TEST(BattleModelFight, AMemberWalksUpAndStrikesAMonsterDown) {
    World* world = battletest::worldOnMap("field_1.m2");
    CharacterInfoDataMgr::instance().loadDataFromFile();
    world->setRandomSeed(5);
    engine::Ref<Model> hero = battletest::sturdyHero({100, 500});
    world->addModel(hero, false);
    engine::Ref<Model> slime = world->createModel(kSlime, {350, 400}, MODEL_TYPE_MONSTER, 0);
    ASSERT_TRUE(slime);
    slime->setCamp(MODEL_CAMP_MONSTER);
    world->addModel(slime, false);
    const int attacks = HurtStatisticsMgr::instance()->getAtkCount();
    const float start = hero->getPosition().x;
    int frame = 0;
    for (; frame < 30 * 60 && !slime->isDie(); ++frame) world->update(kFrame);
    EXPECT_TRUE(slime->isDie()) << "after " << frame << " frames";
    EXPECT_GT(hero->getPosition().x, start);
    EXPECT_GT(HurtStatisticsMgr::instance()->getAtkCount(), attacks);
    EXPECT_FALSE(hero->isDie());
    world->cleanChapter();
}

}  // namespace
