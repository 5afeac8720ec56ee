#pragma once

#include <cstdint>

#include "scene/Node.h"
#include "ui/scroll/ScrollItemDelegate.h"

// A node inside a paged or drag scroll view that can be clicked, long-clicked, dragged out of its list and dropped.
// A long click lifts it out of its scroll view to the top of the node tree, 30 points above the finger and a little
// larger, so that it can follow the finger over other screens; when the touch ends it goes back to its place.
//
// The owning scroll view calls the on... operations; the item reports to its delegate (not owned). Hit tests look at
// the item and then down its first children only, as the item's pictures are nested that way.
class ScrollItem : public engine::Node {
public:
    enum class ClickMode : int32_t { None = 0, ClickOnly = 1, LongClickOnly = 2, Both = 3 };

    static constexpr float kLiftHeight = 30.0f;
    static constexpr float kLiftScale = 1.1f;

    static engine::Ref<ScrollItem> create();

    // False when hidden or not clickable; otherwise the hit test on the item with its children considered.
    bool containsTouchPoint(const engine::Point& point) const;
    // The point (world space) in the node's bounding box; else, with children, the same test on its first child.
    static bool containsTouchPoint(const engine::Point& point, const engine::Node* node, bool withChildren);

    virtual void setParentForTopPopup();
    virtual void recoverPreParent();
    virtual bool getClickable() const { return clickable_; }
    virtual void setClickable(bool clickable) { clickable_ = clickable; }
    virtual void onClick(const engine::Point& point);
    virtual void onLongClick(const engine::Point& point);
    virtual void onMoved(engine::Touch* touch);
    virtual void onClickEnded(engine::Touch* touch);
    virtual int getValue() const { return value_; }
    virtual void setValue(int value) { value_ = value; }

    // The press ends without a report: a lifted item goes back to its place. For a touch taken away, and after a
    // click, which comes with the touch's end.
    void cancelPress();
    void savePreStatus();

    void setDelegate(ScrollItemDelegate* delegate) { delegate_ = delegate; }
    ScrollItemDelegate* getDelegate() const { return delegate_; }
    void setClickMode(ClickMode mode) { clickMode_ = mode; }
    ClickMode getClickMode() const { return clickMode_; }
    bool isLifted() const { return lifted_; }
    bool isActive() const { return active_; }
    const engine::Point& getClickPoint() const { return clickPoint_; }
    engine::Node* getPreParent() const { return preParent_.get(); }
    const engine::Point& getPrePosition() const { return prePosition_; }

private:
    bool takesClicks() const { return clickMode_ == ClickMode::ClickOnly || clickMode_ == ClickMode::Both; }
    bool takesLongClicks() const { return clickMode_ == ClickMode::LongClickOnly || clickMode_ == ClickMode::Both; }

    engine::Weak<engine::Node> preParent_;
    engine::Point prePosition_;
    engine::Point clickPoint_;
    ScrollItemDelegate* delegate_ = nullptr;
    bool lifted_ = false;
    bool active_ = false;
    ClickMode clickMode_ = ClickMode::Both;
    bool clickable_ = true;
    int value_ = -1;
};
