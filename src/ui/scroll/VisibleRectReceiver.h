#pragma once

#include "core/Geometry.h"

// A child of a scrolled list that draws only inside the rectangle the list shows (a character head of the bag);
// ScrollArrowLayer hands each such child that rectangle, in world space.
class VisibleRectReceiver {
public:
    virtual ~VisibleRectReceiver() = default;
    virtual void setVisibleRect(const engine::Rect& rect) = 0;
};
