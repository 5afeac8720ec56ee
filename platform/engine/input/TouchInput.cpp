/*
 * Keeps a map from platform finger id to the live touch and tells the dispatcher about each
 * change. Where the map changes, it does so before the dispatcher is called, so a handler that
 * calls back in here finds it up to date. A local holder keeps each touch alive until its dispatch
 * returns.
 */
#include "input/TouchInput.h"

#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"

namespace engine {

namespace {
// Touch ids handed to handlers stay small; ids of lifted fingers are used again after this many.
constexpr int kTouchIdRange = 1 << 16;
}  // namespace

TouchInput& TouchInput::instance() {
    static TouchInput input;
    return input;
}

Touch* TouchInput::find(long long id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

void TouchInput::down(long long id, const Point& viewPixels) {
    if (Touch* stale = find(id)) {
        // A down without its up (lost by the platform): close the old one first.
        Ref<Touch> keep(stale);
        active_.erase(id);
        TouchDispatcher::instance().touchesCancelled({stale});
    }
    const Point location = Director::instance().convertViewToDesign(viewPixels);
    auto touch = make<Touch>(nextTouchId_, viewPixels, location);
    // After 65535 comes 0 again.
    nextTouchId_ = (nextTouchId_ + 1) % kTouchIdRange;
    active_[id] = touch;
    TouchDispatcher::instance().touchesBegan({touch.get()});
}

void TouchInput::move(long long id, const Point& viewPixels) {
    Touch* touch = find(id);
    if (!touch) return;
    touch->moveTo(viewPixels, Director::instance().convertViewToDesign(viewPixels));
    // A handler may call cancelAll during the dispatch, which drops the map's holder.
    Ref<Touch> keep(touch);
    TouchDispatcher::instance().touchesMoved({touch});
}

void TouchInput::up(long long id, const Point& viewPixels) {
    Touch* touch = find(id);
    if (!touch) return;
    Ref<Touch> keep(touch);
    active_.erase(id);
    // An up at the last known position leaves the touch as the last event set it.
    if (touch->getLocationInView() != viewPixels) {
        touch->moveTo(viewPixels, Director::instance().convertViewToDesign(viewPixels));
    }
    TouchDispatcher::instance().touchesEnded({touch});
}

void TouchInput::cancelAll() {
    if (active_.empty()) return;
    // After the clear below, these holders keep the raw pointers valid.
    std::vector<Ref<Touch>> keep;
    std::vector<Touch*> touches;
    for (auto& [id, touch] : active_) {
        keep.push_back(touch);
        touches.push_back(touch.get());
    }
    active_.clear();
    TouchDispatcher::instance().touchesCancelled(touches);
}

}  // namespace engine
