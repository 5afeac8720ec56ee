/*
 * Builds the month as a grid of day cells and carries today's sign from the click to the signed
 * mark. initCheckinView keeps a copy of the status and creates the header, the cells and the bar
 * schedule from it; a click then opens the reward page as a sibling of the hidden calendar. An
 * answer replaces status_ and is passed on to that page, but the calendar's own nodes wait until
 * the page closes and calls refresh(). refreshPending_ and signAnswered_ remember in between
 * whether an answer came and whether it was for a sign.
 */
#include "ccb/miniGame/CCBPopupCheckInView.h"

#include <algorithm>
#include <string>

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "minigame/CheckInCalendar.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kBarSchedule = "updateSignDays";
constexpr const char* kWeekPicture = "ccb/ccbResources/reward/reward_week.png";
constexpr const char* kPastPicture = "ccb/ccbResources/reward/reward_day1.png";
constexpr const char* kFuturePicture = "ccb/ccbResources/reward/reward_day2.png";
constexpr const char* kTodayPicture = "ccb/ccbResources/reward/reward_day3.png";
constexpr const char* kOutsidePicture = "ccb/ccbResources/reward/reward_day4.png";
constexpr const char* kSignTitle = "sign";
constexpr engine::Point kHeaderIconAt{29, 27};
constexpr engine::Point kHeaderLabelAt{95, 27};
// Column 0 is the other weekend column, so the grid's weeks run from Sunday to Saturday.
constexpr int kSaturday = 6;
// The bar's ends: small counts get a little more, four a little less, so that the fill meets the marks.
constexpr int kBarBonusOne = 26, kBarBonusTwo = 13, kBarCutFour = 26;
// The bar grows by one hundredth of its texture's width per tick, so a full bar takes about a
// hundred ticks.
constexpr float kBarStepShare = 100;

struct CellLook {
    const char* picture;
    engine::Color3B color;
    engine::Color3B stroke;
};

std::string text(const std::string& key) { return Language::instance()->getText(key.c_str(), ""); }

// Cells outside the month are settled first, because their day numbers belong to a neighbouring
// month and must not be compared with today. With today = 15, day 14 gets the past picture, 15
// today's and 16 the future one; the column only changes the colours.
CellLook lookOf(const CheckInCalendar::Cell& cell, int column, int today) {
    if (!cell.inMonth) return {kOutsidePicture, {74, 74, 74}, {0, 0, 0}};
    const char* picture = cell.day < today ? kPastPicture : cell.day == today ? kTodayPicture : kFuturePicture;
    if (column == 0 || column == kSaturday) return {picture, {255, 239, 129}, {92, 22, 23}};
    return {picture, {255, 255, 255}, {91, 71, 23}};
}

// Shared by initDayView, for days already signed, and refresh(), for the day just signed, so both
// marks look alike and carry the same tag.
void markSigned(engine::Node* cell) {
    const engine::Size size = cell->getContentSize();
    if (engine::Sprite* mark =
            ViewHelper::addImageToCenter(cell, CCBPopupCheckInView::kSignedPicture, {size.width / 2, size.height / 2}))
        mark->setTag(CCBPopupCheckInView::kSignedMarkTag);
}

// Used for the cell's own number and for the one in signAni, which stands in for it while today
// can be signed; both must be styled from the same look.
void styleDayLabel(engine::Label* label, int day, const CellLook& look) {
    label->setString(std::to_string(day));
    label->setColor(look.color);
    label->enableStroke(look.stroke, CCBPopupCheckInView::kCellStroke);
}

}  // namespace

void CCBPopupCheckInView::bind(engine::ScreenBindings& b) {
    b.member("calendarLayer", calendarLayer);
    b.member("dayItem", dayItem);
    b.member("dayLabel", dayLabel);
    b.member("dayTitleItem", dayTitleItem);
    // The only optional node: a layout without the bar still loads, so each use of rewardBar has
    // to check for null.
    b.optional("rewardBar", rewardBar);
    b.member("rewardImg", rewardImg);
    b.member("signAni", signAni);
    b.member("title", title);
    b.member("weekLabel", weekLabel);
    b.member("arowRewadButton", arowRewadButton);
    b.handler("onBackPressed", &CCBPopupCheckInView::onBack);
    b.handler("action", &CCBPopupCheckInView::onAction);
}

