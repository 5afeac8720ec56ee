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
    engine::Ref<Model> hero = Model::create();
    hero->setMonsterID(kPlayerModelBase + PLAYER_JOB_3);
    hero->initNewPlayer(1, PLAYER_JOB_3, 0);
    pb::PbCharacterBuffer values;
    values.set_level(10);
    values.set_hp(100000);
    values.set_attackbasic(400);
    values.set_mpmax(100);
    values.set_eququality(1);
    hero->updateMyPlayer(&values);
    hero->setPosition(100, 500);
    hero->changeState(MODEL_STATE_FALL);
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
