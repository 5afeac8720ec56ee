#pragma once

#include "core/Geometry.h"

namespace engine {
class Touch;
}
class ScrollItem;

// Told of what happens to the items of a paged or drag scroll view: pet bags, equipment and skill screens use it
// to pick and drop items.
class ScrollItemDelegate {
public:
    virtual ~ScrollItemDelegate() = default;
    // Clicked at the point (touch location in world space).
    virtual void onItemClick(ScrollItem* item, const engine::Point& point) = 0;
    // Long-clicked and lifted to the top of the node tree.
    virtual void onItemLongClick(ScrollItem* item, const engine::Point& point) = 0;
    // The finger moved during the item's click or long click.
    virtual void onItemMove(ScrollItem* item, engine::Touch* touch) = 0;
    // The touch of the item's click or long click ended.
    virtual void onItemClickEnd(ScrollItem* item, engine::Touch* touch) = 0;
};
