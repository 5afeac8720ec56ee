#pragma once

#include <vector>

#include "core/Ref.h"
#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "scene/Scheduler.h"

namespace testing_support {

// Feeds one finger through the real touch dispatcher, in design points.
class TouchDriver {
public:
    explicit TouchDriver(int id = 1) : id_(id) {}
    void down(engine::Point p) {
        touch_ = engine::make<engine::Touch>(id_, p, p);
        send(&engine::TouchDispatcher::touchesBegan);
    }
    void move(engine::Point p) {
        touch_->moveTo(p, p);
        send(&engine::TouchDispatcher::touchesMoved);
    }
    void up() { send(&engine::TouchDispatcher::touchesEnded); }
    void cancel() { send(&engine::TouchDispatcher::touchesCancelled); }
    void tap(engine::Point p) {
        down(p);
        up();
    }
    // Moves in equal steps from the current location.
    void dragBy(engine::Point delta, int steps) {
        const engine::Point start = touch_->getLocation();
        for (int i = 1; i <= steps; ++i) move(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    }

private:
    void send(void (engine::TouchDispatcher::*phase)(const std::vector<engine::Touch*>&)) {
        std::vector<engine::Touch*> touches{touch_.get()};
        (engine::TouchDispatcher::instance().*phase)(touches);
    }
    int id_;
    engine::Ref<engine::Touch> touch_;
};

// Steps the scheduler by whole frames of 1/30 s.
inline void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Scheduler::instance().update(1.0f / 30.0f);
}

}  // namespace testing_support
