#include "widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "input/Touch.h"
#include "render/GL.h"
#include "render/QuadBatch.h"
#include "scene/Director.h"
#include "widget/Control.h"

namespace engine {

namespace {
const char* const kDecelerateKey = "scroll.decelerate";
const char* const kAnimateKey = "scroll.animate";
}  // namespace

bool isInDraggedScrollView(const Node* node) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(n); view && view->isTouchMoved()) return true;
    }
    return false;
}

bool isInSightOfScrollViews(const Node* node, Point worldPoint) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(n);
        if (view && view->isClippingToBounds() && !view->getViewRect().contains(worldPoint)) return false;
    }
    return true;
}

Ref<ScrollView> ScrollView::create(const Size& viewSize, Node* container) {
    auto view = make<ScrollView>();
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setSwallowsTouches(false);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    Ref<Node> held = container;
    if (!held) held = Ref<Node>(Layer::create());
    setContainer(held);
    setViewSize(viewSize);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point(0, 0));
    Node::addChild(container, 0, kInvalidTag);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (container_ && child != container_) {
        container_->addChild(child, zOrder, tag);
    } else {
        Node::addChild(child, zOrder, tag);
    }
}

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::minContainerOffset() const {
    if (!container_) return Point(0, 0);
    const Size& size = container_->getContentSize();
    return Point(viewSize_.width - size.width * container_->getScaleX(),
                 viewSize_.height - size.height * container_->getScaleY());
}

Point ScrollView::clampToLimits(Point offset) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // A container smaller than the view has lo above hi; it then rests at lo, its top at the view's top.
    offset.x = std::max(std::min(offset.x, hi.x), lo.x);
    offset.y = std::max(std::min(offset.y, hi.y), lo.y);
    return offset;
}

Point ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point(); }

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!container_) return;
    if (!bounceable_) offset = clampToLimits(offset);
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(Point offset, float duration) {
    if (!container_) return;
    if (duration <= 0) {
        unschedule(kAnimateKey);
        animating_ = false;
        setContentOffset(offset, false);
        return;
    }
    animFrom_ = container_->getPosition();
    animTo_ = offset;
    animDuration_ = duration;
    animElapsed_ = 0;
    animating_ = true;
    schedule(kAnimateKey, [this](float dt) { stepAnimation(dt); });
}

bool ScrollView::isAnimatedScroll() const { return animating_ && isScheduled(kAnimateKey); }

void ScrollView::stepAnimation(float dt) {
    animElapsed_ += dt;
    if (animElapsed_ >= animDuration_) {
        unschedule(kAnimateKey);
        animating_ = false;
        container_->setPosition(animTo_);  // exactly the target, not where the steps add up to
        didScroll();
        return;
    }
    const float t = animElapsed_ / animDuration_;
    container_->setPosition(animFrom_ + (animTo_ - animFrom_) * t);
    didScroll();
}

void ScrollView::stopScrolling() {
    unschedule(kDecelerateKey);
    unschedule(kAnimateKey);
    animating_ = false;
}

void ScrollView::didScroll() {
    // A delegate that sets the offset again from inside the hook moves the content but is not told again.
    if (!delegate_ || notifying_) return;
    notifying_ = true;
    delegate_->scrollViewDidScroll(this);
    notifying_ = false;
}

void ScrollView::setZoomScale(float scale) {
    if (!container_ || scale <= 0 || container_->getScale() == scale) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    setContentOffset(getContentOffset());
}

float ScrollView::getZoomScale() const { return container_ ? container_->getScale() : 1.0f; }

void ScrollView::relocateContainer(bool animated) {
    const Point current = getContentOffset();
    Point target = clampToLimits(current);
    if (direction_ == ScrollDirection::Horizontal) target.y = current.y;
    if (direction_ == ScrollDirection::Vertical) target.x = current.x;
    if (target != current) setContentOffset(target, animated);
}

Point ScrollView::restrictToDirection(Point delta) const {
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollDirection::None) delta = Point();
    return delta;
}

