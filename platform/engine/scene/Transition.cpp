/*
 * Carries out a change of scene as a scene of its own that holds both the outgoing and the
 * incoming one. Entering starts the incoming scene and a step that adds up time; visit draws the
 * mix for the current progress. At the end finish asks the director to put the incoming scene in
 * its place, and onExit gives touches back and completes the enter and exit calls. A transition
 * removed early ends the incoming scene as well.
 */
#include "scene/Transition.h"

#include <algorithm>

#include "input/TouchDispatcher.h"
#include "render/MatrixStack.h"
#include "render/PlainFill.h"
#include "scene/Director.h"

namespace engine {

namespace {
const char* const kStepKey = "transition.step";
// The share of the whole time over which one tile shrinks away.
constexpr float kTileWindow = 0.3f;
}  // namespace

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    // A negative duration counts as 0; progress is then 1 from the start and the first step
    // finishes.
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    out_ = Director::instance().getRunningScene();
    // With an empty scene standing in, the code below can use out_ without testing it.
    if (!out_) out_ = Scene::create();
    // A change from a scene to itself fails, as the same scene would be both started and ended.
    return in_.get() != out_.get();
}

float TransitionScene::getProgress() const { return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    cleanupOutgoing_ = Director::instance().isSendCleanupToScene();
    TouchDispatcher::instance().setDispatchEvents(false);
    // The outgoing scene only learns that its exit begins; its onExit waits for the transition's
    // own, so it keeps running while it is still drawn.
    out_->onExitTransitionDidStart();
    if (!in_->isRunning()) in_->onEnter();
    schedule(kStepKey, [this](float dt) { step(dt); });
}

void TransitionScene::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_) finish();
}

void TransitionScene::finish() {
    // Both step and an outside caller can end the transition; the second call must not replace the
    // scene again.
    if (finished_) return;
    finished_ = true;
    // Progress reads 1 from here, also when finish is called early.
    elapsed_ = duration_;
    unschedule(kStepKey);
    in_->setVisible(true);
    out_->setVisible(false);
    Director::instance().replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The hand-over below is done once, even if the transition exits again.
    if (left_) return;
    left_ = true;
    TouchDispatcher::instance().setDispatchEvents(true);
    if (out_->isRunning()) out_->onExit();
    // Undoes the hiding in finish, so that the scene is visible if it is shown again later.
    out_->setVisible(true);
    if (finished_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Cut short by another scene change: the incoming scene never becomes the running one.
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutgoing_) out_->cleanup();
    // After a normal end the incoming scene lives on as the running one and must keep its actions
    // and timers; only a transition cut short cleans it up.
    if (!finished_) in_->cleanup();
}

void TransitionScene::visit() {
    MatrixStack& stack = MatrixStack::instance();
    stack.push();
    stack.multiply(nodeToParentTransform());
    drawTransition(getProgress());
    stack.pop();
}

void TransitionScene::drawTransition(float) { in_->visit(); }

// --- fade ---------------------------------------------------------------------------------------------------------

Ref<FadeTransition> FadeTransition::create(Scene* incoming, float duration, const Color3B& color) {
    auto t = make<FadeTransition>();
    t->color_ = color;
    return t->initWithDuration(duration, incoming) ? t : nullptr;
}

void FadeTransition::drawTransition(float progress) {
    const bool firstHalf = progress < 0.5f;
    (firstHalf ? getOutScene() : getInScene())->visit();
    // The colour is opaque at the middle, which hides the switch of scenes: progress 0.25 gives
    // the outgoing scene under alpha 0.5, 0.5 the incoming one under 1, and 0.75 the incoming one
    // under 0.5.
    const float alpha = firstHalf ? progress * 2 : (1 - progress) * 2;
    const Size win = Director::instance().getWinSize();
    plainfill::fillRect(Rect(0, 0, win.width, win.height), Color4F{color_.r / 255.0f, color_.g / 255.0f,
                                                                   color_.b / 255.0f, std::clamp(alpha, 0.0f, 1.0f)});
}

// --- tile fade ----------------------------------------------------------------------------------------------------

Ref<TileFadeTransition> TileFadeTransition::create(Scene* incoming, float duration) {
    auto t = make<TileFadeTransition>();
    return t->initWithDuration(duration, incoming) ? t : nullptr;
}

float TileFadeTransition::tileCoverage(int column, int row, float progress) {
    // Runs from 0 at tile (0, 0) to 1 at (11, 7), where 18 / 18 is reached. That last tile starts
    // at 0.7, is half gone at progress 0.85 (1 - 0.15 / 0.3) and vanishes exactly at 1.
    const float diagonal = static_cast<float>(column + row) / static_cast<float>(kColumns + kRows - 2);
    const float start = diagonal * (1 - kTileWindow);
    return std::clamp(1 - (progress - start) / kTileWindow, 0.0f, 1.0f);
}

void TileFadeTransition::drawTransition(float progress) {
    getInScene()->visit();
    const Size win = Director::instance().getWinSize();
    const float w = win.width / kColumns;
    const float h = win.height / kRows;
    std::vector<Rect> tiles;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const float k = tileCoverage(c, r, progress);
            if (k <= 0) continue;
            const float cx = (c + 0.5f) * w, cy = (r + 0.5f) * h;
            tiles.emplace_back(cx - w * k / 2, cy - h * k / 2, w * k, h * k);
        }
    }
    if (tiles.empty()) return;
    // The incoming scene is already drawn; the outgoing one is now let through only where the
    // tiles marked the stencil. The test must end again, or later drawing would be cut to the
    // tiles too.
    plainfill::writeStencil(tiles);
    plainfill::beginStencilTest();
    getOutScene()->visit();
    plainfill::endStencilTest();
}

}  // namespace engine
