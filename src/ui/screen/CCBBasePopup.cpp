/*
 * Carries a modal popup from its entry on stage to its removal. Entering takes a step of the
 * shared touch priority counter and claims touches at it; the enter and exit animations are
 * sequences whose last step calls back into the popup, and the default end of the exit removes it
 * from its parent. Both the start of the exit animation and leaving the stage test the same flag
 * before giving the step back, so whichever comes first does it and the other leaves the counter
 * alone.
 */
#include "ui/screen/CCBBasePopup.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "core/Log.h"
#include "scene/Director.h"
#include "ui/screen/TouchPriorityMgr.h"

void CCBBasePopup::onEnter() {
    CCBBase::onEnter();
    // With the counter at -1 the popup claims -1 and leaves -2 for the next one; giving the step
    // back later adds one again.
    TouchPriorityMgr& counter = TouchPriorityMgr::instance();
    const int priority = counter.getPriority();
    claimTouchesAt(priority, true);
    scheduleUpdate();
    counter.setPriority(priority - 1);
    // Children present by now got the priority from claimTouchesAt above; from here on addChild
    // passes it on to later ones.
    childrenPriority_ = true;
    priorityHeld_ = true;
    engine::logDebug("onEnter TouchPriority = %d tag = %d", counter.getPriority(), getTag());
}

void CCBBasePopup::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
    if (priorityHeld_) resumeStaticTouchPriority();
    engine::logDebug("onExit TouchPriority = %d  tag = %d", TouchPriorityMgr::instance().getPriority(), getTag());
}

void CCBBasePopup::claimTouchesAt(int priority, bool alsoChildren) {
    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(priority);
    if (alsoChildren) TouchPriorityMgr::setChildrenTouchPriority(this, priority);
}

void CCBBasePopup::update(float) {}

void CCBBasePopup::addChild(engine::Node* child, int zOrder, int tag) {
    CCBBase::addChild(child, zOrder, tag);
    // The walk covers the whole subtree, not just the new child, so a priority set separately on a
    // layer inside the popup is overwritten here.
    if (childrenPriority_) updateChildrenTouchPriority();
}

void CCBBasePopup::updateChildrenTouchPriority() {
    TouchPriorityMgr::setChildrenTouchPriority(this, getTouchPriority());
}

void CCBBasePopup::resumeStaticTouchPriority() {
    TouchPriorityMgr& counter = TouchPriorityMgr::instance();
    // Adds one to whatever the counter holds now, without testing priorityHeld_ itself: a caller
    // has to check the flag first, or the counter rises by a step nobody held.
    counter.setPriority(counter.getPriority() + 1);
    priorityHeld_ = false;
}

bool CCBBasePopup::onTouchBegan(engine::Touch*) {
    engine::logDebug("CCBBasePopup %s -> swallowed touch began TouchPriority = %d", getName().c_str(),
                     getTouchPriority());
    return true;
}

bool CCBBasePopup::checkClickDragLayer(const engine::Point&) const { return false; }

void CCBBasePopup::doEnterAction(engine::FiniteTimeAction* action) {
    engine::Ref<engine::FiniteTimeAction> enter = action;
    if (!enter) {
        const engine::Point home = getPosition();
        // The resting position is read before the popup is moved, as it is the target of the
        // slide. The width is cut to whole points: 320.5 starts the popup at x = -320.
        setPosition(-static_cast<float>(static_cast<int>(getContentSize().width)), home.y);
        enter = engine::Ref<engine::FiniteTimeAction>(engine::MoveTo::create(kSlideSeconds, home));
    }
    runAction(engine::Sequence::create({enter, engine::CallFunc::createWithSender(&CCBBasePopup::endEnter)}));
}

void CCBBasePopup::doExitAction(engine::FiniteTimeAction* action) {
    // Given back before the animation runs, so a popup opened while this one is still leaving
    // already counts from the raised value.
    if (priorityHeld_) resumeStaticTouchPriority();
    engine::Ref<engine::FiniteTimeAction> exit = action;
    if (!exit) {
        const float right = engine::Director::instance().getWinSize().width;
        exit = engine::Ref<engine::FiniteTimeAction>(
            engine::MoveTo::create(kSlideSeconds, engine::Point(right, getPositionY())));
    }
    runAction(engine::Sequence::create({exit, engine::CallFunc::createWithSender(&CCBBasePopup::endExit)}));
}

void CCBBasePopup::doScaleActionOnEnter() {
    setScale(kClosedScale);
    doEnterAction(engine::ScaleTo::create(kScaleSeconds, 1.0f));
}

void CCBBasePopup::doScaleActionOnExit() { doExitAction(engine::ScaleTo::create(kScaleSeconds, kClosedScale)); }

void CCBBasePopup::endEnter(engine::Node* node) {
    if (auto* popup = dynamic_cast<CCBBasePopup*>(node)) popup->doEnterActionEnd(node);
}

void CCBBasePopup::endExit(engine::Node* node) {
    if (auto* popup = dynamic_cast<CCBBasePopup*>(node)) popup->doExitActionEnd(node);
}

void CCBBasePopup::doEnterActionEnd(engine::Node*) { engine::logDebug("doEnterActionEnd"); }

void CCBBasePopup::doExitActionEnd(engine::Node*) {
    // An override that does not call this version has to remove the popup itself.
    removeFromParent();
    engine::logDebug("doExitActionEnd");
}