void ScrollView::decelerate() {
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    scrollDistance_ = scrollDistance_ * kDecelerationRate;
    Point position = container_->getPosition() + scrollDistance_;
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    const float insetX = bounceable_ ? viewSize_.width * kBounceInsetRatio : 0;
    const float insetY = bounceable_ ? viewSize_.height * kBounceInsetRatio : 0;
    position.x = std::clamp(position.x, std::min(lo.x, hi.x) - insetX, std::max(lo.x, hi.x) + insetX);
    position.y = std::clamp(position.y, std::min(lo.y, hi.y) - insetY, std::max(lo.y, hi.y) + insetY);
    setContentOffset(position, false);
    const bool slow = std::fabs(scrollDistance_.x) <= kStopDistance && std::fabs(scrollDistance_.y) <= kStopDistance;
    const Point clamped = clampToLimits(position);
    const bool beyond = (direction_ != ScrollDirection::Vertical && clamped.x != position.x) ||
                        (direction_ != ScrollDirection::Horizontal && clamped.y != position.y);
    if (slow || beyond) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

Rect ScrollView::getViewRect() const {
    const Point origin = convertToWorldSpace(Point(0, 0));
    const Point corner = convertToWorldSpace(Point(viewSize_.width, viewSize_.height));
    return Rect(std::min(origin.x, corner.x), std::min(origin.y, corner.y), std::fabs(corner.x - origin.x),
                std::fabs(corner.y - origin.y));
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node || !node->getParent()) return false;
    const Point a = node->getParent()->convertToWorldSpace(node->boundingBox().origin);
    const Rect box = node->boundingBox();
    const Point b = node->getParent()->convertToWorldSpace(Point(box.maxX(), box.maxY()));
    const Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return getViewRect().intersects(world);
}

void ScrollView::onExit() {
    tracking_ = false;
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

void ScrollView::visit() {
    Director& director = Director::instance();
    if (!isVisible() || !clippingToBounds_ || !director.isRenderingEnabled() || !director.isRasterizing()) {
        Node::visit();
        return;
    }
    // What was queued before is drawn under the old scissor; what this view queues is drawn under its own.
    QuadBatch::instance().flush();
    GLint previous[4] = {0, 0, 0, 0};
    const bool wasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (wasOn) glGetIntegerv(GL_SCISSOR_BOX, previous);
    const Rect view = getViewRect();
    const Rect& port = director.getViewport();
    const float scale = director.getViewScale();
    float x0 = port.minX() + view.minX() * scale, y0 = port.minY() + view.minY() * scale;
    float x1 = port.minX() + view.maxX() * scale, y1 = port.minY() + view.maxY() * scale;
    if (wasOn) {  // a view inside another shows only where both do
        x0 = std::max(x0, static_cast<float>(previous[0]));
        y0 = std::max(y0, static_cast<float>(previous[1]));
        x1 = std::min(x1, static_cast<float>(previous[0] + previous[2]));
        y1 = std::min(y1, static_cast<float>(previous[1] + previous[3]));
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(x0)), static_cast<GLint>(std::lround(y0)),
              static_cast<GLsizei>(std::max(0L, std::lround(x1 - x0))),
              static_cast<GLsizei>(std::max(0L, std::lround(y1 - y0))));
    Node::visit();
    QuadBatch::instance().flush();
    if (wasOn) {
        glScissor(previous[0], previous[1], previous[2], previous[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void ScrollView::resetChildrenPosition() {
    if (!container_) return;
    const float height = container_->getContentSize().height;
    for (const auto& child : container_->getChildren()) {
        child->setPosition(child->getPosition() + Point(0, height));
    }
}

bool ScrollView::isTracking(const Touch* touch) const { return tracking_ && touch->getId() == touchId_; }

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isShownWithAncestors(this) || !container_ || tracking_) return false;
    const Point at = touch->getLocation();
    if (!getViewRect().contains(at) || !isInSightOfScrollViews(this, at)) return false;
    stopScrolling();
    tracking_ = true;
    touchId_ = touch->getId();
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    dragging_ = true;
    touchMoved_ = false;
    scrollDistance_ = Point();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTracking(touch) || !dragging_) return;
    const Point now = convertToNodeSpace(touch->getLocation());
    Point delta = now - touchPoint_;
    if (!touchMoved_) {
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (length < kTapThreshold) return;
        // Start scrolling from here, so that the content does not jump by the threshold.
        touchMoved_ = true;
        delta = Point();
    }
    touchPoint_ = now;
    delta = restrictToDirection(delta);
    Point position = container_->getPosition() + delta;
    if (bounceable_) {
        const Point lo = minContainerOffset(), hi = maxContainerOffset();
        position.x = std::clamp(position.x, std::min(lo.x, hi.x) - viewSize_.width * kBounceInsetRatio,
                                std::max(lo.x, hi.x) + viewSize_.width * kBounceInsetRatio);
        position.y = std::clamp(position.y, std::min(lo.y, hi.y) - viewSize_.height * kBounceInsetRatio,
                                std::max(lo.y, hi.y) + viewSize_.height * kBounceInsetRatio);
    }
    scrollDistance_ = position - container_->getPosition();
    setContentOffset(position, false);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    if (touchMoved_) {
        schedule(kDecelerateKey, [this](float) { decelerate(); });
    } else {
        relocateContainer(true);
    }
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(true);
}

}  // namespace engine
