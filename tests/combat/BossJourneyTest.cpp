#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/boss/LvBu.h"
#include "battle/monster/Flower.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Ref;

constexpr float kGround = 528;

// Draws the battle world every frame, as the battle scene does.
class WorldLayer : public engine::Node {
public:
    void draw() override { World::instance()->draw(); }
};

// Three members against the sample's Warlord, with a bud, a bomb and an egg, on the field; the world runs itself.
class BossStage : public engine::ApplicationDelegate {
public:
    std::vector<Ref<Model>> units;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        ConfigManager::instance()->setInverseContentScale(1.0f);
        World* world = battletest::worldOnMap("field_1.m2");
        CharacterInfoDataMgr::instance().loadDataFromFile();
        Camera::instance().reset();
        for (int slot = 1; slot <= 3; ++slot) addMember(world, slot, slot, 120.0f + 80.0f * static_cast<float>(slot));
        int id = 100;
        for (auto [monster, x] : {std::pair{1102, 560.0f}, {1105, 680.0f}, {1101, 820.0f}, {1103, 940.0f}})
            addMonster(world, id++, monster, x);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::make<WorldLayer>());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void addMember(World* world, int slot, int job, float x) {
        Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase + job);
        unit->initNewPlayer(slot, static_cast<PLAYER_JOB>(job), 0);
        unit->property().maxHp = 100000;
        unit->property().attack = 100;
        unit->setHP(100000);
        unit->changeState(MODEL_STATE_STAND);
        unit->setPosition(x, kGround);
        world->units().members[static_cast<size_t>(slot - 1)] = unit;
        world->addModel(unit, false);
        units.push_back(unit);
    }
    void addMonster(World* world, int id, int monsterId, float x) {
        Ref<Model> unit = world->createModel(monsterId, {x, 100}, MODEL_TYPE_MONSTER, 0);
        if (!unit) return;
        unit->initWithID(id, OBJ_TYPE_NONE);
        unit->setCamp(MODEL_CAMP_MONSTER);
        unit->setPosition(x, kGround);
        world->addModel(unit, false);
        units.push_back(unit);
    }
};

std::filesystem::path screenshotDir(const journey::Driver& driver) {
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    return dir ? std::filesystem::path(dir) : driver.storageRoot();
}

void play(journey::Driver& driver, int frames) {
    for (int i = 0; i < frames; ++i) {
        World::instance()->update(Sprite::kGameFrameTime);
        driver.step(1);
    }
}

TEST(CombatBossJourney, TheWarlordFightsTheTeamWithItsSpecialMonstersAndShowsItsBossBar) {
    {
        BossStage game;
        journey::DriverOptions options;
        options.assets = VELTRANE_SAMPLE_ASSETS;
        journey::Driver driver(game, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 7u) << "every sample monster is made";
        auto* warlord = dynamic_cast<LvBu*>(World::instance()->getWorldBoss());
        ASSERT_NE(warlord, nullptr);
        play(driver, 90);
        EXPECT_LT(warlord->getPosition().x, 800.0f) << "the Warlord walks at the team";
        EXPECT_TRUE(warlord->isBoss());
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-boss.png"));
        EXPECT_TRUE(driver.problems().empty()) << driver.problems().front();
        game.units.clear();
        AttObjMgr::instance().clean();
        CollObjMgr::instance().clean();
        World::instance()->units().members = {};
        World::instance()->cleanChapter();
    }
    ResourceManager::instance().releaseUnusedResource();
}

}  // namespace
