#pragma once

#include <cstdint>
#include <vector>

#include "core/Geometry.h"

class DataBlock;

// One picture piece of a frame: a fragment of the slot's fragment file placed at its centre (file coordinates,
// y down), scaled, turned clockwise (kept in radians) and faded. The x scale is stored without its sign (the mirror
// flag mirrors); the y scale keeps it.
struct FrameFragment {
    int slotIndex = 0;
    int fragmentNumber = 0;
    float x = 0, y = 0;
    float opacity = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0;
    bool mirror = false;

    // Reads a 14-byte piece record; positions and scales are multiplied by the inverse content scale.
    void initWithBytes(DataBlock& block, float inverseContentScale);
};

// A collision box of a frame in file coordinates; the kind is kept for the battle and not read here.
struct CollisionRect {
    int16_t left = 0, top = 0, width = 0, height = 0, right = 0, bottom = 0;
    uint8_t kind = 0;

    void initWithBytes(DataBlock& block);
    engine::Rect getRect() const;
    // The common area of two boxes, or the zero rectangle when they do not meet.
    static engine::Rect getCollidedBox(const engine::Rect& a, const engine::Rect& b);
};

// Mount-point types the battle acts on when a frame is shown; any other type is a launch point of an attack.
// The time pause begins with value 0 and ends with value 1.
enum class MountPointType : int16_t { kLaunch = 0, EMT_TIME_PAUSE = 1, kAttackProperty = 2, kEarthquake = 6 };

// A mount point of a frame ("direction point"): what it means depends on its type.
struct DirectedPosition {
    int16_t type = 0, x = 0, y = 0, angle = 0, value = 0;

    void initWithBytes(DataBlock& block);
};

// One arrangement of pieces with its collision boxes and mount points, and the box that holds the pieces and the
// origin (computed once the whole sprite file is read).
struct Frame {
    bool hasCollisionBoxes = false;
    engine::Rect boundingBox;
    std::vector<FrameFragment> pieces;
    std::vector<CollisionRect> collisionRects;
    std::vector<DirectedPosition> dirPoints;

    void initWithBytes(DataBlock& block, float inverseContentScale);

    const FrameFragment* getFragment(int index) const;
    int getFragmentCount() const { return static_cast<int>(pieces.size()); }
    int getCollisionRectCount() const { return static_cast<int>(collisionRects.size()); }
    const CollisionRect* getCollisionRect(int index) const;
    int getDirPointCount() const { return static_cast<int>(dirPoints.size()); }
    const DirectedPosition* getDirPoint(int index) const;
    // The first piece with that fragment number and a non-zero slot.
    const FrameFragment* getFrameFragment(int fragmentNumber) const;
    const DirectedPosition* getDirectedPosition(int type) const;
};
