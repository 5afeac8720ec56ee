#include "ccb/login/CCBPopupRegisterView.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "core/Log.h"
#include "net/update/ServerMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBPopupRegisterView::bind(engine::ScreenBindings& b) {
    b.member("accInput_bg", accInput_bg);
    b.member("accLabel", accLabel);
    b.member("newPswInput_bg", newPswInput_bg);
    b.member("newPswLabel", newPswLabel);
    b.member("pswInput_bg", pswInput_bg);
    b.member("pswLabel", pswLabel);
    b.member("tips1", tips1);
    b.member("tips2", tips2);
    b.member("registLabel", registLabel);
    b.member("registerBtn", registerBtn);
    b.handler("onBackPressed", &CCBPopupRegisterView::onBackPressed);
    b.handler("onClickRegister", &CCBPopupRegisterView::onClickRegister);
}

void CCBPopupRegisterView::onLoadCompleted() {
    styleButton(registerBtn, "LOGIN_VIEW_04", ViewHelper::kTitleColor, ViewHelper::kTitleStroke);
    styleCaption(tips1, "LOGIN_VIEW_11", "请输入有效邮箱", tips1->getColor());
    styleCaption(tips2, "LOGIN_VIEW_12", "6-8个字母或数字", tips2->getColor());
    styleCaption(registLabel, "LOGIN_VIEW_09", "注册", ViewHelper::kTitleColor);
    styleCaption(accLabel, "LOGIN_VIEW_06", "注册邮箱", accLabel->getColor());
    styleCaption(pswLabel, "LOGIN_VIEW_07", nullptr, pswLabel->getColor());
    styleCaption(newPswLabel, "LOGIN_VIEW_08", nullptr, newPswLabel->getColor());
    engine::Ref<engine::Node> picture(pswInput_bg);
    makeField(FIELD_ACCOUNT, accInput_bg, accLabel);
    makeField(FIELD_PASSWORD, pswInput_bg, pswLabel);
    makeField(FIELD_REPEAT, newPswInput_bg, newPswLabel);
    giveAccountBackground(pswInput_bg);
    bindingUrl_ = ServerMgr::instance().getbindRegistUrl();
}

void CCBPopupRegisterView::onClickRegister(engine::Button*, unsigned) {
    Language* texts = Language::instance();
    if (textOf(FIELD_ACCOUNT).empty()) return ViewHelper::showToastText("账号不能为空");
    if (textOf(FIELD_PASSWORD).empty()) return ViewHelper::showToastText(texts->getText("LOGIN_VIEW_20", "error"));
    if (textOf(FIELD_REPEAT) != textOf(FIELD_PASSWORD)) {
        return ViewHelper::showToastText(texts->getText("LOGIN_VIEW_19", "error"));
    }
    if (registerUrl_.empty() && !registInGame_) {
        engine::log("CCBPopupRegisterView::onClickRegister no registration address");
        return;
    }
    if (registInGame_) return doBindRegister();
    if (needBind_) return addConfirmView(DIALOG_ASK_BIND, texts->getText("LOGIN_VIEW_25", nullptr));
    doRegister();
}

void CCBPopupRegisterView::doRegister() {
    sendGet(query(registerUrl_, {{"account", textOf(FIELD_ACCOUNT)},
                                 {"pwd", base64(textOf(FIELD_PASSWORD))},
                                 {"logintype", kLoginTypeAccount}}));
}

void CCBPopupRegisterView::doBindRegister() {
    sendPost(bindingUrl_, formBody({{"account", textOf(FIELD_ACCOUNT)},
                                    {"pwd", base64(textOf(FIELD_PASSWORD))},
                                    {"accountkey", base64(ServerMgr::instance().getAnonymousToken())}}));
}

void CCBPopupRegisterView::addConfirmView(int tag, const char* text) {
    Language* texts = Language::instance();
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(
        text, texts->getText("LOGIN_VIEW_10", nullptr), nullptr, nullptr, nullptr, texts->getText("CANCEL", nullptr));
    if (!dialog) return;
    dialog->setTag(tag);
    dialog->setDelegate(this);
    addChild(dialog, kDialogZ);
}

void CCBPopupRegisterView::confirmTouched(int button, CCBPopupConfirmView* dialog) {
    if (!dialog) return;
    if (dialog->getTag() == DIALOG_BOUND_IN_GAME) {
        ActionManager::instance()->addAction(ACTION_LOGOUT);
    } else if (dialog->getTag() == DIALOG_ASK_BIND) {
        if (button == ConfirmViewDelegate::kConfirm) {
            doBindRegister();
        } else {
            doRegister();
        }
    }
    dialog->removeFromParent();
}

void CCBPopupRegisterView::onAccountSuccess(const pb::PbThirdPartyData&) {
    ViewHelper::showToastText(Language::instance()->getText("LOGIN_VIEW_27", nullptr));
    ServerMgr& servers = ServerMgr::instance();
    servers.setCanAnonymous(false);
    rememberAccount(textOf(FIELD_ACCOUNT), textOf(FIELD_PASSWORD));
    releaseListener();
    if (!registInGame_) {
        auto action = std::make_unique<Action>(ACTION_TITLE_FLOW);
        action->iParam1 = TITLE_FLOW_ACCOUNT_LOGIN;
        ActionManager::instance()->addAction(std::move(action));
        removeFromParent();
        return;
    }
    servers.setAutoLogin(true);
    ActionManager::instance()->addAction(ACTION_REFRESH_PLAYER_INFO);
    registInGame_ = false;
    addConfirmView(DIALOG_BOUND_IN_GAME, Language::instance()->getText("LOGIN_VIEW_26", nullptr));
    servers.setHasRegist(true);
}
