/*
 * Fills in a loaded panel with its title, button text and a single-line edit box, then sends what
 * was typed to the server when the button fires. Loading runs initTitle once the layout's nodes
 * are bound, and onOK later reads the box made there. The answer is not handled here.
 */
#include "ccb/village/CCBMissionDialogInputView.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "net/Network.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kTitleKey = "MISSION_INFO_13";
constexpr const char* kSendKey = "MISSION_INFO_21";
constexpr float kTitleSize = 25;
constexpr engine::Color3B kTitleColor{241, 170, 0};
constexpr engine::Color3B kTitleStroke{79, 35, 0};
constexpr float kStrokeWidth = 2;

}  // namespace

void CCBMissionDialogInputView::bind(engine::ScreenBindings& b) {
    b.member("bt_ok", bt_ok);
    b.member("lb_title", lb_title);
    b.member("lb_text", lb_text);
    b.member("spr_input", spr_input);
    b.handler("onOK", &CCBMissionDialogInputView::onOK);
}

void CCBMissionDialogInputView::onLoadCompleted() { initTitle(); }

void CCBMissionDialogInputView::initTitle() {
    Language* language = Language::instance();
    ViewHelper::setLabelProperty(lb_title, language->getText(kTitleKey, ""), kTitleColor, kTitleStroke, kTitleSize,
                                 kStrokeWidth);
    const std::string send = language->getText(kSendKey, "");
    bt_ok->setTitleForState(send, engine::ControlState::Normal);
    bt_ok->setTitleForState(send, engine::ControlState::Highlighted);
    // The box takes its size and position from spr_input, so moving that sprite in the layout
    // moves the box with it.
    const std::string background = GameCommon::getCcbResroucePath(kBoxFolder, kBoxPicture);
    editBox_ = ViewHelper::addEditBoxTo(this, spr_input->getContentSize(), kFontSize, background.c_str());
    // Creation can fail. The labels are already set by then, and editBox_ stays null, which onOK
    // allows for.
    if (!editBox_) return;
    editBox_->setPosition(spr_input->getPosition());
    editBox_->setAnchorPoint({0.5f, 0.5f});
    editBox_->setDelegate(this);
    editBox_->setPlaceHolder("");
    editBox_->setReturnType(engine::KeyboardReturnType::Done);
    editBox_->setInputMode(engine::EditBoxInputMode::SingleLine);
}

void CCBMissionDialogInputView::onOK(engine::Button*, unsigned) {
    // Without a box the code is an empty string, and the request still goes out.
    const std::string code = editBox_ ? editBox_->getText() : std::string();
    // The code is not logged: it can be redeemed.
    engine::logDebug("onOK code of %zu bytes", code.size());
    Network::instance()->requestPromoteCodeCheck(code);
}
