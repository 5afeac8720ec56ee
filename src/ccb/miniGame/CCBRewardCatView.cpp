/*
 * Runs a check-in from the offer to the opened boxes. initRewardInfo fills the preview, checkIn
 * sends the request, and handleNetworkData starts a cat per reward grade and sets catsRunning_.
 * Each cat reports through showResultView, which counts down and swaps the preview for the result
 * with the last one. Closing hands control back to the calendar, if there is one, before the page
 * removes itself.
 */
#include "ccb/miniGame/CCBRewardCatView.h"

#include <map>
#include <random>

#include "app/text/Language.h"
#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kItemReward = 0;
// Scales a draw to a cat's mode: 0.2 gives 0, 0.5 gives 1 and 0.9 gives 2.
constexpr int kCatModes = 3;
constexpr int kBoxGrades = 3;
constexpr const char* kStatFolder = "ccb/ccbResources/stat/";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// A uniform number in [0, 1) from a 32-bit draw.
float unitRandom() {
    // One generator, seeded at the first call and shared by all later ones, so draws in quick
    // succession still differ.
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<float>(static_cast<double>(generator()) / 4294967296.0);
}

}  // namespace

void CCBRewardCatView::bind(engine::ScreenBindings& b) {
    b.member("actionNode", actionNode);
    b.member("boxAniNode", boxAniNode);
    b.member("btnLabel", btnLabel);
    b.member("preView", preView);
    b.member("remain", remain);
    b.member("resultView", resultView);
    b.member("reward", reward);
    b.member("rewardDesc", rewardDesc);
    b.member("rewardName", rewardName);
    b.member("vip", vip);
    b.member("rewardBtn", rewardBtn);
    b.member("reward_bg", reward_bg);
    b.member("tip", tip);
    b.handler("onBackPressed", &CCBRewardCatView::onBack);
    b.handler("onClickGetReward", &CCBRewardCatView::onClickGetReward);
}

// Sets what does not depend on a status. The vip sprite only marks a place: the digits of the
// player's level take over its anchor, position and parent.
void CCBRewardCatView::onLoadCompleted() {
    ViewHelper::setControlButtonTitle(rewardBtn, text("DAILY_CHECK_IN_DO"));
    for (engine::Label* label : {remain, rewardDesc, rewardName, btnLabel})
        label->enableStroke(engine::colors::black, kStrokeWidth);
    const std::string level = std::to_string(UserData::instance()->status().vipLevel);
    if (engine::Ref<engine::LabelAtlas> digits = ViewHelper::getNumLabel(kVipDigits, level, 0)) {
        digits->setAnchorPoint(vip->getAnchorPoint());
        digits->setPosition(vip->getPosition());
        vip->getParent()->addChild(digits.get());
    }
    vip->removeFromParent();
    // The parent may have held the last reference, so the pointer is cleared rather than left to a
    // node that may be gone.
    vip = nullptr;
}

void CCBRewardCatView::setParentView(CCBPopupCheckInView* view) { calendar_ = engine::Weak<CCBPopupCheckInView>(view); }

// The three fields must be set before initView, which reads the status and the currency type;
// checkIn later sends the check-in type.
void CCBRewardCatView::initRewardInfo(const pb::PbCheckinStatus& status, int type, int currencyType) {
    status_ = status;
    checkinType_ = type;
    rewardType_ = currencyType;
    engine::logDebug("checkinTimes=%d", status.checkintimes());
    initView();
}

// Works without a status too, showing a count of 0.
void CCBRewardCatView::initView() {
    const int times = status_ ? status_->checkintimes() : 0;
    std::string name = getCurrencyDescBy(rewardType_);
    // Only a multiple is shown: three check-ins add X3 to the name, a single one leaves it bare.
    if (times >= 2) {
        name.append("X").append(std::to_string(times));
    } else {
        engine::logDebug("rewardname = %s", name.c_str());
    }
    rewardName->setString(name);
    remain->setString(text("DAILY_CHECK_IN_TIME").append(std::to_string(times)));
    // This only turns the button on; refresh() is the one that can turn it off.
    if (times >= 1 || (status_ && status_->inarowrewadstatus())) rewardBtn->setEnabled(true);
    rewardDesc->setString(text("DAILY_DESC"));
    setRewardPicture();
}

