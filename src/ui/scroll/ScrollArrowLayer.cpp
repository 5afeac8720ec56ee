/*
 * Wraps either a scrolled node or a table and keeps four arrows in step with the scroll position.
 * Each reported scroll ends in refreshArrows(), which compares the offset with the view and
 * content sizes. The layer also hands its world rectangle to the children of its container that
 * accept one. Offsets follow the y-up convention: y 0 shows the bottom of the content, and a
 * negative y shows parts higher up.
 */
#include "ui/scroll/ScrollArrowLayer.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "ui/scroll/VisibleRectReceiver.h"

engine::Ref<ScrollArrowLayer> ScrollArrowLayer::create(const engine::Size& size) {
    auto layer = engine::make<ScrollArrowLayer>();
    return layer->initWithSize(size) ? layer : nullptr;
}

engine::Ref<engine::Sprite> ScrollArrowLayer::makeArrow(const char* folder, const char* file, engine::Point anchor,
                                                        engine::Point position, engine::Point bob) {
    engine::Ref<engine::Sprite> arrow = engine::Sprite::create(GameCommon::getCcbResroucePath(folder, file));
    if (!arrow) arrow = engine::Sprite::create();
    // Arrows start hidden; refreshArrows() decides which of them appear.
    arrow->setVisible(false);
    arrow->setAnchorPoint(anchor);
    arrow->setPosition(position);
    // The second move is the exact reverse of the first, so the arrow is back where it began after
    // each 0.6 s round and does not drift.
    engine::Ref<engine::Sequence> bobbing = engine::Sequence::create(
        {engine::MoveBy::create(kBobDuration, bob), engine::MoveBy::create(kBobDuration, bob * -1.0f)});
    arrow->runAction(engine::RepeatForever::create(bobbing));
    return arrow;
}

bool ScrollArrowLayer::initWithSize(const engine::Size& size) {
    if (!Layer::init()) return false;
    const float w = size.width, h = size.height;
    setContentSize(size);
    tableLayer_ = engine::LayerColor::create(kTableLayerColor, w, h);
    scrollView_ = ZNScrollView::create(size, nullptr);
    if (!tableLayer_ || !scrollView_) return false;
    // Set before the arrows exist, which is why refreshArrows() checks up_.
    scrollView_->setDelegate(this);
    // Each arrow rests 3% inside its edge and bobs out by the same 3%. At height 500 the up
    // arrow's top edge swings between 485 and 500, so it just reaches the border.
    up_ = makeArrow("bag", "arrow1.png", {0.5f, 1}, {0.5f * w, 0.97f * h}, {0, kArrowInset * h});
    down_ = makeArrow("bag", "arrow2.png", {0.5f, 0}, {0.5f * w, 0.03f * h}, {0, -kArrowInset * h});
    left_ = makeArrow("pub", "arrow3.png", {0, 0.5f}, {0.03f * w, 0.5f * h}, {-kArrowInset * w, 0});
    right_ = makeArrow("pub", "arrow4.png", {1, 0.5f}, {0.97f * w, 0.5f * h}, {kArrowInset * w, 0});
    for (engine::Node* child :
         {static_cast<engine::Node*>(tableLayer_.get()), static_cast<engine::Node*>(scrollView_.get()),
          static_cast<engine::Node*>(up_.get()), static_cast<engine::Node*>(down_.get()),
          static_cast<engine::Node*>(left_.get()), static_cast<engine::Node*>(right_.get())}) {
        addChild(child);
    }
    return true;
}

void ScrollArrowLayer::setContainer(engine::Node* node) {
    container_ = node;
    scrollView_->setContainer(node);
    scrollToTop();
}

void ScrollArrowLayer::scrollToTop() {
    if (!container_) return;
    // Lines up the content's top with the view's top. View height 400 and content 1000 give -600;
    // content of 300 gives +100, so a short list hangs from the top rather than resting at the
    // bottom.
    const float top = scrollView_->getViewSize().height - container_->getContentSize().height;
    scrollView_->setContentOffset(engine::Point(0, top), false);
    // Refreshed directly, so the arrows fit a new container even if setting the offset reports no
    // scroll.
    refreshArrows(scrollView_.get());
}

void ScrollArrowLayer::setDirection(engine::ScrollDirection direction) { scrollView_->setDirection(direction); }

void ScrollArrowLayer::setContentOffset(engine::Point point) {
    // The two limits are sorted on each axis, since either may be the larger. With limits -600 and
    // 0, -700 becomes -600; with 100 and 0, 150 becomes 100.
    const engine::Point lo = scrollView_->minContainerOffset(), hi = scrollView_->maxContainerOffset();
    point.x = std::max(std::min(point.x, std::max(lo.x, hi.x)), std::min(lo.x, hi.x));
    point.y = std::max(std::min(point.y, std::max(lo.y, hi.y)), std::min(lo.y, hi.y));
    scrollView_->setContentOffset(point, false);
}

engine::Point ScrollArrowLayer::getContentOffset() const {
    return scrollView_ ? scrollView_->getContentOffset() : engine::Point();
}

void ScrollArrowLayer::resetChildrenPosition() { scrollView_->resetChildrenPosition(); }

void ScrollArrowLayer::setTable(engine::TableView* table) {
    // After removeTableLayer() there is no layer to hold a table, so this call then does nothing.
    if (!table || !tableLayer_) return;
    tableLayer_->addChild(table);
    // The table takes the place of the inner scroll view, which stays hidden from here on unless
    // it is shown through getScrollView().
    scrollView_->setVisible(false);
    refreshArrows(table);
}

void ScrollArrowLayer::setScrollEnable(bool enable) { scrollView_->setScrollEnable(enable); }

void ScrollArrowLayer::removeTableLayer() {
    if (!tableLayer_) return;
    // A table set earlier is a child of this layer and leaves the tree with it.
    tableLayer_->removeFromParent();
    tableLayer_ = nullptr;
}

engine::Rect ScrollArrowLayer::getVisibleRect() const {
    // The position is in the parent's space, so it is the parent that converts it. Without a
    // parent the raw position is used.
    const engine::Point origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(origin.x, origin.y, getContentSize().width, getContentSize().height);
}

void ScrollArrowLayer::setContainerChildrenVisibleRect(engine::Node* node) {
    if (!node) return;
    // Every bag head among the children is to take getVisibleRect(), so that it draws only inside the list.
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (auto* head = dynamic_cast<VisibleRectReceiver*>(child.get())) head->setVisibleRect(getVisibleRect());
    }
}

void ScrollArrowLayer::onEnter() {
    Layer::onEnter();
    // The world rectangle depends on the parents, so it is handed out when the layer enters the
    // scene. It is a copy: children added later, or a layer moved later, need
    // setContainerChildrenVisibleRect() to be called again.
    if (container_) setContainerChildrenVisibleRect(container_);
}

void ScrollArrowLayer::refreshArrows(engine::ScrollView* view) {
    if (!view || !view->getContainer() || !up_) return;
    const engine::Point offset = view->getContentOffset();
    const engine::Size& viewSize = view->getViewSize();
    const engine::Size& content = view->getContainer()->getContentSize();
    // With view height 400 and content 1000, y runs from -600 at the top to 0 at the bottom. The
    // up arrow shows above -600 and the down arrow below 0, so in between both are visible.
    up_->setVisible(offset.y > viewSize.height - content.height);
    down_->setVisible(offset.y < 0);
    left_->setVisible(offset.x < 0);
    // With view width 300 and content 500, the right arrow goes out at x -200, where the content's
    // right edge meets the view's.
    right_->setVisible(offset.x > viewSize.width - content.width);
}
