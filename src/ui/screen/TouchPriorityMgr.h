#pragma once

namespace engine {
class Node;
}

// The touch priority the next popup takes. Lower values receive touches first, so each popup opened on top of
// another takes one less (-1, -2, ...) and gives the step back when it closes.
//
// It is a counter, not a stack: two popups opened in turn take -1 and -2 and leave -3; closing the first moves it to
// -2, so the next popup shares -2 with the second and, registered later, comes before it. Main thread only.
class TouchPriorityMgr {
public:
    static constexpr int kFirstPopupPriority = -1;

    static TouchPriorityMgr& instance();

    virtual ~TouchPriorityMgr() = default;
    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }

    // Gives every layer below the node the priority, scroll views one less (so they see a drag before the buttons
    // they hold), and one-by-one touches; nodes that are not layers are only descended into.
    static void setChildrenTouchPriority(engine::Node* node, int priority);

private:
    TouchPriorityMgr() = default;
    int priority_ = kFirstPopupPriority;
};