// The value matters only for an item, where it is the item id; a currency is found by its type
// alone. An item without data yields the bare folder, which setRewardPicture takes as no picture.
std::string CCBRewardCatView::getCurrencyFileBy(int type, int value) {
    static const std::map<int, const char*> pictures = {
        {UserData::kCurrencyCoin, "t8.png"},    {UserData::kCurrencyGem, "t19.png"},
        {UserData::kCurrencyFaith, "t18.png"},  {UserData::kCurrencyRevival, "t10.png"},
        {UserData::kCurrencyHonor, "t17.png"},  {12, "t_exp.png"},
        {UserData::kCurrencyEnergy, "t21.png"},
    };
    if (type == kItemReward) {
        return ItemDataMgr::instance().getItemData(value) ? ItemDataMgr::instance().getItemIconFile(value)
                                                          : std::string(kStatFolder);
    }
    std::string file(kStatFolder);
    if (auto found = pictures.find(type); found != pictures.end()) file.append(found->second);
    return file;
}

// An unknown kind gives an empty name, so the caller needs no check of its own.
std::string CCBRewardCatView::getCurrencyDescBy(int type) {
    static const std::map<int, const char*> keys = {
        {kItemReward, "REWARD_CAT_VIEW_09"},
        {UserData::kCurrencyCoin, "REWARD_CAT_VIEW_02"},
        {UserData::kCurrencyGem, "REWARD_CAT_VIEW_03"},
        {UserData::kCurrencyFaith, "REWARD_CAT_VIEW_04"},
        {UserData::kCurrencyRevival, "REWARD_CAT_VIEW_05"},
        {UserData::kCurrencyHonor, "REWARD_CAT_VIEW_06"},
        {12, "REWARD_CAT_VIEW_07"},
        {UserData::kCurrencyEnergy, "REWARD_CAT_VIEW_08"},
    };
    auto found = keys.find(type);
    return found == keys.end() ? std::string() : text(found->second);
}

// A kind without a picture of its own leaves the file's picture: the folder alone is no picture.
void CCBRewardCatView::setRewardPicture() {
    const std::string file = getCurrencyFileBy(rewardType_, kRewardItemId);
    if (file == kStatFolder) return;
    if (rewardType_ == kItemReward) {
        // The icon may be just a part of a larger texture, so both the texture and its rect are
        // taken from this temporary sprite. If it can't be created, the old picture stays.
        if (engine::Ref<engine::Sprite> icon = ViewHelper::createSpriteWithFileUsingRandomReader(file)) {
            reward->setTexture(icon->getTexture());
            reward->setTextureRect(icon->getTextureRect());
        }
        return;
    }
    ViewHelper::setSpriteTexture(reward, file);
}

void CCBRewardCatView::onClickGetReward(engine::Button*, unsigned) { checkIn(); }

// Goes back to the preview before sending. The boxes of an earlier result must go here, because
// showResultView only adds new ones and would put them on top of the old.
void CCBRewardCatView::checkIn() {
    boxAniNode->removeAllChildren();
    preView->setVisible(true);
    resultView->setVisible(false);
    Network::instance()->requestDailyCheckInDo(checkinType_);
}

// Reached through the calendar's refreshDailyCheckInView. An answer without grades starts no cat,
// so nothing here opens the result and the preview stays.
void CCBRewardCatView::handleNetworkData(const pb::PbCheckinStatus& status) {
    status_ = status;
    engine::logDebug("handleNetworkData:checkInARow = %d, inArowRewadStatus = %d", status.checkininarow(),
                     status.inarowrewadstatus() ? 1 : 0);
    int cats = 0;
    for (int grade : status.rewardvaluegrade()) {
        startAllCatAction(grade);
        ++cats;
    }
    // Replaces the old count instead of adding to it. It is set after the loop, so a cat has to
    // report after this line, which it does when its timeline ends.
    catsRunning_ = cats;
    showTip();
    refresh();
}

