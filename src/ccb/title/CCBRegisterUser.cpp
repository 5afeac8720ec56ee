/*
 * Runs the screen where a new player picks a gender and a name and registers. Loading attaches the
 * button handlers, creates the edit box inside its placeholder, suggests a name and starts the
 * fading hints. A choice of gender goes through chooseGender, which swaps the pictures, may
 * suggest another name and ends the hints. gender_ and the text of the edit box are what
 * bt_reg_begin_press finally sends.
 */
#include "ccb/title/CCBRegisterUser.h"

#include "action/Actions.h"
#include "app/text/Language.h"
#include "entry/UserNameDataMgr.h"
#include "net/Network.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

// Sets the opacity first, so that sprites started together fade in step from the same value.
void runForever(engine::Sprite* sprite, engine::Ref<engine::FiniteTimeAction> first,
                engine::Ref<engine::FiniteTimeAction> second) {
    sprite->setOpacity(CCBRegisterUser::kStartOpacity);
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create({std::move(first), std::move(second)})));
}

// Never fades out fully: it swings between kPulseLow and 255, whereas blink goes right down to
// invisible.
void pulse(engine::Sprite* sprite) {
    runForever(sprite, engine::FadeTo::create(CCBRegisterUser::kFadeSeconds, CCBRegisterUser::kPulseLow),
               engine::FadeTo::create(CCBRegisterUser::kFadeSeconds, 255));
}

void blink(engine::Sprite* sprite) {
    runForever(sprite, engine::FadeOut::create(CCBRegisterUser::kFadeSeconds),
               engine::FadeIn::create(CCBRegisterUser::kFadeSeconds));
}

// The endless action must stop first, or it would go on changing the opacity. Stopping can catch a
// sprite half faded, hence the reset to 255 for those that stay visible.
void stopAndShow(engine::Sprite* sprite, bool visible) {
    sprite->stopAllActions();
    sprite->setVisible(visible);
    if (visible) sprite->setOpacity(255);
}

}  // namespace

void CCBRegisterUser::bind(engine::ScreenBindings& b) {
    b.member("bt_full_screen", bt_full_screen);
    b.member("bt_man", bt_man);
    b.member("bt_woman", bt_woman);
    b.member("bt_reg_begin", bt_reg_begin);
    b.member("lb_man", lb_man);
    b.member("lb_woman", lb_woman);
    b.member("name_edit_box", name_edit_box);
    b.member("popup_bg", popup_bg);
    b.member("popup_text", popup_text);
    b.member("bt_random_name", bt_random_name);
    b.member("fade2", fade2);
    b.member("fade4", fade4);
    b.member("fadeSex1", fadeSex1);
    b.member("fadeSex2", fadeSex2);
    b.member("maleLabel", maleLabel);
}

void CCBRegisterUser::onLoadCompleted() {
    Language* texts = Language::instance();
    popup_text->setString(texts->getText("REGISTER_USER_VIEW_02", nullptr));
    maleLabel->setString(texts->getText("REGISTER_USER_VIEW_04", nullptr));
    // The handlers are attached here and not in bind, because they need the buttons that bind has
    // filled in.
    attachHandler(bt_full_screen, &CCBRegisterUser::fullScreenPress);
    attachHandler(bt_man, &CCBRegisterUser::bt_man_press);
    attachHandler(bt_woman, &CCBRegisterUser::bt_woman_press);
    attachHandler(bt_random_name, &CCBRegisterUser::bt_random_name_press);
    attachHandler(bt_reg_begin, &CCBRegisterUser::bt_reg_begin_press);
    nameEditBox_ = ViewHelper::createEditBox("", kEditBoxTextSize, name_edit_box->getContentSize());
    if (nameEditBox_) {
        nameEditBox_->setName(kNameBoxName);
        nameEditBox_->setFontColor(kNameColor);
        nameEditBox_->setAnchorPoint(engine::Point(0, 0));
        name_edit_box->addChild(nameEditBox_);
    }
    readTexture();
    // The names must be loaded before the first one is drawn. That first suggestion is a male one,
    // made before any choice of gender.
    UserNameDataMgr::instance().loadFromFile();
    showName(UserNameDataMgr::instance().randomName(true));
    startFadeAni();
}

