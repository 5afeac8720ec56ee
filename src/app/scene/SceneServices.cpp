/*
 * Holds one process-wide pointer to the services in use, which starts at a plain base object, so
 * current() has something to return before install() runs.
 */
#include "app/scene/SceneServices.h"

#include "scene/Scene.h"

namespace {

SceneServices& base() {
    static SceneServices services;
    return services;
}

SceneServices*& installed() {
    static SceneServices* services = &base();
    return services;
}

}  // namespace

SceneServices& SceneServices::current() { return *installed(); }

void SceneServices::install(SceneServices* services) { installed() = services != nullptr ? services : &base(); }

engine::Ref<engine::Scene> SceneServices::createTitleScene() { return {}; }
