#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/Sprite.h"

namespace battletest {

// The ground of the sample field away from its ledge.
constexpr float kFieldGround = 528;

// Draws the battle world every frame, as the battle scene does.
class WorldLayer : public engine::Node {
public:
    void draw() override { World::instance()->draw(); }
};

// A stage for journeys on the first sample field: the game's design size and frame time, the field opened and the
// battle world drawn every frame. A derived stage places its units in `placeUnits`; `units` keeps them alive.
class FieldStage : public engine::ApplicationDelegate {
public:
    std::vector<engine::Ref<Model>> units;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        ConfigManager::instance()->setInverseContentScale(1.0f);
        World* world = worldOnMap("field_1.m2");
        CharacterInfoDataMgr::instance().loadDataFromFile();
        Camera::instance().reset();
        placeUnits(world);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::make<WorldLayer>());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

protected:
    virtual void placeUnits(World* world) = 0;

    // A team member of the job in the slot (1 to 3), standing on the ground at x with `hp` of `hp`.
    Model* addMember(World* world, int slot, int job, float x, std::int64_t hp) {
        engine::Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase + job);
        unit->initNewPlayer(slot, static_cast<PLAYER_JOB>(job), 0);
        unit->property().maxHp = hp;
        unit->setHP(hp);
        stand(unit, x);
        world->units().members[static_cast<std::size_t>(slot - 1)] = unit;
        world->addModel(unit, false);
        return unit.get();
    }
    // A monster of the sample's tables standing on the ground at x, with the unit id `id` when it is not 0; null
    // when the tables lack the monster.
    Model* addMonster(World* world, int monsterId, float x, int id = 0) {
        engine::Ref<Model> unit = world->createModel(monsterId, {x, 100}, MODEL_TYPE_MONSTER, 0);
        if (!unit) return nullptr;
        if (id != 0) unit->initWithID(id, OBJ_TYPE_NONE);
        unit->setCamp(MODEL_CAMP_MONSTER);
        stand(unit, x);
        world->addModel(unit, false);
        return unit.get();
    }

private:
    void stand(const engine::Ref<Model>& unit, float x) {
        unit->changeState(MODEL_STATE_STAND);
        unit->setPosition(x, kFieldGround);
        units.push_back(unit);
    }
};

}  // namespace battletest
