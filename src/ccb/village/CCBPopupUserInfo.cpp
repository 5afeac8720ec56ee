/*
 * Fills the player's panel from UserData and ties its sliders and buttons to the settings, logout
 * and registration code. Creation only binds the nodes and titles one button; initWithParent must
 * follow, since it stores the HUD and fills in the rest. Slider changes are saved and applied in
 * onBackPressed, using the mode remembered at opening. The quit question is held weakly, answered
 * through confirmTouched and dropped when the popup leaves the scene.
 */
#include "ccb/village/CCBPopupUserInfo.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/login/CCBPopupRegisterView.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/setting/CCBPopupSettingView.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "entry/ChannelLoginMgr.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCaptionColor{255, 239, 129};
constexpr float kStrokeWidth = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Gives the panel's labels the same black outline, so callers choose only text, color and size.
void setValueLabel(engine::Label* label, const std::string& shown, const engine::Color3B& color, float size) {
    ViewHelper::setLabelProperty(label, shown.c_str(), color, engine::colors::black, size, kStrokeWidth);
}

}  // namespace

// Each string is the name by which the screen file refers to a node or handler, so renaming a
// member here must leave its string alone unless the screen file changes too. The pointers are
// null until the screen has loaded.
void CCBPopupUserInfo::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("closeButton", closeButton);
    b.member("registBtn", registBtn);
    b.member("quitBtn", quitBtn);
    b.member("nameLabel", nameLabel);
    b.member("playerIcon", playerIcon);
    b.member("teamLevel1", teamLevel1);
    b.member("teamLevel2", teamLevel2);
    b.member("teamExpLabel1", teamExpLabel1);
    b.member("teamExpLabel2", teamExpLabel2);
    b.member("maxLevel1", maxLevel1);
    b.member("maxLevel2", maxLevel2);
    b.member("teamPower1", teamPower1);
    b.member("teamPower2", teamPower2);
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
    b.member("quitSpr", quitSpr);
    b.member("fbLayer", fbLayer);
    b.member("fbidLabel", fbidLabel);
    b.member("ppLayer", ppLayer);
    b.handler("onBackPressed", &CCBPopupUserInfo::onBackPressed);
    b.handler("action", &CCBPopupUserInfo::action);
    b.handler("quit", &CCBPopupUserInfo::quit);
    b.handler("registInGame", &CCBPopupUserInfo::registInGame);
    b.handler("ppUserCenter", &CCBPopupUserInfo::ppUserCenter);
}

void CCBPopupUserInfo::onLoadCompleted() { ViewHelper::setControlButtonTitle(registBtn, text("USER_INTO_VIEW_7")); }

// Call this once the screen has loaded, because every step below uses bound nodes.
void CCBPopupUserInfo::initWithParent(CCBVillage* hud) {
    hud_ = hud;
    initPlayerInfo();
    // The mode is remembered before the sliders are set up and can be moved, so that closing can
    // hand saveAndApply the value from the opening.
    sliders_.rememberMode();
    initFacebookLayer();
    initPPLayer();
    initSliders();
    updateChildrenTouchPriority();
    const ServerMgr& servers = ServerMgr::instance();
    // The button shows only while anonymous play is allowed and no account is registered yet;
    // either condition failing hides it.
    registBtn->setVisible(servers.getCanAnonymous() && !servers.getHasRegist());
}

// Writes one row of the panel: the caption is looked up by its language key, while the value
// arrives already formatted.
void CCBPopupUserInfo::setPair(engine::Label* caption, const char* key, engine::Label* value,
                               const std::string& shown) {
    setValueLabel(caption, text(key), kCaptionColor, kValueSize);
    setValueLabel(value, shown, engine::colors::white, kValueSize);
}

