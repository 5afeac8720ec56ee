#pragma once

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "ccb/game/CCBGameView.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/EventController.h"
#include "story/GameEvent.h"
#include "support/ui/SampleScreenContext.h"
#include "ui/UiTestSupport.h"

namespace storytest {

// The sample chapter's start story map loaded into the battle world with its units, and the battle HUD in story
// mode as the event controller's main view.
class StoryStage : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        battletest::useSampleBattleData();
        for (int job : {1, 2})
            if (!UserData::instance()->isLegal(job)) UserData::instance()->addJob(job);
        world = World::instance();
        world->cleanChapter();
        world->initWorld();
        world->setStoryType(1);
        world->setStoryMode(true);
        world->initMap(1, "story_102_start.m2", "story_102_start.m2", true);
        world->initStoryMonster();
        stage = engine::Scene::create();
        stage->onEnter();
        hud = CCBGameView::createView();
        EventController::instance().clean();
        EventController::instance().setMainView(hud);
    }
    void TearDown() override {
        EventController::instance().clean();
        EventController::instance().setMainView(nullptr);
        hud.reset();
        stage->removeAllChildren();
        stage->onExit();
        stage.reset();
        world->setStoryMode(false);
        world->setStoryType(0);
        world->cleanChapter();
        SampleScreenContext::TearDown();
    }

    Model* unit(int npcId) const { return world->getModelByNpcID(npcId); }

    World* world = nullptr;
    engine::Ref<CCBGameView> hud;
    // A running scene: views added to it run their timers and actions in ui_testing::runFrames.
    engine::Ref<engine::Scene> stage;
};

}  // namespace storytest