// Puts the nodes into their idle state before any status is known: the glow paused and hidden, the
// bar empty.
void CCBPopupCheckInView::onLoadCompleted() {
    signAni->pauseSchedulerAndActions();
    signAni->setVisible(false);
    if (rewardBar) {
        // The size is read before setTextureRect below shrinks the bar to zero width.
        const engine::Size size = rewardBar->getContentSize();
        rewardBar->setAnchorPoint({0, 0.5f});
        // With the anchor now at the left edge, moving left by half the width keeps a centred bar
        // in place: a bar 100 wide at x = 200 goes to x = 150. From there it grows only to the
        // right.
        rewardBar->setPositionX(rewardBar->getPositionX() - size.width / 2);
        rewardBar->setTextureRect({0, 0, 0, size.height});
        rewardBar->setVisible(true);
    }
    ViewHelper::initTitleWith(title, text("DAILY_REWARD_TITLE").c_str());
    ViewHelper::addBackground(this);
}

// Entry point after loading. The status and the weekday must be set before initDayView draws from
// them, and the weekday also picks the currency when a reward page is opened later.
void CCBPopupCheckInView::initCheckinView(const pb::PbCheckinStatus& status) {
    status_ = status;
    todayWeekday_ = CheckInCalendar::todayWeekday(status.monthfirstdayofweek(), status.nowdate());
    engine::logDebug("今天星期%d", todayWeekday_);
    engine::logDebug("第一个星期日是多少号(%d), 这个月的第一天是日期几(%d), 这个月有多少天(%d), 当前的日期(%d)",
                     status.firstsunday(), status.monthfirstdayofweek(), status.monthdaycount(), status.nowdate());
    // A new status starts with no answer waiting, so closing a page that got none leaves the
    // calendar unchanged.
    refreshPending_ = false;
    signAnswered_ = false;
    engine::logDebug("initWithFrame:checkInARow = %d, inArowRewadStatus = %d", status.checkininarow(),
                     status.inarowrewadstatus() ? 1 : 0);
    initDayView();
}

// The hidden dayTitleItem serves as a template for position only. The spacing uses w, the width of
// a day cell, so that the header keeps the same pitch as the columns below: with w = 80 each
// column starts 88 further right.
void CCBPopupCheckInView::addHeader(float w) {
    signedCount_ = 0;
    dayTitleItem->setVisible(false);
    engine::Node* parent = dayTitleItem->getParent();
    for (int i = 0; i < CheckInCalendar::kColumns; ++i) {
        engine::Ref<engine::Sprite> week = ViewHelper::createSpriteWithFile(kWeekPicture);
        // A missing picture leaves a gap; the later columns keep their places because x comes from
        // i.
        if (!week) continue;
        week->setPosition(dayTitleItem->getPositionX() + (w + kCellGapX) * static_cast<float>(i),
                          dayTitleItem->getPositionY());
        parent->addChild(week.get());
        if (engine::Ref<engine::Sprite> icon =
                ViewHelper::createSpriteWithFile(CheckInCalendar::getDayFileByIndex(i))) {
            icon->setScale(kHeaderIconScale);
            icon->setPosition(kHeaderIconAt);
            week->addChild(icon.get());
        }
        engine::Ref<engine::Label> name =
            engine::Label::create(text("DAY_OF_WEEK_" + std::to_string(i)), ViewHelper::kFontName, kFontSize);
        name->setAnchorPoint({1, 0.5f});
        name->setPosition(kHeaderLabelAt);
        week->addChild(name.get());
    }
}

