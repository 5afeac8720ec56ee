#pragma once

#include <vector>

#include "core/Geometry.h"

namespace engine {

// Solid-colour rectangles in the current node space (top of the matrix stack), with its own tiny GL program. It is
// what the frame loop and the transitions need for overlays and masks; richer drawing lives with the render nodes.
// Calls are ignored while the director has no GL context.
namespace plainfill {

// Blends with premultiplied alpha; the colour is given straight and premultiplied here.
void fillRects(const std::vector<Rect>& rects, const Color4F& color);
void fillRect(const Rect& rect, const Color4F& color);
// Sets the top stencil bit where the rectangles lie (clearing it elsewhere), leaving colours alone; then drawing can be
// limited to them with beginStencilTest() until endStencilTest().
void writeStencil(const std::vector<Rect>& rects);
void beginStencilTest();
void endStencilTest();

}  // namespace plainfill

}  // namespace engine
