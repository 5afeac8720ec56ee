#pragma once

#include "scene/Layer.h"

namespace engine {

class ScrollView;
class Touch;

// Told when a scroll view's content moves or zooms.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

enum class ScrollDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

// A window of a fixed view size onto a larger container that the finger drags. Released with speed, the content
// drifts and slows down; pulled beyond its limits it bounces back. Every scroll ends exactly on an allowed offset.
//
// The content offset is the container's position: (0, 0) shows the container's lower-left corner at the view's;
// the lowest offsets (view size minus scaled container size) show its upper-right corner. A container smaller than
// the view rests with its top at the view's top. A touch that moves less
// than the tap threshold does not scroll, so the controls inside see a tap. The view does not swallow touches by
// default, so controls in the container (given higher priorities) still receive them.
class ScrollView : public Layer {
public:
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kStopDistance = 1.0f;
    static constexpr float kBounceInsetRatio = 0.2f;
    static constexpr float kTapThreshold = 7.0f;

    static Ref<ScrollView> create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // The container takes the scroll view's whole content; the old one is removed.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Without bounce, offsets beyond the limits are clamped. Animated changes move linearly over the bounce
    // duration (or the given one) and keep isAnimatedScroll() true until they end.
    void setContentOffset(Point offset, bool animated = false);
    void setContentOffsetInDuration(Point offset, float duration);
    Point getContentOffset() const;
    // False as well once the animation's timer is gone (a caller that unschedules the view's timers stops it).
    bool isAnimatedScroll() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    void setZoomScale(float scale);
    float getZoomScale() const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Whether the node lies, at least in part, inside the view.
    bool isNodeVisible(const Node* node) const;
    // The rectangle of the view in world space.
    Rect getViewRect() const;
    // Moves every child of the container up by the container's height.
    void resetChildrenPosition();
    // Puts an offset beyond the limits back on the nearest allowed one.
    void relocateContainer(bool animated);
    // Stops drifting and any animated offset change where they stand.
    void stopScrolling();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Leaving the stage forgets a touch in progress, which will not be reported to the view again.
    void onExit() override;
    // Draws the content through a scissor of the view rectangle when clipping is on.
    void visit() override;
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

protected:
    Point clampToLimits(Point offset) const;
    // Called after every offset change; the table view builds its cells here.
    virtual void didScroll();

private:
    bool isTracking(const Touch* touch) const;
    Point restrictToDirection(Point delta) const;
    void decelerate();
    void stepAnimation(float dt);

    Size viewSize_;
    Ref<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    bool tracking_ = false;
    int touchId_ = 0;
    Point touchPoint_;
    bool dragging_ = false, touchMoved_ = false;
    Point scrollDistance_;
    bool notifying_ = false;

    bool animating_ = false;
    Point animFrom_, animTo_;
    float animDuration_ = 0, animElapsed_ = 0;
};

// Whether a scroll view around the node is being dragged: the finger is scrolling the list, not pressing what it is on.
bool isInDraggedScrollView(const Node* node);
// Whether the point (world space) lies inside the view of every clipping scroll view around the node. What a list has
// scrolled out of its sight is not drawn, so it takes no touch there: a row half under the list's header answers only
// on its shown half.
bool isInSightOfScrollViews(const Node* node, Point worldPoint);

}  // namespace engine
