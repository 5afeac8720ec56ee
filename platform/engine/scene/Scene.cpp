/*
 * Sizes a new scene once, from the director's window size, so that size must be known before
 * create() runs.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace engine {

Ref<Scene> Scene::create() {
    auto scene = make<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace engine