// refreshView calls this again on an open popup, so everything here overwrites what is shown and
// must stay repeatable.
void CCBPopupUserInfo::initPlayerInfo() {
    UserData* user = UserData::instance();
    const UserData::Status& status = user->status();
    setValueLabel(nameLabel, user->getName(), engine::colors::white, kNameSize);
    ViewHelper::setControlButtonTitle(button, text("USER_INTO_VIEW_1"), engine::colors::white, engine::colors::black,
                                      kButtonSize, kStrokeWidth);
    ViewHelper::setNormalButtonTitle(quitBtn, text("SETTING_VIEW_09"));
    setPair(teamLevel1, "USER_INTO_VIEW_2", teamLevel2, TextFormat::format("%d", {status.level}));
    // The casts make both arguments match %lld whatever integer type the status uses; 1200 of 5000
    // exp reads "1200/5000".
    setPair(teamExpLabel1, "USER_INTO_VIEW_3", teamExpLabel2,
            TextFormat::format(
                "%lld/%lld", {static_cast<long long>(status.teamExp), static_cast<long long>(status.nextLevelReqExp)}));
    setPair(maxLevel1, "USER_INTO_VIEW_4", maxLevel2, TextFormat::format("%d", {status.maxCharacterLevel}));
    setPair(teamPower1, "USER_INTO_VIEW_6", teamPower2, TextFormat::format("%d", {user->getTeamCombatPower()}));
    // The icon depends on both the leader's id and the player's gender, and is looked up anew on
    // each refresh.
    ViewHelper::setSpriteTextureUsingRandomReader(
        playerIcon, CharacterInfoDataMgr::instance().getCharacterIcon1(status.teamLeaderId, user->getGender()));
}

void CCBPopupUserInfo::initSliders() {
    // The nodes are passed by position. Several neighbors are labels of the same type, so swapping
    // an on and an off label would still compile but show the wrong one.
    sliders_.initSliders({controlLayer, musicOnLabel, musicOffLabel, musicSliderSpr, soundOnLabel, soundOffLabel,
                          soundSliderSpr, otherNoneLabel, otherShowLabel, otherAllLabel, otherSliderSpr});
}

void CCBPopupUserInfo::initFacebookLayer() {
    const std::string& name = UserData::instance()->getFacebookAccount();
    // With no Facebook account name the layers stay as the screen file set them; otherwise the
    // account layer takes the place of quitSpr.
    if (name.empty()) return;
    quitSpr->setVisible(false);
    fbLayer->setVisible(true);
    fbidLabel->setString(name);
}

void CCBPopupUserInfo::onBackPressed(engine::Object*, unsigned) {
    // Closing can release the last outside reference to the popup, so this one keeps it alive
    // until the handler returns.
    engine::Ref<CCBPopupUserInfo> self(this);
    // Saving comes before closing, while the popup is still attached. It happens only on this
    // path: onExit saves nothing, so a popup removed in another way does not store its slider
    // changes here.
    settingclose::saveAndApply(hud_, sliders_.getModeAtOpening());
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (auto* hud = dynamic_cast<CloseViewDelegate*>(getParent())) return hud->closeView(this);
    removeFromParent();
}

void CCBPopupUserInfo::action(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    engine::Ref<CCBPopupChangeLeader> leader = CCBPopupChangeLeader::createView();
    if (leader) addChild(leader.get());
}

void CCBPopupUserInfo::quit(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The popup passes itself along to receive the answer in confirmTouched, and keeps the
    // returned question so that onExit can drop it.
    quitQuestion_ = settingclose::askQuit(hud_, this);
}

// The question is dropped before the base class runs its exit, so it does not outlast the popup
// that would answer for it.
void CCBPopupUserInfo::onExit() {
    settingclose::dropQuitQuestion(quitQuestion_);
    CCBBasePopup::onExit();
}

void CCBPopupUserInfo::registInGame(engine::Object*, unsigned) {
    engine::logDebug("regist account in game");
    engine::Ref<CCBPopupRegisterView> form = CCBPopupRegisterView::createView();
    if (!form) return;
    // The form is marked as an in-game registration before it is added, so it already has the flag
    // when it enters the scene.
    form->setRegistInGame(true);
    ViewHelper::addBackground(form.get());
    addChild(form.get());
}

void CCBPopupUserInfo::ppUserCenter(engine::Object*, unsigned) { ChannelLoginMgr::showUserCenter(); }

void CCBPopupUserInfo::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // Holds the dialog through its own removal at the end of this method.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Logout is queued as an action rather than carried out here. No tag is checked, so kConfirm
    // from any dialog reporting to this popup queues it; every other code just closes the dialog.
    if (code == kConfirm) ActionManager::instance()->addAction(ACTION_LOGOUT);
    view->removeFromParent();
}
