#pragma once

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "support/ui/SampleScreenContext.h"

namespace hudtest {

constexpr float kGround = 528;

// A battle world on a sample field with the sample's screens at hand, and the camera at the map's corner over one
// screen, so that its view rectangle is the design area.
class HudStage : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        world = battletest::worldOnMap("field_1.m2");
        Camera& camera = Camera::instance();
        camera.setScreenSize({1066, 640});
        camera.setMapCamera(0, 0, 1);
        camera.updateViewRect();
        view = camera.getViewRect();
    }
    void TearDown() override {
        world->cleanChapter();
        SampleScreenContext::TearDown();
    }

    // A member of a team position, standing at x.
    Model* addMember(int slot, int job, float x) {
        engine::Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase + job);
        unit->initNewPlayer(slot, static_cast<PLAYER_JOB>(job), 0);
        unit->property().maxHp = 1000;
        unit->setHP(1000);
        unit->setMP(100);
        unit->changeState(MODEL_STATE_STAND);
        unit->setPosition(x, kGround);
        world->units().members[static_cast<size_t>(slot - 1)] = unit;
        world->addModel(unit, false);
        return unit;
    }
    Model* addMonster(int id, float x) {
        engine::Ref<Model> unit = world->createModel(1001, {x, kGround}, MODEL_TYPE_MONSTER, 0);
        if (!unit) return nullptr;
        unit->initWithID(id, OBJ_TYPE_NONE);
        unit->setCamp(MODEL_CAMP_MONSTER);
        unit->property().maxHp = 100;
        unit->setHP(100);
        unit->setPosition(x, kGround);
        world->addModel(unit, false);
        return unit;
    }

    World* world = nullptr;
    engine::Rect view;
};

}  // namespace hudtest
