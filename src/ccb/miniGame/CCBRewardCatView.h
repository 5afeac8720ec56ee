#pragma once

#include <optional>
#include <string>

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

class CCBPopupCheckInView;

// The reward page of the daily check-in, over the hidden calendar: the kind of today's reward (or of the in-a-row
// reward) with the check-ins left, and the button that sends the check-in. The server's answer starts one cat per
// reward across the page; when the last cat has arrived the result page opens one box per reward. It works on a
// copy of the calendar's status and may be opened without one, or without a calendar, as a developer screen does.
class CCBRewardCatView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"miniGame", "rewardCatView"};
    enum CheckinType : int { kSign = 1, kInARowReward = 2 };
    static constexpr int kRewardItemId = 181011;
    static constexpr int kCatTag = 1;
    static constexpr float kCatMargin = 70;
    static constexpr float kTipSeconds = 0.5f;
    static constexpr float kStrokeWidth = 2;
    static constexpr const char* kVipDigits = "ccb/ccbResources/reward/reward_vipnumber.png";

    static engine::Ref<CCBRewardCatView> createView() { return ::createView<CCBRewardCatView>(); }

    void onLoadCompleted() override;
    void initRewardInfo(const pb::PbCheckinStatus& status, int type, int currencyType);
    void initView();
    void setParentView(CCBPopupCheckInView* view);
    // Sends the check-in of the page's type with the result page cleared.
    void checkIn();
    // The check-in's answer: one cat for each reward, the tip, and the count left.
    void handleNetworkData(const pb::PbCheckinStatus& status);
    void startAllCatAction(int grade);
    void stopAllCatAction();
    // Called by each cat as it arrives; the last one opens the result page with a box for each reward.
    void showResultView();
    void refresh();
    void showTip();
    void hideTip();
    void onBackPressed();

    // The reward's picture: an item's icon, a currency's, or the folder alone for a kind it does not know.
    static std::string getCurrencyFileBy(int type, int value);
    static std::string getCurrencyDescBy(int type);

    int getCheckinType() const { return checkinType_; }
    int getRewardType() const { return rewardType_; }
    int getCatsRunning() const { return catsRunning_; }
    engine::Node* getActionNode() const { return actionNode; }
    engine::Node* getBoxAniNode() const { return boxAniNode; }
    engine::Node* getPreView() const { return preView; }
    engine::Node* getResultView() const { return resultView; }
    engine::Label* getRemain() const { return remain; }
    engine::Label* getRewardName() const { return rewardName; }
    engine::Button* getRewardButton() const { return rewardBtn; }
    engine::Sprite* getTip() const { return tip; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClickGetReward(engine::Button* sender, unsigned event);
    void onBack(engine::Button* sender, unsigned event);
    void setRewardPicture();

    engine::Node* actionNode = nullptr;
    engine::Node* boxAniNode = nullptr;
    engine::Label* btnLabel = nullptr;
    engine::Node* preView = nullptr;
    engine::Label* remain = nullptr;
    engine::Node* resultView = nullptr;
    engine::Sprite* reward = nullptr;
    engine::Label* rewardDesc = nullptr;
    engine::Label* rewardName = nullptr;
    engine::Sprite* vip = nullptr;
    engine::Button* rewardBtn = nullptr;
    engine::Sprite* reward_bg = nullptr;
    engine::Sprite* tip = nullptr;

    int checkinType_ = 0;
    int rewardType_ = 0;
    int catsRunning_ = 0;
    std::optional<pb::PbCheckinStatus> status_;
    // The calendar may be closed under the page.
    engine::Weak<CCBPopupCheckInView> calendar_;
};

using CCBRewardCatViewLoader = CCBLoader<CCBRewardCatView>;
