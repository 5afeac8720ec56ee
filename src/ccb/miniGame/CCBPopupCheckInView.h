#pragma once

#include <optional>

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBRewardCatView;

// The daily check-in calendar of the town HUD: the month's days with their signed marks, a weekday header whose
// icons tell what each weekday pays, today's sign button, and a bar of the days signed in a row with the button of
// the in-a-row reward. Signing or taking that reward opens the reward page over the hidden calendar; the page's
// answer comes back through refreshDailyCheckInView, and its close through refresh(). The calendar owns the
// status of the last answer.
class CCBPopupCheckInView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"miniGame", "checkInView"};
    static constexpr float kCellGapX = 8;
    static constexpr float kCellGapY = 5;
    static constexpr float kFontSize = 24;
    static constexpr float kCellStroke = 0.5f;
    static constexpr float kHeaderIconScale = 0.7f;
    static constexpr int kSignAniLabelTag = 1;
    // Tags in a day's cell: its signed mark, and its number, drawn over the mark. Today's number gives way to the
    // sign button's title (the glow over the cell shows it) until today is signed.
    static constexpr int kSignedMarkTag = 2;
    static constexpr int kDayLabelTag = 3;
    static constexpr int kDayLabelZ = 1;
    // The bar is full at this many days in a row.
    static constexpr int kBarDays = 5;
    static constexpr const char* kSignedPicture = "ccb/ccbResources/reward/reward_sign.png";

    static engine::Ref<CCBPopupCheckInView> createView() { return ::createView<CCBPopupCheckInView>(); }

    void onLoadCompleted() override;
    void initCheckinView(const pb::PbCheckinStatus& status);
    void initDayView();
    // The reward page's check-in answer, applied only while the page is open.
    void refreshDailyCheckInView(const pb::PbCheckinStatus& status);
    // The reward page has closed: after a sign today's cell shows its mark; the bar and the in-a-row button follow
    // the last answer.
    void refresh();
    void showRewardCatView(int type, int currencyType);
    void onClickSign();
    void action();
    void onBackPressed();
    void updateSignDays(float dt);
    // The reward page is gone.
    void forgetRewardView();

    int getTodayWeekday() const { return todayWeekday_; }
    int getSignedCount() const { return signedCount_; }
    bool isRefreshPending() const { return refreshPending_; }
    engine::Button* getSignButton() const { return signButton_.get(); }
    CCBRewardCatView* getRewardView() const { return rewardView_.get(); }
    const pb::PbCheckinStatus* getStatus() const { return status_ ? &*status_ : nullptr; }
    engine::Sprite* getSignAni() const { return signAni; }
    engine::Sprite* getRewardBar() const { return rewardBar; }
    engine::Sprite* getDayItem() const { return dayItem; }
    engine::Button* getInARowButton() const { return arowRewadButton; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onBack(engine::Button* sender, unsigned event);
    void onAction(engine::Button* sender, unsigned event);
    void addHeader(float w);
    void scheduleBar();

    engine::LayerColor* calendarLayer = nullptr;
    engine::Sprite* dayItem = nullptr;
    engine::Label* dayLabel = nullptr;
    engine::Sprite* dayTitleItem = nullptr;
    engine::Sprite* rewardBar = nullptr;
    engine::Sprite* rewardImg = nullptr;
    engine::Sprite* signAni = nullptr;
    engine::Label* title = nullptr;
    engine::Label* weekLabel = nullptr;
    engine::Button* arowRewadButton = nullptr;

    std::optional<pb::PbCheckinStatus> status_;
    int todayWeekday_ = -1;
    int signedCount_ = 0;
    bool refreshPending_ = false;
    // Whether an answer to a sign (not only to the in-a-row reward) came while the page was open.
    bool signAnswered_ = false;
    engine::Weak<engine::Button> signButton_;
    engine::Weak<CCBRewardCatView> rewardView_;
};

using CCBPopupCheckInViewLoader = CCBLoader<CCBPopupCheckInView>;
