/*
 * Computes a vector's length and the smallest rectangle around two others; an empty rectangle
 * still counts in the union with its origin.
 */
#include "core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Point::length() const { return std::sqrt(x * x + y * y); }

Rect Rect::united(const Rect& r) const {
    const float x0 = std::min(minX(), r.minX());
    const float y0 = std::min(minY(), r.minY());
    const float x1 = std::max(maxX(), r.maxX());
    const float y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
