/*
 * Drives two visual effects of a battle: a shaking node and the layered skill cut-in. earthquake
 * resets the step counter timers_.shakeStep and hands over to shakeStep, which queues one pair of
 * moves and a callback that advances the counter and calls it again until the step table runs out.
 * showSkillAni is independent of that: it builds four animations, stores them through the setters
 * and then starts them through the getters.
 */
#include <array>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Node.h"
#include "ui/sprite/SimpleAnimation.h"

namespace {

// One step is two moves of this duration, so a light shake takes 3 x 2 x 0.07 = 0.42 and a strong
// one 5 x 2 x 0.07 = 0.7.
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
    engine::logDebug("========earthquake %d", param->getValue());
    timers_.shakeStep = 0;
    if (param->getNode() && (param->getValue() == kLightShake || param->getValue() == kStrongShake))
        shakeStep(param->getNode(), param->getValue());
}

void World::shakeStep(engine::Node* node, int strength) {
    engine::Point offset;
    // Past the end of the table nothing more is queued, which is what ends the chain.
    if (!shakeOffset(strength, timers_.shakeStep, offset)) return;
    // The callback holds this reference, so the node stays alive until its pair of moves has run.
    engine::Ref<engine::Node> held = node;
    auto next = engine::CallFunc::create([this, held, strength] {
        ++timers_.shakeStep;
        shakeStep(held, strength);
    });
    node->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kShakeHalfStep, offset), engine::MoveTo::create(kShakeHalfStep, -offset), next}));
}

namespace {

constexpr float kNameOffset = 120;

std::vector<std::string> cutInBackground(bool assistant) {
    std::vector<std::string> files;
    for (int i = 1; i <= 5; ++i)
        files.push_back(std::string("ccb/ccbResources/game/") + (assistant ? "ex2_" : "ex_") + std::to_string(i) +
                        ".png");
    return files;
}

std::string pictureName(const char* kind, int picture, int gender) {
    return std::string(kind) + std::to_string(picture) + "_" + std::to_string(gender) + "@2x.png";
}

void restart(SimpleAnimation* ani, engine::Point scale) {
    if (!ani) return;
    ani->setScale(scale);
    ani->stop();
    ani->play();
}

}  // namespace

void World::showSkillAni(Model* unit) {
    if (!unit || !unit->isMyPlayer()) return;
    const CharacterInfo* info = CharacterInfoDataMgr::instance().getCharacterInfo(unit->getJob(), unit->getSex());
    if (!info) {
        engine::log("showSkillAni CharacterInfo is nil %d %d ", unit->getJob(), unit->getSex());
        return;
    }
    const int p = info->mImageId;
    const int g = unit->getSex() + 1;
    const engine::Point point(533, 440);
    const int d = unit->isBetrayPlayer() ? 1 : 0;
    const bool betray = unit->isBetrayPlayer();
    const bool assistant = unit->isAssistance();
    const SimpleAniMgr& anis = SimpleAniMgr::instance();
    setTestSimpleAni(anis.createSkillEffect(point, cutInBackground(assistant)));
    setTestSimpleAni2(anis.createSkillEffect2(pictureName(betray ? "ex2_head_" : "ex_head_", p, g), point, 1, d));
    // Betrayal takes precedence over assistance for the name picture, while the background depends
    // on assistance alone. An assisting betrayer therefore gets the ex2 name, shifted by
    // kNameOffset.
    if (betray)
        setTestSimpleAni3(anis.createSkillEffect3(pictureName("ex2_name_", p, g), point, 1, d, !assistant,
                                                  assistant ? kNameOffset : 0));
    else if (assistant)
        setTestSimpleAni3(
            anis.createSkillEffect3("ccb/ccbResources/game/ex3_assist_0_1.png", point, 1, d, false, kNameOffset));
    else
        setTestSimpleAni3(anis.createSkillEffect3(pictureName("ex_name_", p, g), point, 1, d, true, 0));
    setTestSimpleAni4(anis.createSkillEffect4(pictureName(betray ? "ex2_skill_" : "ex_skill_", p, g), point, 1, d));
    // restart ignores a null animation, so one absent layer does not keep the others from playing.
    restart(getTestSimpleAni(), {2, 2});
    for (SimpleAnimation* ani : {getTestSimpleAni2(), getTestSimpleAni3(), getTestSimpleAni4()}) restart(ani, {1, 1});
}
