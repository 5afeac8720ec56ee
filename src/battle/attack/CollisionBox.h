#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"

// An axis-aligned box with overlap tests: the world's unit-against-unit collision and the tile collision of the town
// map and the classic battle use it. Boxes made from integer corners keep them exactly; boxes derived from others
// (overlaps, moves) truncate their corners to whole numbers.
class CollisionBox : public engine::Object {
public:
    CollisionBox() = default;
    // Corners sorted, sizes the distances.
    CollisionBox(int x1, int x2, int y1, int y2);
    // From the minimum and maximum of a box given as (min x, min y, max x, max y).
    static engine::Ref<CollisionBox> fromBounds(float minX, float minY, float maxX, float maxY);

    // Touching edges overlap.
    bool isCollideWith(const CollisionBox* other) const;
    // Strictly inside: a point on an edge is outside.
    bool isCollideWithPoint(engine::Point p) const;
    // The overlap with truncated corners; null when the boxes do not overlap.
    engine::Ref<CollisionBox> getCollidedBox(const CollisionBox* other) const;
    // Moved by the point, corners truncated.
    engine::Ref<CollisionBox> makeTransfer(engine::Point p) const;

    engine::Rect getRect() const { return {mX, mY, mWidth, mHeight}; }
    engine::Point getCenterPoint() const { return {mX + mWidth / 2, mY + mHeight / 2}; }
    float getArea() const { return mWidth * mHeight; }
    void debug() const;
    std::string description() const;

    // Kind byte of a box read from raw data; 0 otherwise.
    int mType = 0;
    float mX = 0, mY = 0;
    float mX2 = 0, mY2 = 0;
    float mWidth = 0, mHeight = 0;
};
