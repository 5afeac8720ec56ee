/*
 * Each tap is gated twice: by the flag stored in initWithPosition, and by whether the weakly held
 * map view still exists. A tap that passes both hands this object to the map view, so setParent
 * has to run before a tap can have any effect.
 */
#include "ccb/battle/CCBBattleSelectButton.h"

#include "ccb/battle/CCBBattleMapView.h"
#include "ui/screen/CCBInitHelper.h"
#include "widget/Button.h"

void CCBBattleSelectButton::bind(engine::ScreenBindings& b) {
    b.member("multiBtn", multiBtn);
    b.member("singleBtn", singleBtn);
    b.handler("battleSingle", &CCBBattleSelectButton::battleSingle);
    b.handler("battleMulti", &CCBBattleSelectButton::battleMulti);
}

void CCBBattleSelectButton::onLoadCompleted() {
    CCBInitHelper::instance().setCCBClassName(kScreenFile.file);
    CCBInitHelper::instance().printCCBMemberVar();
    CCBInitHelper::instance().printCCBSelector();
    CCBInitHelper::instance().clear();
}

void CCBBattleSelectButton::initWithPosition(engine::Point position, bool single, bool multi) {
    setPosition(position);
    singleEnabled_ = single;
    multiEnabled_ = multi;
    // Both buttons are used without a null check, so this may run only after the screen file has
    // filled the bound members.
    singleBtn->setEnabled(single);
    multiBtn->setEnabled(multi);
}

void CCBBattleSelectButton::battleSingle(engine::Button*, unsigned) {
    if (!singleEnabled_) return;
    if (CCBBattleMapView* parent = parent_.get()) parent->battleSingleSelect(this);
}

void CCBBattleSelectButton::battleMulti(engine::Button*, unsigned) {
    if (!multiEnabled_) return;
    if (CCBBattleMapView* parent = parent_.get()) parent->battleMultiSelect(this);
}
