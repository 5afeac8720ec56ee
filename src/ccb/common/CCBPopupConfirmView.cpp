#include "ccb/common/CCBPopupConfirmView.h"

void CCBPopupConfirmView::onEnter() {
    CCBBase::onEnter();
    claimTouchesAt(kTouchPriority, true);
}

void CCBPopupConfirmView::onExit() { CCBBase::onExit(); }