// The cat gets its grade and its reward view before its animation starts, because it reports to
// that view at the end.
void CCBRewardCatView::startAllCatAction(int grade) {
    engine::Ref<CCBCatAnimation> cat = CCBCatAnimation::createView();
    if (!cat) return;
    cat->initRewardGrade(grade);
    cat->setRewardCatView(this);
    actionNode->addChild(cat.get(), 0, kCatTag);
    // Draws a whole-number x and keeps the margin's width free at the right: with a background 640
    // wide the span is 570, and a draw of 0.5 gives 285.
    const float span = reward_bg->getContentSize().width - kCatMargin;
    cat->setPositionX(static_cast<float>(static_cast<int>(unitRandom() * span)));
    cat->startAnimation(static_cast<int>(static_cast<float>(kCatModes) * unitRandom()));
}

void CCBRewardCatView::stopAllCatAction() { actionNode->removeAllChildren(); }

// With three cats the first arrival leaves 2, the second leaves 1, and the third finds 1 and opens
// the result.
void CCBRewardCatView::showResultView() {
    if (catsRunning_ != 1) {
        --catsRunning_;
        return;
    }
    catsRunning_ = 0;
    preView->setVisible(false);
    resultView->setVisible(true);
    if (!status_) return;
    const int rewards = status_->rewardvaluegrade_size();
    for (int a = 0; a < rewards; ++a) {
        // Grades, types and amounts are parallel lists; a reward lacking its type or amount gets
        // no box.
        if (a >= status_->currencytype_size() || a >= status_->currencynum_size()) continue;
        // The box's grade is drawn at random from 1 to 3 and is independent of the grade the cat
        // was given: 0.1 gives 1, 0.5 gives 2, 0.9 gives 3.
        const int grade = 1 + static_cast<int>(static_cast<float>(kBoxGrades) * unitRandom());
        const int type = status_->currencytype(a), value = status_->currencynum(a);
        engine::logDebug("打开宝箱 grade=%d,type=%d,vlaue=%d", grade, type, value);
        engine::Ref<CCBBoxAnimation> box = CCBBoxAnimation::createView();
        if (!box) continue;
        box->initAnimation(type, value, grade, 0);
        box->setScheduleToStart(0);
        boxAniNode->addChild(box.get());
        // Placed by the reward's index, so a skipped reward leaves its space empty. Boxes 100 wide
        // stand at 0, 100, 200.
        box->setPositionX(static_cast<float>(a) * box->getContentSize().width);
    }
    setRewardPicture();
}

// Brings the count and the button up to date after an answer. The count depends on the page's
// type: check-ins left for a sign, 1 or 0 for the in-a-row reward.
void CCBRewardCatView::refresh() {
    int count = 0;
    if (status_ && checkinType_ == kSign) {
        count = status_->checkintimes();
        engine::logDebug("type = 1 剩余次数：%d", count);
    } else if (status_ && checkinType_ == kInARowReward) {
        count = status_->inarowrewadstatus() ? 1 : 0;
        engine::logDebug("type = 2 剩余次数：%d", count);
    }
    remain->setString(text("DAILY_CHECK_IN_TIME").append(std::to_string(count)));
    // Without a status the button is disabled.
    rewardBtn->setEnabled(status_ && status_->checkintimes() > 0);
    setRewardPicture();
}

void CCBRewardCatView::showTip() {
    tip->setVisible(true);
    scheduleOnce(
        "hideTip", [this](float) { hideTip(); }, kTipSeconds);
}

void CCBRewardCatView::hideTip() { tip->setVisible(false); }

void CCBRewardCatView::onBack(engine::Button*, unsigned) { onBackPressed(); }

// The calendar is updated while still hidden and shown afterwards, so the player sees it with the
// new mark already in place.
void CCBRewardCatView::onBackPressed() {
    // The parent may hold the last reference, and the calendar's is only weak, so this one keeps
    // the page alive until the function ends.
    engine::Ref<CCBRewardCatView> keep(this);
    if (CCBPopupCheckInView* calendar = calendar_.get()) {
        calendar->refresh();
        calendar->setVisible(true);
        calendar->updateChildrenTouchPriority();
        calendar->forgetRewardView();
    }
    removeFromParent();
}