// The handler holds the view weakly, so a touch that arrives after the view is gone does nothing,
// and the button does not keep its own view alive.
void CCBRegisterUser::attachHandler(engine::Button* button,
                                    void (CCBRegisterUser::*handler)(engine::Object*, unsigned)) {
    engine::Weak<CCBRegisterUser> self(this);
    button->addHandler(engine::ControlEvent::TouchUpInside, [self, handler](engine::Object* sender, unsigned event) {
        if (CCBRegisterUser* view = self.get()) (view->*handler)(sender, event);
    });
}

bool CCBRegisterUser::readTexture() {
    unselectedTexture_ = ViewHelper::createTextureWithFile(kUnselectedPicture);
    if (!unselectedTexture_) return false;
    selectedTexture_ = ViewHelper::createTextureWithFile(kSelectedPicture);
    return selectedTexture_ != nullptr;
}

void CCBRegisterUser::showName(const std::string& name) {
    if (nameEditBox_) nameEditBox_->setText(name);
}

void CCBRegisterUser::bt_man_press(engine::Object*, unsigned) { chooseGender(GENDER_MALE); }
void CCBRegisterUser::bt_woman_press(engine::Object*, unsigned) { chooseGender(GENDER_FEMALE); }

void CCBRegisterUser::chooseGender(int gender) {
    const bool male = gender == GENDER_MALE;
    engine::Texture* chosen = selectedTexture_.get();
    engine::Texture* other = unselectedTexture_.get();
    // Both textures are needed for a swap; if either failed to load, the two sprites keep the
    // pictures they have.
    if (chosen && other) {
        lb_man->setTexture(male ? chosen : other);
        lb_woman->setTexture(male ? other : chosen);
    }
    bt_man->setHighlighted(male);
    bt_woman->setHighlighted(!male);
    // A new name is drawn only when the gender really changes, and it replaces whatever is in the
    // box, typed text included. Pressing the same gender again keeps the name.
    if (gender_ != gender) {
        gender_ = gender;
        showName(UserNameDataMgr::instance().randomName(male));
    }
    stopFadeAni();
}

void CCBRegisterUser::bt_random_name_press(engine::Object*, unsigned) {
    showName(UserNameDataMgr::instance().randomName(gender_ == GENDER_MALE));
}

void CCBRegisterUser::fullScreenPress(engine::Object*, unsigned) {
    hiddenPopupTips();
    if (bt_full_screen) bt_full_screen->removeFromParent();
    // Cleared because the removed button may be destroyed; a further call then just hides the hint
    // again.
    bt_full_screen = nullptr;
}

void CCBRegisterUser::hiddenPopupTips() {
    popup_bg->setVisible(false);
    popup_text->setVisible(false);
}

void CCBRegisterUser::startFadeAni() {
    pulse(fade2);
    pulse(fade4);
    blink(lb_man);
    blink(lb_woman);
    blink(fadeSex1);
    blink(fadeSex2);
}

// The two pulsing sprites disappear, while the four blinking ones stay at full opacity. It runs on
// each choice of gender, and repeating it changes nothing.
void CCBRegisterUser::stopFadeAni() {
    stopAndShow(fade2, false);
    stopAndShow(fade4, false);
    stopAndShow(lb_man, true);
    stopAndShow(lb_woman, true);
    stopAndShow(fadeSex1, true);
    stopAndShow(fadeSex2, true);
}

void CCBRegisterUser::bt_reg_begin_press(engine::Object*, unsigned) {
    const std::string name = nameEditBox_ ? nameEditBox_->getText() : std::string();
    // Checked before startLoading, so without a gender the player gets just the toast and no
    // request is sent.
    if (gender_ == GENDER_NONE) {
        ViewHelper::showToastText("請選擇角色");
        return;
    }
    ViewHelper::startLoading();
    // The guide event goes out ahead of the registration request, as its name demands.
    GuideMgr::instance().sendAnalyticsGuideEventBeforeRegister(kGuideEvent, kGuideStep);
    Network::instance()->registerUser(name, gender_);
}
