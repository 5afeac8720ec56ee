#pragma once

#include "app/ApplicationDelegate.h"
#include "ccb/village/VillageScene.h"
#include "scene/Director.h"

namespace towntest {

// A scene of the town's kind running on its own, as the scene before it leaves it.
template <class TownScene>
class SceneStage : public engine::ApplicationDelegate {
public:
    engine::Ref<TownScene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = TownScene::create();
        if (!scene) return false;
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The town scene, as the loading scene leaves it.
using TownSceneStage = SceneStage<VillageScene>;

}  // namespace towntest
