/*
 * Manages one guest's place in a battle room: it binds the widgets, can put them into the state of
 * a free place, and sends the kick request for the player it holds.
 */
#include "ccb/battle/CCBBattleGuest.h"

#include <string>

#include "battle/unit/Model.h"
#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "net/Network.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/screen/CCBInitHelper.h"
#include "widget/Button.h"

CCBBattleGuest::CCBBattleGuest() = default;
CCBBattleGuest::~CCBBattleGuest() = default;

void CCBBattleGuest::bind(engine::ScreenBindings& b) {
    b.member("empty", empty);
    b.member("flag", flag);
    b.member("platform", platform);
    b.member("inviteBtn", inviteBtn);
    b.member("kickBtn", kickBtn);
    b.member("leave", leave);
    b.member("spriteLoc", spriteLoc);
    b.member("times", times);
    b.member("title1", title1);
    b.member("title2", title2);
    b.handler("kick", &CCBBattleGuest::kick);
    b.handler("invite", &CCBBattleGuest::invite);
}

void CCBBattleGuest::onLoadCompleted() {
    // The helper is a single shared instance, so clear comes last, after both prints.
    CCBInitHelper::instance().setCCBClassName(kScreenFile.file);
    CCBInitHelper::instance().printCCBMemberVar();
    CCBInitHelper::instance().printCCBSelector();
    CCBInitHelper::instance().clear();
}

// Shows a place without a guest: blank texts, the invite button and the "empty" node visible, and
// everything that belongs to a guest hidden.
void CCBBattleGuest::initDefault() {
    for (engine::Label* label : {title1, title2, times}) label->setString("");
    // The casts give the braced list one element type, which the loop needs to compile.
    for (engine::Node* shown : {static_cast<engine::Node*>(inviteBtn), static_cast<engine::Node*>(empty)})
        shown->setVisible(true);
    for (engine::Node* hidden : {static_cast<engine::Node*>(kickBtn), static_cast<engine::Node*>(leave),
                                 static_cast<engine::Node*>(flag), static_cast<engine::Node*>(platform)})
        hidden->setVisible(false);
}

// Only sends the request; the widgets are not changed here.
void CCBBattleGuest::kick(engine::Button*, unsigned) {
    Network::instance()->requestBattleMultiKick(player_.playerid());
}

// Finds a widget by its bound name, which must not be null because a std::string is built from it.
// A name that matches none of the comparisons gives spriteLoc.
engine::Node* CCBBattleGuest::member(const char* name) const {
    const std::string key(name);
    if (key == "empty") return empty;
    if (key == "flag") return flag;
    if (key == "platform") return platform;
    if (key == "inviteBtn") return inviteBtn;
    if (key == "kickBtn") return kickBtn;
    if (key == "leave") return leave;
    return spriteLoc;
}
