/*
 * Fills one reward row from either of two sources, a promotion reward or a row of the refresh
 * table, and sends the matching claim. Both initRewardViewBy overloads pass a status to
 * setBgSprite, set the title and let CCBPopupDailyReward add the reward parts to rewardNode. The
 * button's tag carries the source on to actionSelected, which picks the request from it. The
 * screen must be loaded first, since both overloads use the bound nodes at once.
 */
#include "ccb/tips/CCBRewardCell.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kTitleSize = 24;
constexpr float kTitleStroke = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string daily(const char* file) { return GameCommon::getCcbResroucePath("daily", file); }

}  // namespace

void CCBRewardCell::bind(engine::ScreenBindings& b) {
    b.member("bgSpr", bgSpr);
    b.member("decLabel", decLabel);
    b.member("iconSpr", iconSpr);
    b.member("nameLabel", nameLabel);
    b.member("selectSpr", selectSpr);
    b.member("statusSpr", statusSpr);
    b.member("rewardNode", rewardNode);
    b.member("button", button);
    b.handler("actionSelected", &CCBRewardCell::actionSelected);
}

void CCBRewardCell::onLoadCompleted() { selectSpr->setVisible(false); }

void CCBRewardCell::setTitle(const std::string& title) {
    ViewHelper::setLabelProperty(nameLabel, title.c_str(), engine::colors::white, engine::colors::black, kTitleSize,
                                 kTitleStroke);
}

// Keeps a copy of the reward, because actionSelected needs its rewardid long after this call. The
// button's tag is left alone, so a press ends in the default case there.
void CCBRewardCell::initRewardViewBy(const pb::PbPromotionReward& reward, int promoId, CCBPopupDailyReward* owner) {
    reward_ = reward;
    promoId_ = promoId;
    owner_ = owner;
    mayClaim_ = true;
    setBgSprite(reward.rewardstatus());
    setTitle(reward.name());
    // The three lists are parallel: a part goes only as far as the shortest of them.
    const int parts = std::min({reward.currencytype_size(), reward.currencyvalue_size(), reward.currencynum_size()});
    float x = 0;
    const float y = rewardNode->getContentSize().height;
    for (int i = 0; i < parts; ++i) {
        // x moves on by what addRewardPart returns plus kPartGap, which lines the parts up from
        // left to right. With lists of 3, 3 and 2 entries two parts are added.
        x += CCBPopupDailyReward::addRewardPart({x, y}, rewardNode, reward.currencytype(i), reward.currencyvalue(i),
                                                reward.currencynum(i), owner, true) +
             CCBPopupDailyReward::kPartGap;
    }
}

void CCBRewardCell::initRewardViewBy(const RefreshData& row, CCBPopupDailyReward* owner) {
    owner_ = owner;
    mayClaim_ = true;
    button->setVisible(false);
    const UserData::Status& player = UserData::instance()->status();
    const int kind = row.values[kKindColumn];
    int status = kNotYet;
    std::string title;
    if (kind == REFRESH_ONLINE_REWARD) {
        // An online reward is claimable only when it is the next one due and less than one second
        // is left to wait.
        if (row.values[kOnlineSecondsColumn] == player.nextOLReward && player.nextOLRewardSecond < 1) {
            status = kClaimable;
            button->setTag(kOnlineButtonTag);
            button->setVisible(true);
        }
        // The column holds seconds and is divided down to whole minutes: 1800 gives 30, and 90
        // gives 1.
        title = TextFormat::format(text("DAILY_REWARD_8"),
                                   {GameCommon::getTimeByMin(row.values[kOnlineSecondsColumn] / 60)});
    } else {
        const int level = row.values[kLevelColumn];
        if (kind == REFRESH_LEVEL_PACK && level <= player.level) {
            status = kClaimable;
            button->setTag(kLevelPackButtonTag);
            button->setVisible(true);
            // Each pack up to the player's level looks claimable, but only the one equal to
            // levelPacksValue may be claimed. At level 30 with levelPacksValue 10, the rows for 10
            // and 20 both show the button, and a press on 20 brings the toast that names 10.
            mayClaim_ = level == player.levelPacksValue;
        }
        title = TextFormat::format(text("DAILY_REWARD_11"), {static_cast<long long>(level)});
    }
    setTitle(title);
    setBgSprite(status);
    CCBPopupDailyReward::addRewardPart({0, rewardNode->getContentSize().height}, rewardNode,
                                       row.values[kRewardTypeColumn], row.values[kRewardValueColumn], 1, owner, true);
}

// The status alone decides in the end whether the button shows, whatever a caller set before. An
// unlisted status returns before anything is touched, so pictures, status_ and button stay as they
// were.
void CCBRewardCell::setBgSprite(int status) {
    const char* mark = nullptr;
    const char* background = nullptr;
    bool shown = false;
    switch (status) {
        case kNotYet:
        case kNotYetToo:
            mark = "daily_mark3.png", background = "daily_daily_car2.png";
            break;
        case kClaimable:
            mark = "daily_mark1.png", background = "daily_daily_car.png", shown = true;
            break;
        case kTaken:
            mark = "daily_mark2.png", background = "daily_daily_car2.png";
            break;
        default:
            return;
    }
    status_ = status;
    ViewHelper::setSpriteTexture(statusSpr, daily(mark));
    ViewHelper::setSpriteTexture(bgSpr, daily(background));
    button->setVisible(shown);
}

void CCBRewardCell::actionSelected(engine::Object*, unsigned) {
    switch (button->getTag()) {
        case kOnlineButtonTag:
            ViewHelper::startLoading();
            Network::instance()->refreshUse(REFRESH_ONLINE_REWARD);
            break;
        case kLevelPackButtonTag:
            // Checked before startLoading, so a refused press sends nothing and starts no loading
            // display.
            if (!mayClaim_) {
                ViewHelper::showFadeToastText(TextFormat::format(
                    text("ONLINE_REWARD_1"), {static_cast<long long>(UserData::instance()->status().levelPacksValue)}));
                return;
            }
            ViewHelper::startLoading();
            Network::instance()->refreshUse(REFRESH_LEVEL_PACK);
            break;
        default:
            // Without a promotion reward there is no rewardid to send.
            if (!reward_) return;
            ViewHelper::startLoading();
            Network::instance()->requestPromotionDo(promoId_, reward_->rewardid());
            break;
    }
}
