/*
 * Binds the password panel and, on load, builds an edit box that fills the layer provided by the
 * screen file, with this view as its delegate.
 */
#include "ccb/battle/CCBPopupPasswordInputView.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kBlack{0, 0, 0};
}  // namespace

void CCBPopupPasswordInputView::bind(engine::ScreenBindings& b) {
    b.member("Bg", bg);
    b.member("editboxLayer", editboxLayer);
    b.member("tip", tip);
    b.handler("close", &CCBPopupPasswordInputView::close);
    // The string is the name the screen file asks for, so it can't be changed on this side alone.
    b.handler("upgradeSkill", &CCBPopupPasswordInputView::OK);
}

void CCBPopupPasswordInputView::onLoadCompleted() {
    ViewHelper::addMinBgView(bg, {{0, 0}, bg->getContentSize()}, true);
    const std::string background = GameCommon::getCcbResroucePath("friend", "f_input.png");
    editBox_ = ViewHelper::addEditBoxTo(editboxLayer, editboxLayer->getContentSize(), kFontSize, background.c_str());
    // Without an edit box the panel still opens, and getEditBox returns null.
    if (!editBox_) return;
    // Zero position and zero anchor align the box's corner with the layer's, so the two cover the
    // same area.
    editBox_->setPosition({0, 0});
    editBox_->setAnchorPoint({0, 0});
    editBox_->setDelegate(this);
    editBox_->setPlaceHolder(Language::instance()->getText("BATTLE_INFO_32", ""));
    editBox_->setInputMode(engine::EditBoxInputMode::Any);
    editBox_->setPlaceholderFontColor(kBlack);
    editBox_->setFontColor(kBlack);
}
