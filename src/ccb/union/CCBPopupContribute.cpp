/*
 * Builds two edit boxes inside the layout's input sprites and, on OK, passes both entries as
 * numbers to the delegate in a single call. The boxes exist after onLoadCompleted, which needs the
 * holders that bind has tied. OK with something entered and Cancel both end in removeFromParent,
 * but Cancel tells the delegate nothing.
 */
#include "ccb/union/CCBPopupContribute.h"

#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

// The holder owns the box through addChild; the returned plain pointer is good as long as the box
// stays in it. Null means that no box could be made.
engine::EditBox* addBox(engine::Node* holder, const char* placeholder) {
    engine::Ref<engine::EditBox> box = ViewHelper::createEditBox(placeholder, 2, holder->getContentSize());
    if (!box) return nullptr;
    box->setAnchorPoint({0, 0});
    box->setPosition(0, 0);
    holder->addChild(box.get());
    return box.get();
}

// A missing box reads as an empty entry, so yes needs no null check of its own.
std::string trimmed(const engine::EditBox* box) { return box ? StringUtil::trim(box->getText()) : std::string(); }

}  // namespace

void CCBPopupContribute::bind(engine::ScreenBindings& b) {
    b.member("inputLayer1", inputLayer1);
    b.member("inputLayer2", inputLayer2);
    b.member("titleLabel", titleLabel);
    b.member("decLabel", decLabel);
    b.handler("yes", &CCBPopupContribute::yes);
    b.handler("no", &CCBPopupContribute::no);
}

void CCBPopupContribute::onLoadCompleted() {
    Language* texts = Language::instance();
    coinBox_ = addBox(inputLayer1, texts->getText("INPUT_INOF_2", ""));
    gemBox_ = addBox(inputLayer2, texts->getText("INPUT_INOF_2", ""));
    ViewHelper::initTitleWith(titleLabel, texts->getText("UNION_INFO_12", ""));
    ViewHelper::setLabelProperty(decLabel, texts->getText("UNION_INFO_154", ""), engine::colors::white,
                                 engine::colors::black, 24, 2);
}

void CCBPopupContribute::yes(engine::Button*, unsigned) {
    const std::string coin = trimmed(coinBox_);
    const std::string gem = trimmed(gemBox_);
    // One filled box is enough: coin "50" with an empty gem box goes on to the delegate.
    if (coin.empty() && gem.empty()) {
        ViewHelper::showFadeToastText(Language::instance()->getText("UNION_INFO_75", ""));
        return;
    }
    // Keeps the popup alive if the delegate closes it during the call.
    engine::Ref<CCBPopupContribute> keep(this);
    if (delegate_)
        delegate_->contributeTouched(StringUtil::intValue(coin.c_str(), -1), StringUtil::intValue(gem.c_str(), -1));
    removeFromParent();
}

void CCBPopupContribute::no(engine::Button*, unsigned) { removeFromParent(); }
