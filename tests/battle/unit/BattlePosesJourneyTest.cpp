#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/FieldStage.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Ref;

using journey::screenshotDir;

// Three members and three monsters on the sample field, each held in one pose: standing, walking, striking,
// flinching, dying, and a hit that was blocked.
class PosesStage : public battletest::FieldStage {
private:
    void placeUnits(World* world) override {
        addMember(world, 1, 1, 150)->changeAni(MODEL_ANI_STAND);
        addMember(world, 2, 3, 290)->changeAni(MODEL_ANI_MOVE);
        hold(addMember(world, 3, 4, 430), MODEL_ANI_ATTACK, 1);
        Model* wolf = addMonster(world, 1004, 640, 0.6);
        wolf->hurt().hurtTime = 0.5f;
        wolf->changeAni(MODEL_ANI_HURT);
        Model* dragon = addMonster(world, 1012, 900, 0);
        dragon->changeState(MODEL_STATE_DIE);
        dragon->changeAni(MODEL_ANI_DIE);
        dragon->getSprite()->setState(Sprite::State::kStopped);
        Model* slime = addMonster(world, 1001, 770, 0.3);
        slime->identity().hpBarStyle = 1;
        ModelAniMgr::instance().createBlockAni(slime->getModelEffAniPosition(slime->getModelCollisonBox()));
    }
    // A member at 800 of 1000 HP.
    Model* addMember(World* world, int slot, int job, float x) {
        Model* unit = FieldStage::addMember(world, slot, job, x, 1000);
        unit->setHP(800);
        return unit;
    }
    // A monster at the share of 1000 HP, facing left.
    Model* addMonster(World* world, int monsterId, float x, double hpShare) {
        Model* unit = FieldStage::addMonster(world, monsterId, x);
        if (!unit) return nullptr;
        unit->property().maxHp = 1000;
        unit->setHP(static_cast<int64_t>(1000 * hpShare));
        unit->setDir(OBJ_DIR_LEFT);
        return unit;
    }
    static void hold(Model* unit, int ani, int frame) {
        unit->changeAni(ani);
        unit->getSprite()->setCurrentFrameIndex(frame);
        unit->getSprite()->setState(Sprite::State::kHolding);
    }
};

TEST(BattleUnitPosesJourney, UnitsOnTheFieldStandWalkStrikeFlinchAndDie) {
    {
        PosesStage game;
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 6u);
        driver.step(3);
        // The block mark fades in over its first eighth of a second and then rises.
        ModelAniMgr::instance().update(0.25f);
        ASSERT_EQ(ModelAniMgr::instance().getCount(), 1);
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-units.png"));
        // The dying body holds its last frame and has begun to blink away; the others are as they were put.
        EXPECT_EQ(game.units[4]->getSprite()->getState(), Sprite::State::kHolding);
        EXPECT_FLOAT_EQ(game.units[4]->life().dieTimer, 1.5f);
        EXPECT_EQ(game.units[0]->getCurAni(), MODEL_ANI_STAND);
        game.units.clear();
        World::instance()->cleanChapter();
    }
    ModelAniMgr::instance().clean();
    ResourceManager::instance().releaseUnusedResource();
}

// An empty running scene, for the delayed calls of the battle.
class EmptyStage : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A chapter's HP cut of type 6 with value 70 takes 30 % of the maximum HP, two seconds after it was given.
TEST(BattleUnitPosesJourney, AChaptersHpCutComesTwoSecondsLater) {
    EmptyStage game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(1);
    Ref<Model> unit = Model::create();
    unit->setType(MODEL_TYPE_MONSTER);
    unit->setMonsterID(4242);
    unit->property().maxHp = 1000;
    unit->setHP(1000);
    unit->addChapterBuffer(6, 70, 1);
    EXPECT_EQ(unit->getChapterBuffer(), nullptr);
    driver.step(55);
    EXPECT_EQ(unit->getHP(), 1000);
    driver.step(10);
    EXPECT_EQ(unit->getHP(), 700);
    // The stage installs no art archive, so the buffer's look is not found unless an earlier journey of the same
    // process installed one; the cut's timing is what is watched.
    std::vector<std::string> problems = driver.takeProblems();
    std::erase(problems, "[Missing] ObjectManager::getObject, failed to load: att_6400.spr");
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
