#pragma once

#include "core/Geometry.h"

// Rectangle helpers of the sprite format, in file coordinates (y grows downwards).
namespace spriterect {

// Sets the rectangle to (0, 0, 0, 0).
void resetRect(engine::Rect& rect);
// Stores in b the smallest rectangle holding a and b. An empty rectangle still counts with its corner, so a box that
// starts from the zero rectangle always holds the origin.
void reunionRect(const engine::Rect& a, engine::Rect& b);

}  // namespace spriterect