// Lays the cells out row by row from dayItem's position, in the order CheckInCalendar returns
// them. Today's cell gets a button instead of its number if a check-in is left. Does nothing until
// a status is set.
void CCBPopupCheckInView::initDayView() {
    if (!status_) return;
    const pb::PbCheckinStatus& status = *status_;
    const engine::Size cellSize = dayItem->getContentSize();
    const float w = cellSize.width, h = cellSize.height;
    addHeader(w);
    engine::logDebug("这个月有多少个星期 %d",
                     CheckInCalendar::rowCount(status.monthfirstdayofweek(), status.monthdaycount()));
    signedCount_ = status.checkininarow();
    engine::Node* parent = dayItem->getParent();
    const std::vector<CheckInCalendar::Cell> cells =
        CheckInCalendar::cells(status.firstsunday(), status.monthfirstdayofweek(), status.monthdaycount());
    float y = dayItem->getPositionY();
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const int column = static_cast<int>(n % CheckInCalendar::kColumns);
        // Each new row starts at column 0 and moves down by one cell and its gap, except the
        // first: with h = 60 the second row lies 65 lower.
        if (column == 0 && n > 0) y -= h + kCellGapY;
        const float x = dayItem->getPositionX() + (w + kCellGapX) * static_cast<float>(column);
        const CheckInCalendar::Cell& cell = cells[n];
        const CellLook look = lookOf(cell, column, status.nowdate());
        // Today can be signed only while check-ins are left; otherwise it is drawn as a plain cell
        // with today's picture.
        const bool signable = cell.inMonth && cell.day == status.nowdate() && status.checkintimes() > 0;
        engine::Ref<engine::Sprite> sprite = ViewHelper::createSpriteWithFile(signable ? kPastPicture : look.picture);
        if (!sprite) continue;
        sprite->setPosition(x, y);
        parent->addChild(sprite.get());
        engine::Ref<engine::Label> label =
            engine::Label::create(std::to_string(cell.day), ViewHelper::kFontName, kFontSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(w / 2, h / 2);
        styleDayLabel(label.get(), cell.day, look);
        // The number is created even when hidden, since refresh() looks it up by tag and shows it
        // once today is signed.
        label->setVisible(!signable);
        // The signed mark is added after this label, so the explicit z order, not the order of
        // adding, keeps the number on top.
        sprite->addChild(label.get(), kDayLabelZ, kDayLabelTag);
        if (signable) {
            engine::Ref<engine::Button> sign =
                ViewHelper::createControlButton(kSignTitle, kFontSize, engine::colors::white, cellSize,
                                                [this](engine::Object*, unsigned) { onClickSign(); });
            sign->setPosition(w / 2, h / 2);
            sprite->addChild(sign.get());
            // A weak handle, because the cell owns the button and refresh() needs it later to find
            // that cell.
            signButton_ = engine::Weak<engine::Button>(sign.get());
            signAni->resumeSchedulerAndActions();
            signAni->setVisible(true);
            // The glow and the cells may have different parents, so the cell's position goes
            // through world space into the space of the glow's parent.
            signAni->setPosition(signAni->getParent()->convertToNodeSpace(parent->convertToWorldSpace({x, y})));
            if (auto* number = signAni->getChildByTag<engine::Label>(kSignAniLabelTag))
                styleDayLabel(number, cell.day, look);
        }
        // The list counts from 0 and the days from 1: day 1 reads entry 0. Days beyond the end of
        // the list get no mark.
        if (cell.inMonth && cell.day - 1 < status.status_size()) {
            const bool isSigned = status.status(cell.day - 1);
            if (isSigned) markSigned(sprite.get());
            engine::logDebug("%d 号 %s", cell.day, isSigned ? "已签到" : "没签到");
        }
    }
    updateChildrenTouchPriority();
    engine::logDebug("已签到日期数 = %d", signedCount_);
    scheduleBar();
    arowRewadButton->setEnabled(status.inarowrewadstatus());
}

// Dropping the old schedule first leaves a single one under this key, also when refresh() restarts
// a bar that is still growing. The bar continues from its present width.
void CCBPopupCheckInView::scheduleBar() {
    unschedule(kBarSchedule);
    schedule(kBarSchedule, [this](float dt) { updateSignDays(dt); });
}

// One growth step. The elapsed time is ignored, so the speed depends on how often the schedule
// fires.
void CCBPopupCheckInView::updateSignDays(float) {
    if (!rewardBar || signedCount_ == 0) return;
    engine::Texture* texture = rewardBar->getTexture();
    if (!texture) return;
    const engine::Size full = texture->getContentSize();
    const float W = full.width, H = full.height;
    // The sprite's content width follows its texture rect, so the bar's present width serves as
    // the progress and no separate counter is kept.
    const float w = rewardBar->getContentSize().width;
    // The step that would reach or pass the full width snaps to it, so the rect never extends
    // beyond the texture.
    if (w + W / kBarStepShare >= W) {
        rewardBar->setTextureRect({0, 0, W, H});
        unschedule(kBarSchedule);
        return;
    }
    rewardBar->setTextureRect({0, 0, w + W / kBarStepShare, H});
    // With W = 500 a step is 5, and the targets for one to four days are 126, 213, 300 and 374;
    // five days aim at 500 and end in the snap above.
    int target = static_cast<int>(static_cast<float>(signedCount_) * W / kBarDays);
    if (signedCount_ == 1) target += kBarBonusOne;
    if (signedCount_ == 2) target += kBarBonusTwo;
    if (signedCount_ == 4) target -= kBarCutFour;
    // w is the width before this tick's step, so the bar stops one step after reaching the target:
    // for 213 it finds w = 215 and stays at 220.
    if (static_cast<float>(target) <= w) unschedule(kBarSchedule);
}

