#pragma once

#include "core/Geometry.h"
#include "render/Quad.h"

// Small steps that build one textured quad in place. The corners are named as they stand before any rotation:
// top-left, bottom-left, top-right, bottom-right.
namespace quadhelpers {

// Places a corner at (x, y) with z 0.
void setQuadVertices(engine::QuadVertex& vertex, float x, float y);
void setQuadTexCoords(engine::QuadVertex& vertex, float u, float v);
// Red, green and blue from the colour; the alpha byte is alpha × 255, truncated.
void setQuadColors(engine::Color4B& colour4, engine::Color3B colour3, float alpha);
// Sets the four corners of the rectangle (left, bottom, right, top) turned by the angle (radians,
// counter-clockwise) about the origin, in single precision.
void rotateQuad(engine::Quad& quad, float angle, float left, float bottom, float right, float top);
void scaleQuad(engine::Quad& quad, float scaleX, float scaleY);
void offsetQuad(engine::Quad& quad, float dx, float dy);

}  // namespace quadhelpers
