/*
 * Wraps the requested scene in a transition if one is chosen and hands it to the Director; a null
 * scene is ignored.
 */
#include "app/scene/SceneMgr.h"

#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"

SceneMgr* SceneMgr::instance() {
    static SceneMgr manager;
    return &manager;
}

void SceneMgr::gotoScene(engine::Scene* scene, int transition) {
    if (scene == nullptr) return;
    // This Ref keeps the wrapper alive until the Director has been given it.
    auto next = createTransition(scene, transition);
    engine::Director& director = engine::Director::instance();
    // The first scene has nothing to replace, so it starts the Director instead.
    if (director.getRunningScene() == nullptr)
        director.runWithScene(next.get());
    else
        director.replaceScene(next.get());
}

engine::Ref<engine::Scene> SceneMgr::createTransition(engine::Scene* scene, int transition) {
    switch (transition) {
        case TRANSITION_FADE_TR:
            return engine::TileFadeTransition::create(scene, kFadeTrSeconds);
        case TRANSITION_FADE:
            return engine::FadeTransition::create(scene, kFadeSeconds);
        // Any other value enters the scene directly, without an effect.
        default:
            return engine::Ref<engine::Scene>(scene);
    }
}