// Opens the page for a sign; the request itself is sent from the page's own button.
void CCBPopupCheckInView::onClickSign() {
    engine::logDebug("open CatVIEW");
    showRewardCatView(CCBRewardCatView::kSign, CheckInCalendar::getCurrencyType(todayWeekday_));
}

void CCBPopupCheckInView::onAction(engine::Button*, unsigned) { action(); }

void CCBPopupCheckInView::action() {
    engine::logDebug("do checkInView action");
    GameSound::instance()->playSound(SOUND_BUTTON);
    showRewardCatView(CCBRewardCatView::kInARowReward, CheckInCalendar::getCurrencyType(todayWeekday_));
}

// Needs a status and a parent, as the page is added beside the calendar and not inside it: a child
// would vanish when the calendar hides itself below.
void CCBPopupCheckInView::showRewardCatView(int type, int currencyType) {
    engine::Node* parent = getParent();
    if (!status_ || !parent) return;
    engine::Ref<CCBRewardCatView> view = CCBRewardCatView::createView();
    if (!view) return;
    // The page takes its own copy of the status, so a later answer has to be handed to it as well.
    view->initRewardInfo(*status_, type, currencyType);
    parent->addChild(view.get());
    if (auto* popup = dynamic_cast<CCBBasePopup*>(parent)) popup->updateChildrenTouchPriority();
    view->setParentView(this);
    // Kept weak because the parent owns the page; refreshDailyCheckInView uses it to tell whether
    // the page is still there.
    rewardView_ = engine::Weak<CCBRewardCatView>(view.get());
    setVisible(false);
    updateChildrenTouchPriority();
}

// Without an open page the answer is dropped and status_ stays as it was.
void CCBPopupCheckInView::refreshDailyCheckInView(const pb::PbCheckinStatus& status) {
    CCBRewardCatView* view = rewardView_.get();
    if (!view) return;
    refreshPending_ = true;
    // Set but not cleared here, so a sign answer still counts at closing even if another answer
    // follows it.
    if (view->getCheckinType() == CCBRewardCatView::kSign) signAnswered_ = true;
    status_ = status;
    view->handleNetworkData(*status_);
}

// Called by the page as it closes. Returns early if no answer came, so backing out of the page
// leaves cell, bar and button alone.
void CCBPopupCheckInView::refresh() {
    if (!refreshPending_ || !status_) return;
    // Capped at the bar's length: seven days in a row count as five here.
    signedCount_ = std::min(status_->checkininarow(), kBarDays);
    engine::logDebug("已签到日期数2 = %d", signedCount_);
    if (signAnswered_) {
        signAni->stopAllActions();
        signAni->setVisible(false);
        engine::Button* sign = signButton_.get();
        // The button's parent is today's cell. The cell must be taken before the button is
        // removed, since the link is lost afterwards.
        if (sign && sign->getParent()) {
            engine::Node* cell = sign->getParent();
            markSigned(cell);
            if (engine::Node* number = cell->getChildByTag(kDayLabelTag)) number->setVisible(true);
            sign->removeFromParent();
            // With the handle empty, a second refresh() does not add another mark to the cell.
            signButton_ = engine::Weak<engine::Button>();
        }
    }
    arowRewadButton->setEnabled(status_->inarowrewadstatus());
    scheduleBar();
}

void CCBPopupCheckInView::forgetRewardView() { rewardView_ = engine::Weak<CCBRewardCatView>(); }

void CCBPopupCheckInView::onBack(engine::Button*, unsigned) { onBackPressed(); }

// Inside the village the calendar is closed through closeView; under any other parent it detaches
// itself. Removal may destroy the object, so nothing may follow it.
void CCBPopupCheckInView::onBackPressed() {
    if (auto* hud = dynamic_cast<CCBVillage*>(getParent())) {
        hud->closeView(this);
        return;
    }
    removeFromParent();
}
