/*
 * Stores a box as both corners and sizes, and answers overlap and containment questions from the
 * corners. The fields are public and kept in step only by the constructor and fromBounds, so code
 * that changes a corner must also change the size.
 */
#include "battle/attack/CollisionBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Log.h"

// The order is both x values, then both y values. Corners may come swapped: (30, 10, 5, 5) gives x
// from 10 to 30, width 20 and height 0.
CollisionBox::CollisionBox(int x1, int x2, int y1, int y2)
    : mX(static_cast<float>(std::min(x1, x2))),
      mY(static_cast<float>(std::min(y1, y2))),
      mX2(static_cast<float>(std::max(x1, x2))),
      mY2(static_cast<float>(std::max(y1, y2))),
      mWidth(static_cast<float>(std::abs(x2 - x1))),
      mHeight(static_cast<float>(std::abs(y2 - y1))) {}

// Keeps fractions and does not sort, so the minimum must come first or the sizes turn negative.
engine::Ref<CollisionBox> CollisionBox::fromBounds(float minX, float minY, float maxX, float maxY) {
    auto box = engine::make<CollisionBox>();
    box->mX = minX;
    box->mY = minY;
    box->mX2 = maxX;
    box->mY2 = maxY;
    box->mWidth = maxX - minX;
    box->mHeight = maxY - minY;
    return box;
}

bool CollisionBox::isCollideWith(const CollisionBox* other) const {
    if (!other) return false;
    return !(mX > other->mX2 || mX2 < other->mX || mY > other->mY2 || mY2 < other->mY);
}

bool CollisionBox::isCollideWithPoint(engine::Point p) const { return mX < p.x && p.x < mX2 && mY < p.y && p.y < mY2; }

engine::Ref<CollisionBox> CollisionBox::getCollidedBox(const CollisionBox* other) const {
    // Past this test the corners are in order; boxes that only touch give an overlap of zero width
    // or height.
    if (!isCollideWith(other)) return nullptr;
    return engine::make<CollisionBox>(
        static_cast<int>(std::max(mX, other->mX)), static_cast<int>(std::min(mX2, other->mX2)),
        static_cast<int>(std::max(mY, other->mY)), static_cast<int>(std::min(mY2, other->mY2)));
}

engine::Ref<CollisionBox> CollisionBox::makeTransfer(engine::Point p) const {
    // The sum is truncated, not its parts: 1.6 moved by 0.6 becomes 2. The new box has mType 0.
    return engine::make<CollisionBox>(static_cast<int>(mX + p.x), static_cast<int>(mX2 + p.x),
                                      static_cast<int>(mY + p.y), static_cast<int>(mY2 + p.y));
}

void CollisionBox::debug() const {
    engine::logDebug("Collision mType = %d, mX = %f, mY = %f, mX2 = %f, mY2 = %f, mWidth = %f, mHeight = %f", mType,
                     static_cast<double>(mX), static_cast<double>(mY), static_cast<double>(mX2),
                     static_cast<double>(mY2), static_cast<double>(mWidth), static_cast<double>(mHeight));
}

std::string CollisionBox::description() const {
    char text[128];
    std::snprintf(text, sizeof text, "%f,%f,%f,%f", static_cast<double>(mX), static_cast<double>(mY),
                  static_cast<double>(mX2), static_cast<double>(mY2));
    return text;
}
