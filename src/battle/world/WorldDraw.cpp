/*
 * Draws one frame of the battle in two passes: the map, units, managers, tutorial and assistance
 * effects through the map camera, then the skill animations in screen mode. Later calls paint over
 * earlier ones, so the order of calls is the layering. The red and black flash also advances its
 * own timer while drawing, using the frame time kept in timers_.
 */
#include <algorithm>

#include "battle/map/Map.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleManagers.h"
#include "battle/world/Camera.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "render/PlainFill.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr float kRedBlackPeriod = 0.3f;
constexpr float kBlinkStep = 0.1f;
constexpr int kScreenMode = 2;

}  // namespace

void World::draw() {
    Camera& camera = Camera::instance();
    camera.cameraGLBegin();
    drawMap();
    drawAllModel();
    battle_managers::draw();
    rules_->drawTutorial();
    if (effects_.assistBegin) effects_.assistBegin->drawSprite();
    if (effects_.assistEnd) effects_.assistEnd->drawSprite();
    camera.cameraGLEnd();
    drawSkillSimpleAni();
}

void World::drawMap() {
    if (!units_.map) return;
    const engine::Rect visible = Camera::instance().getViewRect();
    units_.map->drawBG1(visible, flags_.blackBackground);
    units_.map->drawMiddleBg(visible, flags_.blackBackground);
    // The flash fills the whole map area, so it hides the backgrounds drawn before it, while tiles
    // and units still appear on top.
    drawRefreshAni();
    units_.map->drawTile(visible);
}

// Equal units, and pairs with a null, answer false both ways, as the sort requires of equivalent
// elements.
bool World::TSortModelCriterion(Model* a, Model* b) {
    if (!a || !b) return false;
    if (a->isAssistance() != b->isAssistance()) return b->isAssistance();
    return !a->isMyPlayer() && b->isMyPlayer();
}

void World::drawAllModel() {
    std::vector<engine::Ref<Model>> order;
    order.reserve(units_.units.size());
    for (const auto& [id, unit] : units_.units) order.push_back(unit);
    // The sort is stable, so units of equal rank stay in id order and do not swap places between
    // frames.
    std::stable_sort(order.begin(), order.end(), [](const engine::Ref<Model>& a, const engine::Ref<Model>& b) {
        return TSortModelCriterion(a, b);
    });
    for (const auto& unit : order) {
        if (isBattlePlayer(unit)) {
            const bool blinking = timers_.touchHighlightTimer > 0 && unit->getObjId() == timers_.lastTouchedId;
            // The sign of the last touched member shows in odd tenths of a second: 0.35 s left
            // gives 3 and shows it, 0.25 s gives 2 and hides it.
            if (!blinking || static_cast<int>(timers_.touchHighlightTimer / kBlinkStep) % 2 == 1)
                unit->drawPlayerSign({0.5f, 0.5f});
        }
        unit->draw();
        unit->drawHPBar();
        unit->drawEnergyBar();
    }
}

// The phase is not reset, so a flash resumes with the colour the last one ended on.
void World::startRedBlackAni() {
    flags_.redBlackOn = true;
    timers_.redBlackTimer = 0;
}

void World::stopRedBlackAni() { flags_.redBlackOn = false; }

void World::drawRefreshAni() {
    if (!flags_.redBlackOn) return;
    timers_.redBlackTimer += timers_.lastDt;
    if (timers_.redBlackTimer > kRedBlackPeriod) {
        // Toggles between 0, red, and 1, black.
        timers_.redBlackPhase = 1 - timers_.redBlackPhase;
        timers_.redBlackTimer = 0;
    }
    const engine::Size size = getMapSize();
    const engine::Color4F colour =
        timers_.redBlackPhase == 0 ? engine::Color4F{1, 0, 0, 1} : engine::Color4F{0, 0, 0, 1};
    const engine::Point origin = Camera::instance().mapToDraw({0, size.height});
    engine::plainfill::fillRect(engine::Rect(origin, size), colour);
}

void World::updateSkillSimpleAni(float dt) {
    for (const auto& ani : effects_.skillAnis)
        if (ani) ani->update(dt);
}

void World::drawSkillSimpleAni() {
    Camera& camera = Camera::instance();
    camera.setCameraMode(kScreenMode);
    // Animation 1 is drawn first and so lies beneath animation 0.
    for (std::size_t i : {1u, 0u, 2u, 3u})
        if (effects_.skillAnis[i]) effects_.skillAnis[i]->draw();
    // Puts the map mode back, so that screen mode does not carry over into later drawing.
    camera.setCameraMode(Camera::CAMERA_MODE_MAP);
}
