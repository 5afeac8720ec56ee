/*
 * Reads a number from an edit box and reports either it or a cancel to the delegate, then closes.
 * onLoadCompleted makes the box and initWith then fills in the texts, in that order, because
 * initWith changes the placeholder of the existing box. Both buttons answer the delegate, so a
 * caller learns how the popup ended.
 */
#include "ccb/union/CCBPopupInputNumber.h"

#include "app/util/StringUtil.h"
#include "ccb/union/UnionViewText.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {
constexpr engine::Color3B kStroke{67, 0, 0};
}

void CCBPopupInputNumber::bind(engine::ScreenBindings& b) {
    b.member("infoLabel", infoLabel);
    b.member("inputLayer", inputLayer);
    b.member("titleLabel", titleLabel);
    b.handler("yes", &CCBPopupInputNumber::yes);
    b.handler("no", &CCBPopupInputNumber::no);
}

void CCBPopupInputNumber::onLoadCompleted() {
    engine::Ref<engine::EditBox> box =
        ViewHelper::createEditBox(unionui::text("UNION_INFO_75"), 2, inputLayer->getContentSize());
    // Without a box the popup still opens, but yes finds no text and refuses each time.
    if (!box) return;
    box->setAnchorPoint({0, 0});
    box->setPosition(0, 0);
    inputLayer->addChild(box.get());
    textBox_ = box.get();
}

void CCBPopupInputNumber::initWith(const char* message, const char* title, const char* placeholder) {
    ViewHelper::setLabelProperty(titleLabel, title ? title : "", unionui::kTitleColour, kStroke, 30,
                                 unionui::kStrokeWidth);
    ViewHelper::setLabelProperty(infoLabel, message ? message : "", unionui::kTitleColour, kStroke, 22,
                                 unionui::kStrokeWidth);
    // This replaces the placeholder set on loading; a null one clears it.
    if (textBox_) textBox_->setPlaceHolder(placeholder ? placeholder : "");
}

void CCBPopupInputNumber::yes(engine::Button*, unsigned) {
    const std::string text = StringUtil::trim(textBox_ ? textBox_->getText() : std::string());
    // Only blanks count as empty too, since the text is trimmed first.
    if (text.empty()) {
        ViewHelper::showZNToastText(unionui::text("UNION_INFO_24"));
        return;
    }
    // The delegate may close the popup from inside its call, so it is kept until the method ends.
    engine::Ref<CCBPopupInputNumber> keep(this);
    if (delegate_)
        delegate_->inputNumberViewTouched(InputNumberDelegate::kConfirmed, StringUtil::intValue(text.c_str(), 0));
    removeFromParent();
}

void CCBPopupInputNumber::no(engine::Button*, unsigned) {
    engine::Ref<CCBPopupInputNumber> keep(this);
    // Cancel reports -1 with kCancelled; the code, not the number, tells the two outcomes apart.
    if (delegate_) delegate_->inputNumberViewTouched(InputNumberDelegate::kCancelled, -1);
    removeFromParent();
}
