#pragma once

#include "ui/scroll/ScrollItem.h"
#include "widget/ScrollView.h"

// A free-scrolling view whose ScrollItem children (in the container) are clicked and long-clicked: a touch that
// rests for the long-click delay lifts the item under it, which then follows the finger; a short touch that moved
// at most 20 points clicks it. The view keeps its own drift and bounce.
class DragScrollView : public engine::ScrollView {
public:
    static constexpr float kDefaultLongClickDelay = 0.4f;
    static constexpr float kMoveThreshold = 20.0f;

    static engine::Ref<DragScrollView> create();
    static engine::Ref<DragScrollView> create(const engine::Size& viewSize, engine::Node* container = nullptr);

    virtual float getDelayToCheckLongClick() const { return longClickDelay_; }
    virtual void setDelayToCheckLongClick(float seconds) { longClickDelay_ = seconds; }

    // The first ScrollItem of the container hit at the stored touch point; a long click is reported to it first.
    ScrollItem* getClickItem(const engine::Point& point);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch returns a lifted item and clears the touch's state, as its end would.
    void onTouchCancelled(engine::Touch* touch) override;

    bool isMoved() const { return moved_; }
    bool isLongClick() const { return longClick_; }
    ScrollItem* getPressedItem() const { return pressedItem_.get(); }

private:
    void checkLongClick();
    void clearTouchState();

    bool moved_ = false;
    bool longClick_ = false;
    engine::Weak<ScrollItem> pressedItem_;
    engine::Point touchPoint_;
    float longClickDelay_ = kDefaultLongClickDelay;
};
