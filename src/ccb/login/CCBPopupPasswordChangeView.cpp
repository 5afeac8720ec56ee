#include "ccb/login/CCBPopupPasswordChangeView.h"

#include "app/text/Language.h"
#include "core/Log.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBPopupPasswordChangeView::bind(engine::ScreenBindings& b) {
    b.member("accInput_bg", accInput_bg);
    b.member("accLabel", accLabel);
    b.member("confirmInput_bg", confirmInput_bg);
    b.member("confirmLabel", confirmLabel);
    b.member("newPswInput_bg", newPswInput_bg);
    b.member("newPswLabel", newPswLabel);
    b.member("pswInput_bg", pswInput_bg);
    b.member("pswLabel", pswLabel);
    b.member("tips1", tips1);
    b.member("tips2", tips2);
    b.member("btnLabel", btnLabel);
    b.member("okBtn", okBtn);
    b.handler("onBackPressed", &CCBPopupPasswordChangeView::onBackPressed);
    b.handler("onClickChangePassword", &CCBPopupPasswordChangeView::onClickChangePassword);
}

void CCBPopupPasswordChangeView::onLoadCompleted() {
    const engine::Color3B white{255, 255, 255};
    styleButton(okBtn, "LOGIN_VIEW_14", white, kTitleStroke);
    styleCaption(btnLabel, "LOGIN_VIEW_14", "确认修改", white);
    styleCaption(tips1, "LOGIN_VIEW_11", "请输入有效邮箱", tips1->getColor());
    styleCaption(tips2, "LOGIN_VIEW_12", "6-8个字母或数字", tips2->getColor());
    styleCaption(accLabel, "LOGIN_VIEW_15", nullptr, accLabel->getColor());
    styleCaption(pswLabel, "LOGIN_VIEW_16", nullptr, pswLabel->getColor());
    styleCaption(newPswLabel, "LOGIN_VIEW_17", nullptr, newPswLabel->getColor());
    styleCaption(confirmLabel, "LOGIN_VIEW_18", nullptr, confirmLabel->getColor());
    engine::Ref<engine::Node> picture(pswInput_bg);
    makeField(FIELD_ACCOUNT, accInput_bg, accLabel);
    makeField(FIELD_PASSWORD, pswInput_bg, pswLabel);
    makeField(FIELD_NEW_PASSWORD, newPswInput_bg, newPswLabel);
    makeField(FIELD_REPEAT, confirmInput_bg, confirmLabel);
    giveAccountBackground(pswInput_bg);
}

void CCBPopupPasswordChangeView::onClickChangePassword(engine::Button*, unsigned) {
    Language* texts = Language::instance();
    if (textOf(FIELD_PASSWORD).empty() || textOf(FIELD_NEW_PASSWORD).empty()) {
        return ViewHelper::showToastText(texts->getText("LOGIN_VIEW_20", "error"));
    }
    if (textOf(FIELD_REPEAT) != textOf(FIELD_NEW_PASSWORD)) {
        return ViewHelper::showToastText(texts->getText("LOGIN_VIEW_19", "error"));
    }
    if (changePasswordUrl_.empty()) {
        engine::log("CCBPopupPasswordChangeView::onClickChangePassword no password change address");
        return;
    }
    sendGet(query(changePasswordUrl_, {{"account", textOf(FIELD_ACCOUNT)},
                                       {"pwd", base64(textOf(FIELD_PASSWORD))},
                                       {"npwd", base64(textOf(FIELD_NEW_PASSWORD))}}));
}

void CCBPopupPasswordChangeView::onAccountSuccess(const pb::PbThirdPartyData&) {
    ViewHelper::showToastText("修改密碼成功");
    rememberAccount(textOf(FIELD_ACCOUNT), textOf(FIELD_NEW_PASSWORD));
    doExitAction(nullptr);
    releaseListener();
}
