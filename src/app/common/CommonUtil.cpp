/*
 * Queues a wait followed by the callback as one action sequence on the current scene, so the
 * caller returns at once and the callback runs later from the scene's actions.
 */
#include "app/common/CommonUtil.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "scene/Director.h"
#include "scene/Scene.h"

bool CommonUtil::delayAction(float seconds, std::function<void()> call) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene == nullptr) return false;
    auto sequence =
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))});
    scene->runAction(sequence.get());
    return true;
}
