/*
 * Reads the frames of a sprite file from a byte block and answers lookups in them.
 * Frame::initWithBytes drives the reading: pieces, then collision boxes, then mount points, each
 * list led by its count. The readers advance the same block, so the order of reads is the file
 * format, and one read moved or left out shifts everything after it. The lookups answer null when
 * nothing fits, and their pointers last only while the lists stay unchanged.
 */
#include "ui/sprite/Frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/util/DataBlock.h"
#include "ui/sprite/SpriteData.h"

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kMirrorFlag = 1;

template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

template <class T>
void readList(DataBlock& block, std::vector<T>& list) {
    const int count = block.readByte();
    list.resize(static_cast<size_t>(count));
    for (T& item : list) item.initWithBytes(block);
}

}  // namespace

void FrameFragment::initWithBytes(DataBlock& block, float inverseContentScale) {
    slotIndex = block.readByte();
    fragmentNumber = block.readByte();
    x = static_cast<float>(block.readShort()) * SpriteData::COEFFICIENT_TEN;
    y = static_cast<float>(block.readShort()) * SpriteData::COEFFICIENT_TEN;
    // The sign is dropped, as mirroring comes from the flag read below. Scales take the
    // coefficient twice, positions once.
    scaleX =
        std::fabs(static_cast<float>(block.readShort()) * SpriteData::COEFFICIENT_TEN * SpriteData::COEFFICIENT_TEN);
    scaleY = static_cast<float>(block.readShort()) * SpriteData::COEFFICIENT_TEN * SpriteData::COEFFICIENT_TEN;
    // Stored in whole degrees: 90 becomes about 1.571.
    rotation = static_cast<float>(block.readShort()) * kDegreesToRadians;
    // Stored in tenths: 10 is fully opaque, 5 gives 0.5.
    opacity = static_cast<float>(block.readByte()) / 10.0f;
    mirror = block.readByte() == kMirrorFlag;
    // Positions and scales change by the same factor, so the pieces keep fitting one another at
    // any content scale.
    x *= inverseContentScale;
    y *= inverseContentScale;
    scaleX *= inverseContentScale;
    scaleY *= inverseContentScale;
}

void CollisionRect::initWithBytes(DataBlock& block) {
    kind = static_cast<uint8_t>(block.readByte());
    left = block.readShort();
    top = block.readShort();
    width = block.readShort();
    height = block.readShort();
    // Derived, not read: left -20 and width 50 give right 30. The sum is made as int and then cut
    // to 16 bits.
    right = static_cast<int16_t>(left + width);
    bottom = static_cast<int16_t>(top + height);
}

engine::Rect CollisionRect::getRect() const { return {float(left), float(top), float(width), float(height)}; }

engine::Rect CollisionRect::getCollidedBox(const engine::Rect& a, const engine::Rect& b) {
    // Without this check, boxes lying apart would give negative sizes: 0 to 10 and 15 to 20 make
    // 10 - 15 = -5.
    if (!a.intersects(b)) return {};
    const float left = std::max(a.minX(), b.minX()), right = std::min(a.maxX(), b.maxX());
    const float top = std::max(a.minY(), b.minY()), bottom = std::min(a.maxY(), b.maxY());
    return {left, top, right - left, bottom - top};
}

void DirectedPosition::initWithBytes(DataBlock& block) {
    type = static_cast<int16_t>(block.readByte());
    // In the file the value comes before the coordinates, unlike in the struct.
    value = block.readShort();
    x = block.readShort();
    y = block.readShort();
    angle = block.readShort();
}

void Frame::initWithBytes(DataBlock& block, float inverseContentScale) {
    const int pieceCount = block.readByte();
    pieces.resize(static_cast<size_t>(pieceCount));
    // Pieces need the content scale, which readList does not pass on; boxes and points stay in
    // file units.
    for (FrameFragment& piece : pieces) piece.initWithBytes(block, inverseContentScale);
    readList(block, collisionRects);
    hasCollisionBoxes = !collisionRects.empty();
    readList(block, dirPoints);
}

const FrameFragment* Frame::getFragment(int index) const { return entry(pieces, index); }
const CollisionRect* Frame::getCollisionRect(int index) const { return entry(collisionRects, index); }
const DirectedPosition* Frame::getDirPoint(int index) const { return entry(dirPoints, index); }

const FrameFragment* Frame::getFrameFragment(int fragmentNumber) const {
    auto it = std::find_if(pieces.begin(), pieces.end(), [&](const FrameFragment& piece) {
        // With (slot 0, number 7) listed before (slot 2, number 7), the second is answered.
        return piece.fragmentNumber == fragmentNumber && piece.slotIndex != 0;
    });
    return it == pieces.end() ? nullptr : &*it;
}

// The first point of the type wins; further ones are reached through getDirPoint.
const DirectedPosition* Frame::getDirectedPosition(int type) const {
    auto it =
        std::find_if(dirPoints.begin(), dirPoints.end(), [&](const DirectedPosition& p) { return p.type == type; });
    return it == dirPoints.end() ? nullptr : &*it;
}
