#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

class CollisionBox;

// The tile map a walking figure moves on: conversions between map points and tiles, and whether a tile can be
// walked. The town model is one; the world map gives its figures none and walks them without checks.
class BattleMapProtocol {
public:
    virtual ~BattleMapProtocol() = default;
    virtual engine::Ref<CollisionBox> tileToCollisionBox(const engine::Point& tile) = 0;
    virtual engine::Point mapToTilePoint(const engine::Point& point) = 0;
    virtual engine::Point tileToMapPoint(const engine::Point& tile) = 0;
    // Column first, as a tile point holds it.
    virtual bool canCrossWith(int tileX, int tileY) = 0;
};
