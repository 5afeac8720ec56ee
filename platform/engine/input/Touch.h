#pragma once

#include "core/Geometry.h"
#include "core/Object.h"

namespace engine {

// One finger (or the mouse) from touch-down to lift. Locations are in design points, y upwards; view locations are
// window pixels, y downwards, as the platform reported them.
class Touch : public Object {
public:
    Touch(int id, Point viewLocation, Point location) { begin(id, viewLocation, location); }
    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    Point getLocationInView() const { return viewLocation_; }
    Point getPreviousLocationInView() const { return previousView_; }
    Point getStartLocationInView() const { return startView_; }

    void begin(int id, Point viewLocation, Point location) {
        id_ = id;
        viewLocation_ = previousView_ = startView_ = viewLocation;
        location_ = previous_ = start_ = location;
    }
    void moveTo(Point viewLocation, Point location) {
        previousView_ = viewLocation_;
        previous_ = location_;
        viewLocation_ = viewLocation;
        location_ = location;
    }

private:
    int id_ = 0;
    Point location_, previous_, start_;
    Point viewLocation_, previousView_, startView_;
};

}  // namespace engine
