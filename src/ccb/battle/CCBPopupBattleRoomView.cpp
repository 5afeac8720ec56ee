/*
 * Binds the room's nodes, then on load adds the backings and puts a default guest view at each of
 * the three place nodes. The main view gets the guests as children, while guests_ keeps its own
 * references for getGuests.
 */
#include "ccb/battle/CCBPopupBattleRoomView.h"

#include "ccb/battle/CCBBattleGuest.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

// Defined here, where CCBBattleGuest is a complete type; the header only declares it.
CCBPopupBattleRoomView::CCBPopupBattleRoomView() = default;
CCBPopupBattleRoomView::~CCBPopupBattleRoomView() = default;

void CCBPopupBattleRoomView::bind(engine::ScreenBindings& b) {
    b.member("mainView", mainView);
    b.member("Bg", bg);
    b.member("battle_name", battleName);
    b.member("battle_pwd", battlePwd);
    b.member("loc1", loc1);
    b.member("loc2", loc2);
    b.member("loc3", loc3);
    b.member("name", name);
    b.member("nameBg", nameBg);
    b.member("pwd", pwd);
    b.member("pwdBg", pwdBg);
    b.member("title", title);
    b.handler("close", &CCBPopupBattleRoomView::close);
    b.handler("startBattleMulti", &CCBPopupBattleRoomView::startBattleMulti);
}

void CCBPopupBattleRoomView::onLoadCompleted() {
    ViewHelper::addMinBgView(bg, {{0, 0}, bg->getContentSize()}, true);
    for (engine::Node* field : {nameBg, pwdBg}) ViewHelper::addMidViewBg1(field, {{0, 0}, field->getContentSize()});
    for (engine::Node* place : {loc1, loc2, loc3}) {
        engine::Ref<CCBBattleGuest> guest = CCBBattleGuest::createView();
        // A guest that can't be made is skipped, so an index in guests_ need not match the place's
        // number.
        if (!guest) continue;
        guest->initDefault();
        // The copied position is right only while the place nodes share mainView's coordinates.
        guest->setPosition(place->getPosition());
        guest->setParent(this);
        mainView->addChild(guest);
        guests_.push_back(guest);
    }
}
