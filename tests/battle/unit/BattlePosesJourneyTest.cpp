#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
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

// The ground of the sample field away from its ledge.
constexpr float kGround = 528;

// Draws the battle world every frame, as the battle scene does.
class WorldLayer : public engine::Node {
public:
    void draw() override { World::instance()->draw(); }
};

// Three members and three monsters on the sample field, each held in one pose: standing, walking, striking,
// flinching, dying, and a hit that was blocked.
class PosesStage : public engine::ApplicationDelegate {
public:
    std::vector<Ref<Model>> units;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        ConfigManager::instance()->setInverseContentScale(1.0f);
        World* world = battletest::worldOnMap("field_1.m2");
        CharacterInfoDataMgr::instance().loadDataFromFile();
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
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::make<WorldLayer>());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    Model* addMember(World* world, int slot, int job, float x) {
        Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase + job);
        unit->initNewPlayer(slot, static_cast<PLAYER_JOB>(job), 0);
        unit->property().maxHp = 1000;
        unit->setHP(800);
        place(unit, x);
        world->units().members[static_cast<size_t>(slot - 1)] = unit;
        world->addModel(unit, false);
        return unit;
    }
    Model* addMonster(World* world, int id, float x, double hpShare) {
        Ref<Model> unit = world->createModel(id, {x, 100}, MODEL_TYPE_MONSTER, 0);
        if (!unit) return nullptr;
        unit->setCamp(MODEL_CAMP_MONSTER);
        unit->property().maxHp = 1000;
        unit->setHP(static_cast<int64_t>(1000 * hpShare));
        place(unit, x);
        unit->setDir(OBJ_DIR_LEFT);
        world->addModel(unit, false);
        return unit;
    }
    void place(const Ref<Model>& unit, float x) {
        unit->changeState(MODEL_STATE_STAND);
        unit->setPosition(x, kGround);
        units.push_back(unit);
    }
    static void hold(Model* unit, int ani, int frame) {
        unit->changeAni(ani);
        unit->getSprite()->setCurrentFrameIndex(frame);
        unit->getSprite()->setState(Sprite::State::kHolding);
    }
};

std::filesystem::path screenshotDir(const journey::Driver& driver) {
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    return dir ? std::filesystem::path(dir) : driver.storageRoot();
}

TEST(BattleUnitPosesJourney, UnitsOnTheFieldStandWalkStrikeFlinchAndDie) {
    {
        PosesStage game;
        journey::DriverOptions options;
        options.assets = VELTRANE_SAMPLE_ASSETS;
        journey::Driver driver(game, options);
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
        EXPECT_TRUE(driver.problems().empty()) << driver.problems().front();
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
    journey::DriverOptions options;
    options.assets = VELTRANE_SAMPLE_ASSETS;
    journey::Driver driver(game, options);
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
}

}  // namespace
