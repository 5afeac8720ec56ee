/*
 * Flashes the screen by showing one of three full-size colour layers at a time. initWith must come
 * before run, because it builds the layers and sets the count and interval that tick works with.
 * Each timer tick adds up time, moves the colour on when the interval has passed, and ends the
 * flash when the count is used up.
 */
#include "ccb/game/ShiningView.h"

#include <cmath>

#include "app/common/GameCommon.h"
#include "battle/unit/CallBackData.h"
#include "core/Log.h"

namespace {
constexpr const char* kTimer = "shiningStep";
}  // namespace

engine::Ref<ShiningView> ShiningView::create() {
    auto view = engine::make<ShiningView>();
    return view->init() ? view : nullptr;
}

void ShiningView::initWith(float times, float interval) {
    const float width = GameCommon::getWidth(), height = GameCommon::getHeight();
    initWithColor({0, 0, 0, 255}, width, height);
    auto add = [this, width, height](const engine::Color4B& colour) {
        engine::Ref<engine::LayerColor> layer = engine::LayerColor::create(colour, width, height);
        layer->setPosition({0, 0});
        addChild(layer);
        return layer.get();
    };
    white_ = add({255, 255, 255, 255});
    black_ = add({0, 0, 0, 255});
    red_ = add({255, 0, 0, 255});
    colour_ = kWhite;
    // The fraction is cut off, so 2.9 gives two changes.
    remaining_ = static_cast<int>(std::trunc(times));
    elapsed_ = 0;
    interval_ = interval;
    engine::logDebug("闪屏 次数 =%d 间隔=%f", remaining_, static_cast<double>(interval));
}

void ShiningView::run() {
    schedule(
        kTimer, [this](float elapsed) { tick(elapsed); }, kTickSeconds);
    running_ = true;
}

void ShiningView::stop() {
    unscheduleAllTimers();
    running_ = false;
}

void ShiningView::animationDidStop() {
    stop();
    engine::logDebug("闪屏 animationDidStop!!!!!!!");
}

void ShiningView::setStopFrameIndex(int index) {
    stopFrame_ = index;
    engine::logDebug("######## frame index=%d", index);
}

void ShiningView::setCallBackData(CallBackData* call) { callback_ = call; }

void ShiningView::showOnly(engine::LayerColor* layer) {
    // Passing null hides all three layers, which uncovers the view's own colour.
    for (engine::LayerColor* each : {white_, red_, black_})
        if (each) each->setVisible(each == layer);
}

void ShiningView::tick(float elapsed) {
    if (remaining_ < 0) return;
    elapsed_ += elapsed;
    // Time beyond the interval is dropped. With 0.08 s and ticks of 1/30 s, the sum passes the
    // interval on the third tick, so the colour changes about every 0.1 s.
    if (elapsed_ > interval_) {
        colour_ = (colour_ + 1) % 3;
        elapsed_ = 0;
        --remaining_;
    }
    showOnly(colour_ == kWhite ? white_ : colour_ == kRed ? red_ : black_);
    if (remaining_ > 0) return;
    // The stop colour replaces the cycle's colour within the same tick, so setStopFrameIndex must
    // be called before the last change.
    switch (stopFrame_) {
        case kStopWhite:
            showOnly(white_);
            break;
        case kStopRed:
            showOnly(red_);
            break;
        case kStopBlack:
            showOnly(black_);
            break;
        default:
            showOnly(nullptr);
            break;
    }
    animationDidStop();
}
