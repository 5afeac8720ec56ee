#pragma once

#include "core/Ref.h"

namespace engine {
class Scene;
}

// Replaces the running scene, at once or through a fade.
class SceneMgr {
public:
    enum TransitionScene : int {
        TRANSITION_NONE = 0,
        TRANSITION_FADE_TR = 1,  // tiles fade out from the bottom-left towards the top-right, 0.8 s
        TRANSITION_FADE = 2,     // out through black and in again, 0.6 s
    };
    static constexpr float kFadeTrSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.6f;

    static SceneMgr* instance();

    // Nothing for a null scene.
    void gotoScene(engine::Scene* scene, int transition = TRANSITION_NONE);
    // The scene wrapped in the transition; the scene itself for TRANSITION_NONE or any unknown value.
    engine::Ref<engine::Scene> createTransition(engine::Scene* scene, int transition);

private:
    SceneMgr() = default;
};
