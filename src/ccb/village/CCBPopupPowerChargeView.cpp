/*
 * Runs an energy purchase as an exchange with the server: opening the popup asks for the current
 * status, and each reply passes through handleChargeData, which stores the count, price and energy
 * that the labels, the confirm question and the click handler read. A click goes to a confirm
 * dialog, or straight to the request when the player has chosen to skip it. The reply to a
 * purchase also carries the next offer, so one status type feeds both response handlers.
 */
#include "ccb/village/CCBPopupPowerChargeView.h"

#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "data/vip/VIPDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/BagProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kHelpStroke{115, 54, 0};
constexpr engine::Color3B kCountColor{255, 239, 129};
constexpr float kHelpSize = 20;
constexpr float kCountSize = 24;
constexpr float kStrokeWidth = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

void CCBPopupPowerChargeView::bind(engine::ScreenBindings& b) {
    b.member("title", title);
    b.member("helpDesc", helpDesc);
    b.member("remainTimes", remainTimes);
    b.member("powerLabel", powerLabel);
    b.member("powerBtn", powerBtn);
    b.member("ani", ani);
    b.member("bg", bg);
    b.handler("onBackPressed", &CCBPopupPowerChargeView::onBackPressed);
    b.handler("onClickPowerCharge", &CCBPopupPowerChargeView::onClickPowerCharge);
}

void CCBPopupPowerChargeView::onLoadCompleted() { initView(); }

// The labels are drawn before the reply arrives, while times_ is still 0, so with a limit of 3 the
// count starts as 3 of 3 and is corrected by handleChargeData.
void CCBPopupPowerChargeView::initView() {
    ViewHelper::initTitleWith(title, text("POWER_CHARGE_VIEW_01").c_str());
    ViewHelper::setLabelProperty(helpDesc, text("POWER_CHARGE_VIEW_04").c_str(), engine::colors::white, kHelpStroke,
                                 kHelpSize, kStrokeWidth);
    ViewHelper::setControlButtonTitle(powerBtn, text("POWER_CHARGE_VIEW_03"));
    refreshLabels();
    requestChargeTimes();
}

// Without a privilege row for the player's VIP level the limit is 0, so the first status already
// meets times_ >= 0 and disables the button.
int CCBPopupPowerChargeView::dailyLimit() const {
    const VipPrivilege* row = VIPDataMgr::instance().getVipPrivilege(UserData::instance()->status().vipLevel);
    return row ? row->energyPurchases() : 0;
}

void CCBPopupPowerChargeView::refreshView() {
    // Nothing in this class enables the button again, so a raised limit or a later complete status
    // takes effect on it only in a newly created popup.
    if (times_ >= dailyLimit()) powerBtn->setEnabled(false);
    refreshLabels();
}

void CCBPopupPowerChargeView::refreshLabels() {
    const int limit = dailyLimit();
    const UserData* user = UserData::instance();
    // The first value is what is left, not what was used: a limit of 5 with 2 purchases made gives
    // 3 and 5.
    ViewHelper::setLabelProperty(remainTimes,
                                 TextFormat::format(text("POWER_CHARGE_VIEW_02"), {limit - times_, limit}).c_str(),
                                 kCountColor, engine::colors::black, kCountSize, kStrokeWidth);
    ViewHelper::setLabelProperty(
        powerLabel,
        TextFormat::format(text("POWER_CHARGE_VIEW_11"), {user->getTotalEnergy(), user->status().maxEnergy}).c_str(),
        kCountColor, engine::colors::black, kCountSize, kStrokeWidth);
}

// The loading display started here is ended by handleResponsePowerChargeUseGem; the purchase
// request starts none, and its reply handler stops none.
void CCBPopupPowerChargeView::requestChargeTimes() {
    Network::instance()->requestEnergyBuyShow();
    ViewHelper::startLoading();
}

void CCBPopupPowerChargeView::powerCharge() { Network::instance()->requestEnergyBuyDo(); }

void CCBPopupPowerChargeView::onClickPowerCharge(engine::Object*, unsigned) {
    // Without a status there is no offer: a purchase now would spend gems the player was never shown.
    if (!offered_) return engine::log("CCBPopupPowerChargeView::onClickPowerCharge no offer from the server");
    if (GameFlag::instance()->skipPowerChargeConfirm()) return powerCharge();
    const std::string message = TextFormat::format(text("POWER_CHARGE_VIEW_05"), {energy_, price_});
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(message.c_str());
    if (!dialog) return;
    dialog->setDelegate(this);
    // confirmTouched compares this tag before it buys, so a dialog with another tag cannot trigger
    // a purchase.
    dialog->setTag(kConfirmBuy);
    addChild(dialog.get());
}

void CCBPopupPowerChargeView::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // The reference keeps the dialog alive until this method returns, even after removeFromParent
    // lets go of it.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (view->getTag() == kConfirmBuy && code == kConfirm) {
        // The skip choice is stored only together with a confirmed purchase; declining leaves the
        // flag as it was.
        GameFlag::instance()->set(GameFlag::SKIP_POWER_CHARGE, view->getSelect());
        powerCharge();
    } else {
        engine::logDebug("CCBPopupPowerChargeView::confirmTouched %d", code);
    }
    view->removeFromParent();
}

void CCBPopupPowerChargeView::onBackPressed(engine::Object*, unsigned) {
    // A parent that implements CloseViewDelegate does the closing itself; under any other parent
    // the popup just detaches.
    if (auto* hud = dynamic_cast<CloseViewDelegate*>(getParent())) return hud->closeView(this);
    removeFromParent();
}

void CCBPopupPowerChargeView::handleResponsePowerChargeUseGem(const pb::PbEnergyBuyStatus& status) {
    engine::logDebug("handleResponsePowerCharge........");
    ViewHelper::stopLoading();
    handleChargeData(status);
}

void CCBPopupPowerChargeView::handleResponsePowerChargeDone(const pb::PbEnergyBuyStatus& status) {
    // What was bought is the offer shown before this reply.
    ViewHelper::showZNToastText(TextFormat::format(text("POWER_CHARGE_VIEW_12"), {energy_}));
    // This has to run before handleChargeData overwrites price_: if 50 gems were paid and the
    // reply names 100 for the next purchase, 50 is recorded.
    host::AnalyticsItem::onPurchase(text("COST_POWER_CHARGE").c_str(), 1, price_);
    handleChargeData(status);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(kBuyTimeline);
}

void CCBPopupPowerChargeView::handleChargeData(const pb::PbEnergyBuyStatus& status) {
    times_ = status.times();
    // Both fields must be present for an offer. With only one of them, the other member keeps its
    // earlier value, and offered_ stops that stale number from being used in a purchase.
    offered_ = status.has_nextclickgem() && status.has_energynum();
    if (status.has_nextclickgem()) {
        price_ = status.nextclickgem();
    } else {
        powerBtn->setEnabled(false);
    }
    if (status.has_energynum()) {
        energy_ = status.energynum();
    } else {
        powerBtn->setEnabled(false);
    }
    refreshView();
}
