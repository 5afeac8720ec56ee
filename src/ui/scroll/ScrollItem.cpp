/*
 * Handles a press on one item: the hit test, the click, and the long click that lifts the item to
 * the root of its node tree so it can follow the finger. lifted_ says the item hangs at the root
 * and active_ that a press was reported and its end is still due; the later calls of a touch
 * depend on both.
 */
#include "ui/scroll/ScrollItem.h"

#include "core/Log.h"
#include "input/Touch.h"

engine::Ref<ScrollItem> ScrollItem::create() {
    auto item = engine::make<ScrollItem>();
    return item->init() ? item : nullptr;
}

bool ScrollItem::containsTouchPoint(const engine::Point& point) const {
    if (!isVisible() || !clickable_) return false;
    return containsTouchPoint(point, this, true);
}

bool ScrollItem::containsTouchPoint(const engine::Point& point, const engine::Node* node, bool withChildren) {
    if (!node) return false;
    // A node's bounding box is in its parent's space, so the point is converted there first.
    const engine::Point local = node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
    if (node->boundingBox().contains(local)) return true;
    if (!withChildren || node->getChildren().empty()) return false;
    // Only the first child is followed, level by level, so an item with an empty box of its own is
    // still hit through its first child's picture.
    return containsTouchPoint(point, node->getChildren().front().get(), true);
}

void ScrollItem::onClick(const engine::Point& point) {
    if (!isVisible() || !takesClicks()) return;
    engine::logDebug("ScrollItem onClick tag = %d", getTag());
    clickPoint_ = point;
    lifted_ = false;
    active_ = true;
    if (delegate_) delegate_->onItemClick(this, point);
}

void ScrollItem::onLongClick(const engine::Point& point) {
    if (!isVisible() || !takesLongClicks()) return;
    engine::logDebug("ScrollItem onLongClick tag = %d", getTag());
    clickPoint_ = point;
    // The old position and parent must be saved before the move to the root, which overwrites
    // both.
    savePreStatus();
    setParentForTopPopup();
    lifted_ = true;
    active_ = true;
    if (delegate_) delegate_->onItemLongClick(this, point);
}

void ScrollItem::onMoved(engine::Touch* touch) {
    if (!takesLongClicks()) return;
    // Adds the finger's last step instead of jumping to it, which keeps the lift height above the
    // finger.
    if (lifted_) setPosition(getPosition() + (touch->getLocation() - touch->getPreviousLocation()));
    if (delegate_ && active_) delegate_->onItemMove(this, touch);
}

void ScrollItem::onClickEnded(engine::Touch* touch) {
    if (clickMode_ == ClickMode::LongClickOnly) return;
    engine::logDebug("ScrollItem onClickEnded");
    if (lifted_) {
        // The item goes home before the delegate hears of the end, so the delegate finds it under
        // its old parent.
        recoverPreParent();
        lifted_ = false;
    }
    if (delegate_ && active_) delegate_->onItemClickEnd(this, touch);
    active_ = false;
}

void ScrollItem::cancelPress() {
    if (lifted_) {
        recoverPreParent();
        lifted_ = false;
    }
    active_ = false;
}

void ScrollItem::savePreStatus() {
    prePosition_ = getPosition();
    preParent_ = getParent();
}

void ScrollItem::setParentForTopPopup() {
    engine::Node* top = this;
    while (top->getParent()) top = top->getParent();
    // An item without a parent is its own root and stays where it is.
    if (top == this) return;
    // Removal drops the parent's reference; this one keeps the item alive until it is added to the
    // root.
    const engine::Ref<ScrollItem> keep(this);
    removeFromParent(false);
    setPosition(top->convertToNodeSpace(clickPoint_) + engine::Point(0, kLiftHeight));
    setScale(kLiftScale);
    top->addChild(this);
    engine::logDebug("preParent apoint x = %f %f", static_cast<double>(top->getAnchorPoint().x),
                     static_cast<double>(top->getAnchorPoint().y));
}

void ScrollItem::recoverPreParent() {
    const engine::Ref<ScrollItem> keep(this);
    removeFromParent(false);
    setPosition(prePosition_);
    // Only position and parent were saved, so the item returns at scale 1 whatever its scale was
    // before.
    setScale(1.0f);
    // A list that went away while the item hung at the top leaves the item out of the tree.
    if (engine::Node* parent = preParent_.get()) parent->addChild(this);
}
