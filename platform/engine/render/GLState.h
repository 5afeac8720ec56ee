#pragma once

#include <cstdint>

#include "core/Geometry.h"

namespace engine::gl {

// Cached GL state of the engine's drawing. Code that calls GL itself and changes these bindings calls
// invalidateState() afterwards, so the next engine draw sets them again.
void bindTexture(uint32_t textureId);
void useProgram(uint32_t programId);
void setBlend(const BlendFunc& blend);
void invalidateState();
// The blend last set through setBlend; unknown after invalidateState().
BlendFunc currentBlend();

// Which vertex attribute layout is set up. The quad path keeps its buffers and attribute pointers between draws;
// code that sets attribute pointers of its own calls forgetVertexLayout() first.
inline constexpr uint32_t kQuadLayout = 1;
// True when the layout was something else, so that the caller must set its pointers now.
bool useVertexLayout(uint32_t layout);
void forgetVertexLayout();

// The oldest pending GL error (0 for none), taken off the queue; for code that logs errors after its GL steps.
uint32_t takeError();

// True when a GL context is current on this thread; GPU objects wait for one before they upload.
bool hasContext();

// Draw calls issued by the engine since the last reset; tests and the frame statistics read it.
unsigned drawCalls();
void resetDrawCalls();
void countDrawCall();

// Bumped on every lost context; GPU objects that saw an older generation build themselves again.
unsigned contextGeneration();
void contextLost();

}  // namespace engine::gl
