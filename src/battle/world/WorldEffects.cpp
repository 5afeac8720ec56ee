#include <array>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "scene/Node.h"

namespace {

constexpr float kShakeHalfStep = 0.07f;
constexpr int kLightShake = 0, kStrongShake = 1;
constexpr std::array<engine::Point, 3> kLightSteps{{{0, 4}, {4, 0}, {0, 2}}};
constexpr std::array<engine::Point, 5> kStrongSteps{{{0, 12}, {12, 0}, {0, 8}, {6, 0}, {0, 4}}};

// The offset of a shake step; none past the last step.
bool shakeOffset(int strength, int step, engine::Point& offset) {
    if (step < 0) return false;
    const std::size_t i = static_cast<std::size_t>(step);
    if (strength == kLightShake && i < kLightSteps.size()) {
        offset = kLightSteps[i];
        return true;
    }
    if (strength == kStrongShake && i < kStrongSteps.size()) {
        offset = kStrongSteps[i];
        return true;
    }
    return false;
}

}  // namespace

void World::earthquake(EarthQuakeParam* param) {
    if (!param) return;
    engine::log("========earthquake %d", param->getValue());
    timers_.shakeStep = 0;
    if (param->getNode() && (param->getValue() == kLightShake || param->getValue() == kStrongShake))
        shakeStep(param->getNode(), param->getValue());
}

void World::shakeStep(engine::Node* node, int strength) {
    engine::Point offset;
    if (!shakeOffset(strength, timers_.shakeStep, offset)) return;
    engine::Ref<engine::Node> held = node;
    auto next = engine::CallFunc::create([this, held, strength] {
        ++timers_.shakeStep;
        shakeStep(held, strength);
    });
    node->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kShakeHalfStep, offset), engine::MoveTo::create(kShakeHalfStep, -offset), next}));
}

void World::showSkillAni(Model* unit) {
    if (!unit || !unit->isOwnMember()) return;
    // The cut-in pictures are drawn by the effect animations of the battle.
    engine::log("showSkillAni %d", unit->getObjId());
}
