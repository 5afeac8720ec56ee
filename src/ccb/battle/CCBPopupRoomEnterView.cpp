/*
 * Binds the panel and, on load, builds the edit box inside the button's node, with this view as
 * its delegate.
 */
#include "ccb/battle/CCBPopupRoomEnterView.h"

#include "app/common/GameCommon.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

void CCBPopupRoomEnterView::bind(engine::ScreenBindings& b) {
    b.member("Bg", bg);
    b.member("btn", btn);
    b.handler("close", &CCBPopupRoomEnterView::close);
}

void CCBPopupRoomEnterView::onLoadCompleted() {
    // The panel covers the view's own size, not the background node's.
    ViewHelper::addMinBgView(bg, {{0, 0}, getContentSize()}, true);
    const std::string background = GameCommon::getCcbResroucePath("dialog", "mission_button3.png");
    const engine::Size size = btn->getContentSize();
    // A button 400 wide gets a field 280 wide at full height, with the free strip on the right.
    // The button has to be wider than the margin for a usable field.
    editBox_ = ViewHelper::addEditBoxTo(btn, {size.width - kButtonMargin, size.height}, kFontSize, background.c_str());
    if (!editBox_) return;
    editBox_->setPosition({0, 0});
    editBox_->setAnchorPoint({0, 0});
    editBox_->setDelegate(this);
    editBox_->setPlaceHolder("");
    editBox_->setInputMode(engine::EditBoxInputMode::Any);
}
