/*
 * Binds the panel's nodes and, once loaded, adds a backing to the background and to the name
 * field. Each backing takes its node's content size, so the nodes have to be bound first.
 */
#include "ccb/battle/CCBPopupBattleRewardView.h"

#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

void CCBPopupBattleRewardView::bind(engine::ScreenBindings& b) {
    b.member("Bg", bg);
    b.member("mainView", mainView);
    b.member("name", name);
    b.member("nameBg", nameBg);
    b.member("title", title);
    b.handler("close", &CCBPopupBattleRewardView::close);
}

void CCBPopupBattleRewardView::onLoadCompleted() {
    ViewHelper::addMinBgView(bg, {{0, 0}, bg->getContentSize()}, true);
    ViewHelper::addMidViewBg1(nameBg, {{0, 0}, nameBg->getContentSize()});
}
