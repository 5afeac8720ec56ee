/*
 * Takes the name typed into an edit box that is built once the layout is loaded, and turns it into
 * two network requests. onLoadCompleted has to run before setTextByGuide, which locks a preset
 * name into that box. Both buttons end by removing the popup, except that yes leaves it open when
 * trimming leaves nothing to send.
 */
#include "ccb/friend/CCBPopupFriendAdd.h"

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "ccb/friend/FriendRelation.h"
#include "net/Network.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

constexpr engine::Color3B kTypedColor{43, 45, 66};

constexpr const char* kPlaceholderKey = "SOCEITY_VIEW_04";
constexpr const char* kTitleKey = "SECEITY_VIEW_FUNCTION_5";
constexpr const char* kOkKey = "OK";
constexpr const char* kGuideNameKey = "CHAPTER_INFO_1";
constexpr int kInputTextSize = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

void CCBPopupFriendAdd::bind(engine::ScreenBindings& b) {
    b.member("inputLayer", inputLayer);
    b.member("noButton", noButton);
    b.member("yesButton", yesButton);
    b.member("titleLabel", titleLabel);
    b.member("infoLabel", infoLabel);
    b.handler("yes", &CCBPopupFriendAdd::yes);
    b.handler("no", &CCBPopupFriendAdd::no);
}

void CCBPopupFriendAdd::onLoadCompleted() {
    // If no box can be made, editBox_ stays null: the guide's text is skipped and yes sees an
    // empty name. The local reference ends with this block, so from then on it is inputLayer that
    // keeps the box alive.
    if (engine::Ref<engine::EditBox> box =
            ViewHelper::createEditBox(text(kPlaceholderKey), kInputTextSize, inputLayer->getContentSize())) {
        inputLayer->addChild(box.get());
        box->setFontColor(kTypedColor);
        editBox_ = box.get();
    }
    ViewHelper::initTitleWith(titleLabel, text(kTitleKey).c_str());
    ViewHelper::setControlButtonTitle(yesButton, text(kOkKey));
    infoLabel->setString(text(kPlaceholderKey));
}

void CCBPopupFriendAdd::setTextByGuide() {
    if (editBox_) {
        editBox_->setText(text(kGuideNameKey));
        editBox_->setEnabled(false);
    }
    noButton->setEnabled(false);
}

void CCBPopupFriendAdd::yes(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const std::string name = StringUtil::trim(editBox_ ? editBox_->getText() : std::string());
    if (name.empty()) return;
    Network::instance()->addFriendByName(name);
    // Asked for after the add request, so that the list can already reflect it.
    Network::instance()->loadSoceityList(relation::kFriends, 0, false);
    removeFromParent();
    ViewHelper::startLoading();
}

void CCBPopupFriendAdd::no(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    removeFromParent();
}
