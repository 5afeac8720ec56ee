/*
 * Clears and merges rectangles by their outer edges: the zero rectangle merged with (5, 5, 10, 10)
 * gives (0, 0, 15, 15).
 */
#include "ui/sprite/SpriteRect.h"

#include <algorithm>

namespace spriterect {

void resetRect(engine::Rect& rect) { rect = engine::Rect(); }

void reunionRect(const engine::Rect& a, engine::Rect& b) {
    const float left = std::min(a.minX(), b.minX()), right = std::max(a.maxX(), b.maxX());
    const float top = std::min(a.minY(), b.minY()), bottom = std::max(a.maxY(), b.maxY());
    b = engine::Rect(left, top, right - left, bottom - top);
}

}  // namespace spriterect
