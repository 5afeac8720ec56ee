/*
 * Sorts a touch into scroll, click or long click. The start of a touch stores its point and starts
 * a timer; movement beyond the threshold marks it as moved, and the timer lifts the item under the
 * point if that has not happened. A lifted item then receives the moves and the end of the touch,
 * while an unmoved short touch clicks. End and cancel both finish by resetting the state for the
 * next touch.
 */
#include "ui/scroll/DragScrollView.h"

#include <cmath>

#include "core/Log.h"
#include "input/Touch.h"
#include "widget/Control.h"

namespace {
const char* const kLongClickKey = "drag.longClick";
}

engine::Ref<DragScrollView> DragScrollView::create() { return create(engine::Size(200, 200)); }

engine::Ref<DragScrollView> DragScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto view = engine::make<DragScrollView>();
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

ScrollItem* DragScrollView::getClickItem(const engine::Point&) {
    if (!getContainer()) return nullptr;
    for (const engine::Ref<engine::Node>& child : getContainer()->getChildren()) {
        auto* item = dynamic_cast<ScrollItem*>(child.get());
        // The hit test uses the stored start of the touch, not the argument. Where items overlap,
        // the first in the container's child order is taken.
        if (!item || !item->containsTouchPoint(touchPoint_)) continue;
        if (longClick_) item->onLongClick(touchPoint_);
        return item;
    }
    return nullptr;
}

bool DragScrollView::onTouchBegan(engine::Touch* touch) {
    engine::logDebug("touch began");
    // A touch the view does not take (hidden, outside, a second finger) leaves the current one's state alone.
    if (!engine::isShownWithAncestors(this) || !ScrollView::onTouchBegan(touch)) return false;
    touchPoint_ = touch->getLocation();
    pressedItem_.reset();
    // No timer starts for a touch outside the view's own area, and the same test guards the click
    // when the touch ends.
    if (ScrollItem::containsTouchPoint(touchPoint_, this, false)) {
        scheduleOnce(
            kLongClickKey, [this](float) { checkLongClick(); }, longClickDelay_);
    }
    return true;
}

void DragScrollView::checkLongClick() {
    // A finger that has moved stays moved: a drag that comes to rest and lifts is no click.
    if (moved_) {
        longClick_ = false;
        return;
    }
    // Has to be set before the lookup: getClickItem reads it to decide whether to report a long
    // click to the item.
    longClick_ = true;
    pressedItem_ = getClickItem(touchPoint_);
    engine::logDebug("isLongClick......");
}

void DragScrollView::onTouchMoved(engine::Touch* touch) {
    // While an item is lifted the base class gets no moves, so the content does not scroll under
    // it.
    if (ScrollItem* item = pressedItem_.get()) {
        engine::logDebug("m_clickItem move");
        item->onMoved(touch);
        return;
    }
    ScrollView::onTouchMoved(touch);
    const engine::Point d = touch->getLocation() - touchPoint_;
    // Measured from the start of the touch, not from the last move. An offset of (12, 16) is
    // exactly 20 and still a click; (12, 17) is about 20.8 and counts as moved.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kMoveThreshold) {
        moved_ = true;
        engine::logDebug("move stop");
    }
    engine::logDebug("move");
}

void DragScrollView::onTouchEnded(engine::Touch* touch) {
    engine::logDebug("scroll end");
    ScrollView::onTouchEnded(touch);
    if (ScrollItem* item = pressedItem_.get()) {
        item->onClickEnded(touch);
    } else if (ScrollItem::containsTouchPoint(touchPoint_, this, false) && !moved_) {
        if (ScrollItem* clicked = getClickItem(touchPoint_)) {
            clicked->onClick(touchPoint_);
            clicked->cancelPress();  // the click came with the touch's end: the item is passive again
        }
    }
    // Comes last, since the branches above still read the pressed item and the moved flag.
    clearTouchState();
}

void DragScrollView::onTouchCancelled(engine::Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    if (ScrollItem* item = pressedItem_.get()) item->cancelPress();
    clearTouchState();
}

void DragScrollView::clearTouchState() {
    // Stops a timer still pending after a short touch, which would otherwise report a long click
    // with no finger down.
    unschedule(kLongClickKey);
    moved_ = false;
    longClick_ = false;
    pressedItem_.reset();
}
