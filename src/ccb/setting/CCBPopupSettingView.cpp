/*
 * Shows the settings popup, whose sliders change the settings and whose close button saves them.
 * The slider work is left to sliders_, which also remembers the mode for showing other players as
 * it was at opening. On closing, that mode is compared with the current one, and the village is
 * entered again if they differ. The quit button puts a question on the village HUD, and its answer
 * comes back through confirmTouched.
 */
#include "ccb/setting/CCBPopupSettingView.h"

#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CCBVillage.h"
#include "loading/GotoVillageScene.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Slider.h"

namespace {

// Returns a string by value, so a caller using c_str() must keep the string alive for as long as
// the pointer is used.
std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

namespace settingclose {

// Saving happens on every close, even without a HUD. The village is reloaded only if the mode
// differs from the one at opening, so moving the slider away and back costs no reload.
void saveAndApply(CCBVillage* hud, int modeAtOpening) {
    SettingMgr::instance()->saveSetting();
    if (!hud || SettingMgr::instance()->mShowOtherPlayer == modeAtOpening) return;
    // A union village has to be entered again through the HUD with the union's id; the general
    // reload takes no such id.
    if (Village::instance()->isUnionVillage()) return hud->gotoUnionVillage(UserData::instance()->status().unionId);
    CCBPopupSettingView::reloadVillage();
}

CCBPopupConfirmView* askQuit(CCBVillage* hud, ConfirmViewDelegate* delegate) {
    const std::string message = text("SETTING_VIEW_10"), yes = text("SETTING_VIEW_11"), no = text("SETTING_VIEW_12"),
                      title = text("SETTING_VIEW_13");
    engine::Ref<CCBPopupConfirmView> dialog =
        CCBPopupConfirmView::createView(message.c_str(), yes.c_str(), no.c_str(), title.c_str(), nullptr, nullptr);
    // Returns null if the dialog could not be made or there is no HUD to hold it. Otherwise the
    // HUD keeps the dialog alive once the local reference ends, and the caller gets a plain
    // pointer.
    if (!dialog || !hud) return nullptr;
    dialog->setDelegate(delegate);
    hud->addChild(dialog.get(), CCBVillage::kShownPopupDialogZ);
    return dialog.get();
}

// The question is a child of the HUD, so it would outlast the popup that is its delegate. The weak
// reference reads as null if the dialog has already gone, which makes a second call harmless.
void dropQuitQuestion(engine::Weak<CCBPopupConfirmView>& question) {
    if (CCBPopupConfirmView* dialog = question.get()) dialog->removeFromParent();
    question.reset();
}

}  // namespace settingclose

engine::Ref<CCBPopupSettingView> CCBPopupSettingView::create(CCBVillage* hud) {
    engine::Ref<CCBPopupSettingView> popup = createView();
    if (popup) popup->initWith(hud);
    return popup;
}

void CCBPopupSettingView::bind(engine::ScreenBindings& b) {
    // The quoted names are what the screen is matched by, so they must change together with it and
    // not merely with the C++ members.
    b.member("titleLabel", titleLabel);
    b.member("controlLayer", controlLayer);
    b.member("musicOnLabel", musicOnLabel);
    b.member("musicOffLabel", musicOffLabel);
    b.member("musicSliderSpr", musicSliderSpr);
    b.member("soundOnLabel", soundOnLabel);
    b.member("soundOffLabel", soundOffLabel);
    b.member("soundSliderSpr", soundSliderSpr);
    b.member("otherNoneLabel", otherNoneLabel);
    b.member("otherShowLabel", otherShowLabel);
    b.member("otherAllLabel", otherAllLabel);
    b.member("otherSliderSpr", otherSliderSpr);
    b.handler("close", &CCBPopupSettingView::close);
    b.handler("quit", &CCBPopupSettingView::quit);
}

void CCBPopupSettingView::initWith(CCBVillage* hud) {
    ViewHelper::initTitleWith(titleLabel, text("SETTING_VIEW_01").c_str());
    hud_ = hud;
    // Must precede any slider change; otherwise close would compare against a mode the player had
    // already altered.
    sliders_.rememberMode();
    initSliders();
    updateChildrenTouchPriority();
}

void CCBPopupSettingView::initSliders() {
    // The widgets are matched by position: the layer, three each for music and sound, then four
    // for other players. Swapping two labels would still compile but drive the wrong one.
    sliders_.initSliders({controlLayer, musicOnLabel, musicOffLabel, musicSliderSpr, soundOnLabel, soundOffLabel,
                          soundSliderSpr, otherNoneLabel, otherShowLabel, otherAllLabel, otherSliderSpr});
}

void CCBPopupSettingView::sliderValueChanged(engine::Object* sender) {
    sliders_.sliderValueChanged(dynamic_cast<engine::Slider*>(sender));
}

void CCBPopupSettingView::close(engine::Object*, unsigned) {
    // Holds the popup until the end of the function, since closing it can release the last other
    // reference while this is still in use.
    engine::Ref<CCBPopupSettingView> self(this);
    settingclose::saveAndApply(hud_, sliders_.getModeAtOpening());
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (hud_) return hud_->closeView(this);
    removeFromParent();
}

void CCBPopupSettingView::quit(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    quitQuestion_ = settingclose::askQuit(hud_, this);
}

void CCBPopupSettingView::onExit() {
    // Runs on every way out of the scene, not just the close button, so the question cannot call
    // back into a popup that has left.
    settingclose::dropQuitQuestion(quitQuestion_);
    CCBBasePopup::onExit();
}

void CCBPopupSettingView::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // Keeps the dialog alive across the logout, which may take down the HUD that holds it before
    // the removal at the end.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Any other answer, or a popup without a HUD, only closes the question.
    if (code == kConfirm && hud_) {
        WorldBossMgr::instance()->clean();
        hud_->handleActionByTag(CCBVillage::TAG_LOGOUT);
    }
    view->removeFromParent();
}

// Clears the world boss state before the scene change, as the logout path does before leaving.
void CCBPopupSettingView::reloadVillage() {
    WorldBossMgr::instance()->clean();
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}
