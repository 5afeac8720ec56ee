#pragma once

#include <map>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Touch;

// Turns platform pointer events (window pixels, y downwards, with a platform id per finger) into Touch objects in
// design points and hands them to the touch dispatcher. A touch keeps its object from down to up, so handlers see its
// start and previous locations. Moves and ups of ids that never went down are ignored.
class TouchInput {
public:
    static TouchInput& instance();

    void down(long long id, const Point& viewPixels);
    void move(long long id, const Point& viewPixels);
    void up(long long id, const Point& viewPixels);
    // Every touch still down is cancelled (the window lost focus or went to the background).
    void cancelAll();
    size_t activeCount() const { return active_.size(); }

private:
    TouchInput() = default;
    Touch* find(long long id) const;

    std::map<long long, Ref<Touch>> active_;
    int nextTouchId_ = 0;
};

}  // namespace engine
