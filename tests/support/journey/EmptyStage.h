#pragma once

#include "app/ApplicationDelegate.h"
#include "core/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace journey {

// An empty running scene at the design size, for a screen to be added to and touched.
class EmptyStage : public engine::ApplicationDelegate {
public:
    engine::Ref<engine::Scene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace journey
