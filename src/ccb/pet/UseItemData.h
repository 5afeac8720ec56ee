#pragma once

#include "core/Object.h"

// A gem the player can add to a pet merge: the item, how many are owned, its icon and the percentage it adds to
// the merge chance (its item upgrade row).
struct UseItemData : engine::Object {
    int mItemId = -1;
    int mCount = 0;
    int mIconId = 0;
    int mBonus = 0;
};
