/*
 * Lays children out in two passes: the first adds up their extents to find the box's own size, the
 * second moves a cursor along the run and places each child. Positions are computed from
 * lower-left corners and then converted to each child's anchor.
 */
#include "screenfile/BoxLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The child's extent in the parent's space, ignoring rotation.
Size extentOf(const Node* child) {
    // The absolute scale lets a child mirrored by a negative scale take up the same room as an
    // unmirrored one.
    const Size& size = child->getContentSize();
    return {size.width * std::fabs(child->getScaleX()), size.height * std::fabs(child->getScaleY())};
}

// Where the child's position must be for its lower-left corner to sit at corner.
Point positionFor(const Node* child, const Point& corner) {
    if (child->isIgnoreAnchorPointForPosition()) return corner;
    const Size extent = extentOf(child);
    const Point& anchor = child->getAnchorPoint();
    // A 100 x 40 child anchored at its centre, with its corner at (10, 0), gets position (60, 20).
    return {corner.x + anchor.x * extent.width, corner.y + anchor.y * extent.height};
}

float alignedOffset(BoxLayout::Align align, float room, float extent) {
    switch (align) {
        case BoxLayout::Align::Start:
            return 0;
        case BoxLayout::Align::Center:
            return (room - extent) / 2;
        case BoxLayout::Align::End:
            return room - extent;
    }
    return 0;
}

}  // namespace

Ref<BoxLayout> BoxLayout::create(Direction direction) {
    auto box = make<BoxLayout>();
    if (!box->init()) return nullptr;
    box->direction_ = direction;
    return box;
}

void BoxLayout::layout() {
    std::vector<Node*> shown;
    for (const auto& child : getChildren()) {
        // Hidden children take neither room nor spacing.
        if (child->isVisible()) shown.push_back(child.get());
    }
    std::sort(shown.begin(), shown.end(),
              [](const Node* a, const Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
    const bool row = direction_ == Direction::Row;
    float run = 0, across = 0;
    for (const Node* child : shown) {
        const Size extent = extentOf(child);
        run += row ? extent.width : extent.height;
        across = std::max(across, row ? extent.height : extent.width);
    }
    // Spacing lies only between children. The test also keeps the unsigned size() - 1 from
    // wrapping round for an empty box.
    if (shown.size() > 1) run += spacing_ * static_cast<float>(shown.size() - 1);
    const Size total =
        row ? Size(run + 2 * padding_.x, across + 2 * padding_.y) : Size(across + 2 * padding_.x, run + 2 * padding_.y);
    setContentSize(total);
    // A column starts below the top padding, as y grows upwards. Widths 50 and 30 in a row with
    // spacing 10 and padding 5 make a run of 90 and a box 100 wide, with corners at 5 and 65.
    float cursor = row ? padding_.x : total.height - padding_.y;
    for (Node* child : shown) {
        const Size extent = extentOf(child);
        if (row) {
            const float y = padding_.y + alignedOffset(align_, across, extent.height);
            child->setPosition(positionFor(child, {cursor, y}));
            cursor += extent.width + spacing_;
        } else {
            // Moved down before placing, because positionFor wants the lower corner.
            cursor -= extent.height;
            const float x = padding_.x + alignedOffset(align_, across, extent.width);
            child->setPosition(positionFor(child, {x, cursor}));
            cursor -= spacing_;
        }
    }
}

}  // namespace engine
