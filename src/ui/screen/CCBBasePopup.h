#pragma once

#include "ui/screen/CCBBase.h"

namespace engine {
class FiniteTimeAction;
}

// The base of modal popups. On stage it takes the next step of the shared popup priority (TouchPriorityMgr), gives
// it to everything below it (scroll views one less, also to children added later) and claims every touch that
// reaches it, so nothing behind it is touched. It gives the step back exactly once: when its exit animation starts,
// or when it leaves the stage without one. The name set with setName() only appears in log lines.
class CCBBasePopup : public CCBBase {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kClosedScale = 0.01f;

    // Runs the action (null: slide in from the left) and then doEnterActionEnd. Queued until the popup is on stage.
    void doEnterAction(engine::FiniteTimeAction* action);
    // Gives the step back, runs the action (null: slide out to the right) and then doExitActionEnd, which removes
    // the popup.
    void doExitAction(engine::FiniteTimeAction* action);
    void doScaleActionOnEnter();
    void doScaleActionOnExit();
    virtual void doEnterActionEnd(engine::Node* node);
    virtual void doExitActionEnd(engine::Node* node);

    void resumeStaticTouchPriority();
    // Applies the popup's own priority again to all it holds; for content built in code.
    void updateChildrenTouchPriority();
    bool checkClickDragLayer(const engine::Point& point) const;
    bool holdsPriorityStep() const { return priorityHeld_; }

    void addChild(engine::Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    // For popups that sit at a fixed priority instead of taking a step of the counter: one-by-one touches at the
    // priority, given to all descendants as well when asked.
    void claimTouchesAt(int priority, bool alsoChildren);

private:
    // The ends of the animations reach the popup through the node that runs them, so that a pending end does not
    // keep the popup alive on its own.
    static void endEnter(engine::Node* node);
    static void endExit(engine::Node* node);

    bool childrenPriority_ = false;
    bool priorityHeld_ = false;
};
