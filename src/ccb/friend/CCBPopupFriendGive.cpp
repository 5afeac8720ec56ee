/*
 * Keeps copies of the player's coins, gems and remaining gifts and compares them with the player's
 * data each frame, so a change shows up without anyone calling the popup. A paid gift is noted in
 * pendingCost_ and pendingItem_ before its request goes out. update then reports it when the gift
 * count moves, while handleDonateReply drops it on a refusal. Closing the popup depends on the
 * tutorial's current step.
 */
#include "ccb/friend/CCBPopupFriendGive.h"

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kTitleKey = "DONATE_INFO_2";
constexpr const char* kLifeKey = "DONATE_INFO_1";
constexpr const char* kGiveKey = "DONATE_INFO_2";
constexpr const char* kLeftKey = "DONATE_INFO_4";
constexpr engine::Color3B kLabelColor{255, 239, 129};
constexpr engine::Color3B kLabelStroke{69, 0, 0};
constexpr float kLabelSize = 26;
constexpr int kDonateKind = 1;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }
int coinsOfPlayer() { return UserData::instance()->status().coin; }
int giftsOfPlayer() { return UserData::instance()->status().donateTimesLeft; }

}  // namespace

// The label needs no callback for the answer: update notices when the count differs from the copy
// taken in onLoadCompleted.
CCBPopupFriendGive::CCBPopupFriendGive() { Network::instance()->loadDonateLifeCont(); }

CCBPopupFriendGive::~CCBPopupFriendGive() { unscheduleUpdate(); }

void CCBPopupFriendGive::bind(engine::ScreenBindings& b) {
    b.member("count", count);
    b.member("diamond", diamond);
    b.member("money", money);
    // The names form a three by three grid, row digit first: index 0 binds v11, index 5 binds v23
    // and index 8 binds v33.
    for (std::size_t i = 0; i < values_.size(); ++i)
        b.member("v" + std::to_string(i / 3 + 1) + std::to_string(i % 3 + 1), values_[i]);
    b.member("closeButton", closeButton);
    b.member("titleLabel", titleLabel);
    for (std::size_t i = 0; i < labels_.size(); ++i) b.member("label" + std::to_string(i + 1), labels_[i]);
    for (std::size_t i = 0; i < buttons_.size(); ++i) b.member("but" + std::to_string(i + 1), buttons_[i]);
    b.handler("onBackPressed", &CCBPopupFriendGive::onBackPressed);
    b.handler("give1", &CCBPopupFriendGive::give1);
    b.handler("give2", &CCBPopupFriendGive::give2);
    b.handler("give3", &CCBPopupFriendGive::give3);
}

void CCBPopupFriendGive::onLoadCompleted() {
    coins_ = coinsOfPlayer();
    gems_ = UserData::instance()->getGem();
    giftsLeft_ = giftsOfPlayer();
    count->setString(std::to_string(giftsLeft_));
    diamond->setString(std::to_string(gems_));
    money->setString(std::to_string(coins_));
    ViewHelper::initTitleWith(titleLabel, text(kTitleKey).c_str());
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Labels 1 to 3 use kLifeKey, 4 to 9 use kGiveKey and label 10 uses kLeftKey.
        const char* key = i < 3 ? kLifeKey : (i < 9 ? kGiveKey : kLeftKey);
        ViewHelper::setLabelProperty(labels_[i], text(key).c_str(), kLabelColor, kLabelStroke, kLabelSize, 0);
    }
    for (engine::Button* button : buttons_) ViewHelper::setNormalButtonTitle(button, text(kGiveKey));
    scheduleUpdate();
}

void CCBPopupFriendGive::update(float dt) {
    CCBBasePopup::update(dt);
    if (coinsOfPlayer() != coins_) {
        coins_ = coinsOfPlayer();
        money->setString(std::to_string(coins_));
    }
    if (UserData::instance()->getGem() != gems_) {
        gems_ = UserData::instance()->getGem();
        diamond->setString(std::to_string(gems_));
    }
    // What follows runs just on frames where the gift count has changed. After a 5-gem gift, a
    // count going from 3 to 2 reports one item at 5; the cost then returns to 0, so the next
    // change reports nothing.
    if (giftsOfPlayer() == giftsLeft_) return;
    giftsLeft_ = giftsOfPlayer();
    count->setString(std::to_string(giftsLeft_));
    if (pendingCost_ == 0) return;
    host::AnalyticsItem::onPurchase(pendingItem_.c_str(), 1, static_cast<double>(pendingCost_));
    pendingCost_ = 0;
}

// option runs from 1 to 3 and is turned into an index without a check, so callers must stay in
// that range. A gift barred during the tutorial returns before anything is noted or sent.
void CCBPopupFriendGive::give(int option) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const Option& o = kOptionTable[static_cast<std::size_t>(option - 1)];
    if (!o.duringTutorial && GuideMgr::instance().isRunning()) return;
    if (o.itemKey) {
        pendingCost_ = o.cost;
        pendingItem_ = text(o.itemKey);
        ViewHelper::startLoading();
    } else {
        // A free gift never reports an earlier paid one as bought.
        pendingCost_ = 0;
        pendingItem_.clear();
    }
    Network::instance()->donateLife(target_, kDonateKind, option);
}

void CCBPopupFriendGive::give1(engine::Object*, unsigned) { give(1); }
void CCBPopupFriendGive::give2(engine::Object*, unsigned) { give(2); }
void CCBPopupFriendGive::give3(engine::Object*, unsigned) { give(3); }

void CCBPopupFriendGive::handleDonateReply(const pb::Result& result) {
    // A success leaves the pending gift alone, because its report waits for the count to change in
    // update.
    if (result.code() == pb::CODE_SUCCESS) return;
    pendingCost_ = 0;
    pendingItem_.clear();
}

void CCBPopupFriendGive::onBackPressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    GuideMgr& guide = GuideMgr::instance();
    // While the tutorial runs, the popup closes only at this step. The step is tested again below
    // because that point is also reached with no tutorial running.
    if (guide.isRunning() && guide.mGuideStep != GUIDE_STEP_FRIEND_GIFT_CLOSE) return;
    if (guide.mGuideStep == GUIDE_STEP_FRIEND_GIFT_CLOSE)
        guide.sendAnalyticsGuideEventAfterRegister("添加好友教程完成", "Step_037");
    guide.stopGuide();
    removeFromParent();
}
