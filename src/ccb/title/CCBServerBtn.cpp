/*
 * Draws one entry of the server list from its own copy of the directory record: the status number
 * picks a text, colours and an icon, and the tag picks a pulsing mark or none. The list calls
 * initButtonWithServerInfo again when it reuses a row, so the setters must overwrite whatever the
 * earlier record left behind. A press is passed on to the owning list, which has to be given
 * through setParentView first.
 */
#include "ccb/title/CCBServerBtn.h"

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/title/CCBServerList.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kFettleGood = "ccb/ccbResources/serverlist/server_fettle1.png";
constexpr const char* kFettleBusy = "ccb/ccbResources/serverlist/server_fettle2.png";
constexpr const char* kFettleFull = "ccb/ccbResources/serverlist/server_fettle3.png";
constexpr const char* kFettleClosed = "ccb/ccbResources/serverlist/server_fettle4.png";

// Statuses 3 and 4 share one text key and differ only in their defaults.
const CCBServerBtn::StatusLook kTest{"SERVER_LIST_VIEW_08", "測試", {0, 255, 0}, {0, 0, 0}, kFettleGood};
const CCBServerBtn::StatusLook kGood{"SERVER_LIST_VIEW_05", "良好", {0, 255, 0}, {56, 0, 0}, kFettleGood};
const CCBServerBtn::StatusLook kBusy{"SERVER_LIST_VIEW_06", "火爆", {255, 255, 0}, {56, 30, 0}, kFettleBusy};
const CCBServerBtn::StatusLook kFull{"SERVER_LIST_VIEW_06", "爆滿", {255, 0, 0}, {56, 0, 0}, kFettleFull};
const CCBServerBtn::StatusLook kClosed{"SERVER_LIST_VIEW_04", "維護", {155, 155, 155}, {0, 0, 0}, kFettleClosed};

}  // namespace

// Status 1 (maintenance) has no case of its own: it falls to the default together with any number
// outside the enum, so an unknown status such as 7 looks closed.
const CCBServerBtn::StatusLook& CCBServerBtn::lookOf(int status) {
    switch (status) {
        case SERVER_STATUS_TEST:
            return kTest;
        case SERVER_STATUS_GOOD:
            return kGood;
        case SERVER_STATUS_BUSY:
            return kBusy;
        case SERVER_STATUS_FULL:
            return kFull;
        default:
            return kClosed;
    }
}

// The picture numbers run opposite to the tags: tag 1 shows server_mark2 and tag 2 shows
// server_mark1.
const char* CCBServerBtn::markOf(int tag) {
    if (tag == SERVER_MARK_NEW) return "ccb/ccbResources/serverlist/server_mark2.png";
    if (tag == SERVER_MARK_HOT) return "ccb/ccbResources/serverlist/server_mark1.png";
    return nullptr;
}

void CCBServerBtn::bind(engine::ScreenBindings& b) {
    b.member("serverNameLabel", serverNameLabel);
    b.member("serverTag", serverTag);
    b.member("serverStatusImg", serverStatusImg);
    b.member("serverStatusLabel", serverStatusLabel);
    b.member("bt_cell", bt_cell);
    b.handler("onPressed", &CCBServerBtn::onPressed);
}

engine::Ref<CCBServerBtn> CCBServerBtn::create(const pb::PbServerInfo& info) {
    engine::Ref<CCBServerBtn> button = createView();
    if (button) button->initButtonWithServerInfo(info);
    return button;
}

void CCBServerBtn::initButtonWithServerInfo(const pb::PbServerInfo& info) {
    // The copy comes first because setServerStatus and setServerTag read info_ and not the
    // argument.
    info_ = info;
    setServerName(info_.name());
    setServerStatus();
    setServerTag();
}

void CCBServerBtn::setServerName(const std::string& name) {
    serverNameLabel->setString(name);
    serverNameLabel->enableStroke(kNameStroke, kStrokeWidth);
}

void CCBServerBtn::setServerStatus() {
    const StatusLook& look = lookOf(info_.status());
    serverStatusLabel->setString(Language::instance()->getText(look.key, look.defaultText));
    serverStatusLabel->setColor(look.color);
    serverStatusLabel->enableStroke(look.stroke, kStrokeWidth);
    // The position is put back after the swap, so the icon stays in place whatever the texture
    // change does to it.
    const engine::Point at = serverStatusImg->getPosition();
    ViewHelper::setSpriteTexture(serverStatusImg, look.icon);
    serverStatusImg->setPosition(at);
}

void CCBServerBtn::setServerTag() {
    const char* mark = markOf(info_.tag());
    if (!mark) {
        serverTag->setVisible(false);
        return;
    }
    const engine::Point anchor = serverTag->getAnchorPoint();
    ViewHelper::setSpriteTexture(serverTag, mark);
    serverTag->setAnchorPoint(anchor);
    serverTag->setVisible(true);
    // A reused button may still run the pulse of its earlier record; without this stop a second
    // one would be added. One pulse takes 0.5 s down to 0.9 and 0.5 s back to 1.0.
    serverTag->stopActionByTag(kPulseTag);
    engine::Ref<engine::Action> pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)}));
    pulse->setTag(kPulseTag);
    serverTag->runAction(pulse);
}

void CCBServerBtn::setButtonType(int type) {
    const char* file = type == BUTTON_TYPE_GRID      ? "server_button3.png"
                       : type == BUTTON_TYPE_HISTORY ? "server_button1.png"
                                                     : nullptr;
    // Any other type keeps the background the button already has.
    if (!file) return;
    ViewHelper::setControlButtonBg(bt_cell, engine::ControlState::Normal,
                                   GameCommon::getCcbResroucePath("serverlist", file));
}

void CCBServerBtn::onPressed(engine::Button*, unsigned) {
    // The list finds the button through the sender's parent, so it is handed bt_cell and not this
    // view. With no parent view set, the cast gives null and the press is dropped.
    if (auto* list = dynamic_cast<CCBServerList*>(parentView_)) list->onPressed(bt_cell);
}
