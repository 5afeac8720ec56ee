/*
 * Shows the given title and text and removes itself on a touch or on the back button. initWithInfo
 * writes into labels that come from bind, so it belongs after loading. Touches are claimed on
 * entering the scene.
 */
#include "ccb/union/CCBPopupInfoView.h"

#include "text/Label.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kTextColour{255, 239, 129};
constexpr engine::Color3B kTextStroke{69, 0, 0};
}  // namespace

void CCBPopupInfoView::bind(engine::ScreenBindings& b) {
    b.member("textView", textView);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupInfoView::onBackPressed);
}

void CCBPopupInfoView::onEnter() {
    CCBBase::onEnter();
    // The shared priority is read and not changed: at 100 this popup claims 95.
    claimTouchesAt(TouchPriorityMgr::instance().getPriority() - kPriorityLift, true);
    scheduleUpdate();
}

void CCBPopupInfoView::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

bool CCBPopupInfoView::onTouchBegan(engine::Touch*) {
    removeFromParent();
    return true;
}

void CCBPopupInfoView::onBackPressed(engine::Button*, unsigned) { removeFromParent(); }

void CCBPopupInfoView::initWithInfo(const char* text, const char* title) {
    // A null title or text is shown as an empty string.
    ViewHelper::initTitleWith(titleLabel, title ? title : "");
    ViewHelper::setLabelProperty(textView, text ? text : "", kTextColour, kTextStroke, kTextSize, 0);
}
