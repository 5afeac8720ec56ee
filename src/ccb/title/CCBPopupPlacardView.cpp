/*
 * Fills the placard's texts and opens its page on request; the fixed texts are set on loading, the
 * message and address by initWithFrame.
 */
#include "ccb/title/CCBPopupPlacardView.h"

#include "app/platform/ZNWebView.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBPopupPlacardView::onLoadCompleted() {
    Language* texts = Language::instance();
    ViewHelper::initTitleWith(title_, texts->getText("PLACARD_VIEW_01", nullptr));
    btnLabel_->setString(texts->getText("PLACARD_VIEW_02", ""));
    btnLabel_->enableStroke(kButtonStroke, kButtonStrokeWidth);
}

// Needs the loaded screen, because message_ is null until bound. The address is just kept here for
// onClickGetMoreInfo.
void CCBPopupPlacardView::initWithFrame(const std::string& message, const std::string& url) {
    message_->setString(message);
    message_->setColor(kMessageColor);
    url_ = url;
}

void CCBPopupPlacardView::onClosePressed(engine::Button*, unsigned) { removeFromParent(); }

void CCBPopupPlacardView::onClickGetMoreInfo(engine::Button*, unsigned) {
    engine::logDebug("获取更多信息 ：%s", url_.c_str());
    ZNWebView::instance()->openUrl(url_);
}
