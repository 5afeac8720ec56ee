/*
 * Lays a web page over the popup and leads on to the next scene. initBulletinView derives the
 * page's rectangle from scrollLayer_, so the screen must be loaded before it is called.
 */
#include "ccb/title/CCBPopupGameBulletinView.h"

#include "app/platform/ZNWebView.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "entry/RegisterUserScene.h"
#include "loading/GotoVillageScene.h"
#include "scene/Layer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

// Turns a centre with y counted upward into a top-left corner with y counted downward. A marker at
// (480, 300) of 800 by 400 gives left 480 - 400 = 80 and top 640 - 300 - 200 = 140; fractions are
// cut off.
CCBPopupGameBulletinView::PageRect CCBPopupGameBulletinView::pageRectFor(float x, float y, float width, float height) {
    const double left = static_cast<double>(x) - static_cast<double>(width) * 0.5;
    const double top = (kScreenHeight - static_cast<double>(y)) - static_cast<double>(height) * 0.5;
    return {static_cast<int>(left), static_cast<int>(top)};
}

// The page belongs to the shared ZNWebView, not to this node, so it has to be removed explicitly.
CCBPopupGameBulletinView::~CCBPopupGameBulletinView() { ZNWebView::instance()->removeWebView(); }

void CCBPopupGameBulletinView::onLoadCompleted() {
    ViewHelper::setControlButtonTitle(startGameBtn_, Language::instance()->getText("TITLE_VIEW_INFO_5", nullptr),
                                      ViewHelper::kTitleColor, ViewHelper::kTitleStroke, kButtonFontSize,
                                      ViewHelper::kTitleStrokeWidth);
    ViewHelper::addBackground(this);
}

void CCBPopupGameBulletinView::initBulletinView(const std::string& url, bool needRegister) {
    needRegister_ = needRegister;
    scrollLayer_->setVisible(false);
    const engine::Point at = scrollLayer_->getPosition();
    const engine::Size size = scrollLayer_->getContentSize();
    const PageRect rect = pageRectFor(at.x, at.y, size.width, size.height);
    engine::logDebug("%f %f %f", kScreenHeight, static_cast<double>(at.y), static_cast<double>(size.height));
    ZNWebView::instance()->addWebView(static_cast<float>(rect.x), static_cast<float>(rect.y), size.width, size.height,
                                      url);
}

void CCBPopupGameBulletinView::onClickStartGame(engine::Button*, unsigned) {
    if (needRegister_) {
        SceneMgr::instance()->gotoScene(RegisterUserScene::create().get());
    } else {
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    }
    // Comes last, because the removal may destroy the popup.
    removeFromParent();
}
