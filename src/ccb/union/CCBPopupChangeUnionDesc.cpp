/*
 * Fills the popup's title, hint and edit box after loading, then turns OK into one call on the
 * owner. The layout names tied in bind give onLoadCompleted the nodes it writes to, so bind has to
 * run first. The text of kHintKey serves three times: as placeholder, as info label and as the
 * toast for an empty entry.
 */
#include "ccb/union/CCBPopupChangeUnionDesc.h"

#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "core/Log.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {
constexpr const char* kHintKey = "UNION_INFO_72";
}

void CCBPopupChangeUnionDesc::bind(engine::ScreenBindings& b) {
    b.member("inputLayer", inputLayer);
    b.member("infoLabel", infoLabel);
    b.member("titleLabel", titleLabel);
    b.handler("yes", &CCBPopupChangeUnionDesc::yes);
    b.handler("no", &CCBPopupChangeUnionDesc::no);
}

void CCBPopupChangeUnionDesc::onLoadCompleted() {
    Language* texts = Language::instance();
    ViewHelper::initTitleWith(titleLabel, texts->getText("UNION_INFO_40", ""));
    engine::Ref<engine::EditBox> box =
        ViewHelper::createEditBox(texts->getText(kHintKey, ""), 2, inputLayer->getContentSize());
    // Without a box textBox_ stays null, and yes treats that like an empty entry.
    if (box) {
        box->setAnchorPoint({0, 0});
        box->setPosition(0, 0);
        inputLayer->addChild(box.get());
        textBox_ = box.get();
    }
    infoLabel->setString(texts->getText(kHintKey, ""));
}

void CCBPopupChangeUnionDesc::yes(engine::Button*, unsigned) {
    const std::string text = StringUtil::trim(textBox_ ? textBox_->getText() : std::string());
    engine::logDebug("CCBPopupChangeUnionDesc::yes text of %zu bytes", text.size());
    if (text.empty()) {
        ViewHelper::showZNToastText(Language::instance()->getText(kHintKey, ""));
        return;
    }
    // The owner's call or removeFromParent may drop the last reference to this popup, so keep
    // holds it until yes returns.
    engine::Ref<CCBPopupChangeUnionDesc> keep(this);
    if (owner_) owner_->changeUnionDesc(text);
    removeFromParent();
}

void CCBPopupChangeUnionDesc::no(engine::Button*, unsigned) { removeFromParent(); }
