#pragma once

#include "app/ApplicationDelegate.h"
#include "scene/Director.h"
#include "town/VillageScene.h"

namespace towntest {

// The town scene running on its own, as the loading scene leaves it.
class TownSceneStage : public engine::ApplicationDelegate {
public:
    engine::Ref<VillageScene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = VillageScene::create();
        if (!scene) return false;
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace towntest
