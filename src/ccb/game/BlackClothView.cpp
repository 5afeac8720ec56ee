/*
 * Builds two black strips of zero height at the screen's top and bottom edges and lets a repeating
 * timer grow them. Each tick passes both strips through grow, and the timer ends itself once both
 * done flags are set. Stopping keeps heights and flags, so a later run goes on from there.
 */
#include "ccb/game/BlackClothView.h"

#include "app/common/GameCommon.h"
#include "scene/LayerColor.h"

namespace {
constexpr const char* kTimer = "blackClothGrowth";
}  // namespace

engine::Ref<BlackClothView> BlackClothView::create() {
    auto view = engine::make<BlackClothView>();
    return view->init() ? view : nullptr;
}

bool BlackClothView::init() {
    if (!engine::Layer::init()) return false;
    const float width = GameCommon::getWidth(), height = GameCommon::getHeight();
    setContentSize({width, height});
    engine::Ref<engine::LayerColor> top = engine::LayerColor::create({0, 0, 0, 255}, width, 0);
    top->ignoreAnchorPointForPosition(false);
    // Anchored at its upper edge, this strip extends downwards as its height grows.
    top->setAnchorPoint({0, 1});
    top->setPosition({0, height});
    addChild(top);
    top_ = top.get();
    engine::Ref<engine::LayerColor> bottom = engine::LayerColor::create({0, 0, 0, 255}, width, 0);
    bottom->ignoreAnchorPointForPosition(false);
    bottom->setAnchorPoint({0, 0});
    bottom->setPosition({0, 0});
    addChild(bottom);
    bottom_ = bottom.get();
    topDone_ = bottomDone_ = false;
    return true;
}

void BlackClothView::run() { startTimer(); }

void BlackClothView::stop() { stopTimer(); }

void BlackClothView::startTimer() {
    schedule(
        kTimer, [this](float) { tick(); }, kTickSeconds);
    running_ = true;
}

void BlackClothView::stopTimer() {
    unschedule(kTimer);
    running_ = false;
}

// The flags are read before growing, so the end comes two ticks late: with a step of 4, tick 36
// reaches 144, tick 37 sets the flags and tick 38 stops the timer.
void BlackClothView::tick() {
    if (topDone_ && bottomDone_) stopTimer();
    grow(top_, topDone_);
    grow(bottom_, bottomDone_);
}

void BlackClothView::grow(engine::LayerColor* bar, bool& done) {
    const float height = bar->getContentSize().height;
    if (height < kTargetHeight)
        bar->changeHeight(height + step_);
    else
        done = true;
}
