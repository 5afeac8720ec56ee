#pragma once

#include "core/Geometry.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace ui_testing {

// Counts what the scroll items report to their delegate.
struct ItemEvents : ScrollItemDelegate {
    int clicks = 0, longClicks = 0, moves = 0, ends = 0;
    void onItemClick(ScrollItem*, const engine::Point&) override { ++clicks; }
    void onItemLongClick(ScrollItem*, const engine::Point&) override { ++longClicks; }
    void onItemMove(ScrollItem*, engine::Touch*) override { ++moves; }
    void onItemClickEnd(ScrollItem*, engine::Touch*) override { ++ends; }
};

}  // namespace ui_testing
