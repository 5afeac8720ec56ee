#include "ccb/login/CCBLoginView.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/profile/UserProfile.h"
#include "ccb/login/CCBPopupPasswordChangeView.h"
#include "ccb/login/CCBPopupRegisterView.h"
#include "net/update/ServerMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBLoginView::bind(engine::ScreenBindings& b) {
    b.member("accInput_bg", accInput_bg);
    b.member("accLabel", accLabel);
    b.member("pswInput_bg", pswInput_bg);
    b.member("pswLabel", pswLabel);
    b.member("changeBtn", changeBtn);
    b.member("loginBtn", loginBtn);
    b.member("registerBtn", registerBtn);
    b.member("changeLabel", changeLabel);
    b.member("loginLabel", loginLabel);
    b.member("registLabel", registLabel);
    b.handler("onBackPressed", &CCBLoginView::onBackPressed);
    b.handler("onClickLoginGame", &CCBLoginView::onClickLoginGame);
    b.handler("onClickRegister", &CCBLoginView::onClickRegister);
    b.handler("onClickChangePassword", &CCBLoginView::onClickChangePassword);
}

void CCBLoginView::onLoadCompleted() {
    const engine::Color3B white{255, 255, 255};
    styleButton(loginBtn, "LOGIN_VIEW_04", ViewHelper::kTitleColor, ViewHelper::kTitleStroke);
    styleButton(registerBtn, "LOGIN_VIEW_03", ViewHelper::kTitleColor, ViewHelper::kTitleStroke);
    styleButton(changeBtn, "LOGIN_VIEW_13", white, kChangeTitleStroke);
    styleCaption(loginLabel, "LOGIN_VIEW_04", "登陆", ViewHelper::kTitleColor);
    styleCaption(registLabel, "LOGIN_VIEW_03", "注册", ViewHelper::kTitleColor);
    styleCaption(changeLabel, "LOGIN_VIEW_13", "修改密码", white);
    styleCaption(accLabel, "LOGIN_VIEW_01", "请输入账号。。。", accLabel->getColor());
    styleCaption(pswLabel, "LOGIN_VIEW_02", "请输入密码。。。", pswLabel->getColor());
    engine::Sprite* picture = pswInput_bg;
    engine::Ref<engine::Node> keep(picture);
    makeField(FIELD_ACCOUNT, accInput_bg, accLabel);
    makeField(FIELD_PASSWORD, pswInput_bg, pswLabel);
    giveAccountBackground(picture);
    fillRemembered();
}

void CCBLoginView::fillRemembered() {
    const UserProfile& profile = *UserProfile::instance();
    const std::string account = profile.valueForKey(ServerMgr::kUserNameKey);
    if (account.empty()) return;
    const std::string password = profile.protectedValueForKey(ServerMgr::kPasswordKey, UserProfile::LegacyForm::Plain);
    if (engine::EditBox* box = boxOf(FIELD_ACCOUNT)) box->setText(account);
    if (engine::EditBox* box = boxOf(FIELD_PASSWORD)) box->setText(password);
    accLabel->setVisible(false);
    pswLabel->setVisible(false);
}

void CCBLoginView::login() {
    sendGet(query(accountUrls_.loginurl(), {{"account", textOf(FIELD_ACCOUNT)},
                                            {"pwd", base64(textOf(FIELD_PASSWORD))},
                                            {"logintype", kLoginTypeAccount}}));
}

void CCBLoginView::onClickLoginGame(engine::Button*, unsigned) { login(); }

void CCBLoginView::onAccountSuccess(const pb::PbThirdPartyData& reply) {
    ServerMgr& servers = ServerMgr::instance();
    servers.setToken(reply.token());
    servers.setThirdParty(kLoginTypeToken);
    rememberAccount(textOf(FIELD_ACCOUNT), textOf(FIELD_PASSWORD));
    auto action = std::make_unique<Action>(ACTION_TITLE_FLOW);
    action->iParam1 = TITLE_FLOW_REQUEST_LOGIN;
    ActionManager::instance()->addAction(std::move(action));
    releaseListener();
    removeFromParent();
}

void CCBLoginView::onClickRegister(engine::Button*, unsigned) {
    engine::Ref<CCBPopupRegisterView> popup = CCBPopupRegisterView::createView();
    if (!popup || !getParent()) return;
    popup->setRegisterUrl(accountUrls_.registerurl());
    popup->setBindingUrl(accountUrls_.anonymousbindurl());
    popup->setNeedBind(bind_);
    popup->doEnterAction(nullptr);
    getParent()->addChild(popup);
    doExitAction(nullptr);
}

void CCBLoginView::onClickChangePassword(engine::Button*, unsigned) {
    engine::Ref<CCBPopupPasswordChangeView> popup = CCBPopupPasswordChangeView::createView();
    if (!popup || !getParent()) return;
    popup->setChangePasswordUrl(accountUrls_.chpwdurl());
    popup->doEnterAction(nullptr);
    getParent()->addChild(popup);
    doExitAction(nullptr);
}
