/*
 * Sets up the name entry when the layout is loaded and hands the trimmed name to the union list on
 * OK. The creator calls initBy after loading, since it writes to a label that bind supplies, and
 * gives it the list that yes will call. A refused entry leaves the popup open for another try.
 */
#include "ccb/union/CCBPopupInput.h"

#include "app/util/StringUtil.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/UnionViewText.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

void CCBPopupInput::bind(engine::ScreenBindings& b) {
    b.member("decLabel", decLabel);
    b.member("infoLabel", infoLabel);
    b.member("inputLayer", inputLayer);
    b.member("titleLabel", titleLabel);
    b.member("okBtn", okBtn);
    b.handler("yes", &CCBPopupInput::yes);
    b.handler("no", &CCBPopupInput::no);
}

void CCBPopupInput::onLoadCompleted() {
    ViewHelper::initTitleWith(titleLabel, unionui::text("UNION_INFO_145").c_str());
    engine::Ref<engine::EditBox> box =
        ViewHelper::createEditBox(unionui::text("UNION_INFO_150"), 2, inputLayer->getContentSize());
    // If no box was made, textBox_ stays null and yes refuses as for an empty name.
    if (box) {
        box->setAnchorPoint({0, 0});
        box->setPosition(0, 0);
        inputLayer->addChild(box.get());
        textBox_ = box.get();
    }
    infoLabel->setString(unionui::text("UNION_INFO_73"));
    ViewHelper::setControlButtonTitle(okBtn, unionui::text("OK"));
}

void CCBPopupInput::initBy(CCBPopupUnionList* owner, const char* text) {
    // The weak reference lets the list go away while this popup is open; yes then just closes.
    owner_ = engine::Weak<CCBPopupUnionList>(owner);
    decLabel->setString(text ? text : "");
}

void CCBPopupInput::yes(engine::Button*, unsigned) {
    const std::string name = StringUtil::trim(textBox_ ? textBox_->getText() : std::string());
    if (name.empty()) {
        ViewHelper::showZNToastText(unionui::text("UNION_INFO_152"));
        return;
    }
    // The list may remove this popup while handling the name, so a reference is held to the end.
    engine::Ref<CCBPopupInput> keep(this);
    if (owner_) owner_->inputViewTouched(name.c_str());
    removeFromParent();
}

void CCBPopupInput::no(engine::Button*, unsigned) { removeFromParent(); }
