#pragma once

#include <optional>

#include "core/Ref.h"
#include "data/reward/RefreshDataMgr.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

class CCBPopupDailyReward;

// One row of the daily reward popup: a claimable reward with its status look, its title, its reward icons and a
// claim button. A catalogue row holds a copy of its catalogue reward and claims it by its entry (1581); an online
// reward or level pack row is a row of the refresh table and claims by its refresh kind (1055). Rows never take
// replies: the popup draws new rows when a claim is answered.
class CCBRewardCell : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"tips", "rewardCell"};
    // The looks of a row.
    enum RewardStatus : int { kNotYet = 0, kNotYetToo = 1, kClaimable = 2, kTaken = 3 };
    // Claim button tags of the refresh rows; catalogue rows keep the screen file's.
    static constexpr int kOnlineButtonTag = -1001;
    static constexpr int kLevelPackButtonTag = -1002;
    // Columns of a refresh table row.
    static constexpr int kKindColumn = 0;
    static constexpr int kOnlineSecondsColumn = 4;
    static constexpr int kLevelColumn = 7;
    static constexpr int kRewardTypeColumn = 8;
    static constexpr int kRewardValueColumn = 9;

    static engine::Ref<CCBRewardCell> createView() { return ::createView<CCBRewardCell>(); }

    void onLoadCompleted() override;
    void initRewardViewBy(const pb::PbPromotionReward& reward, int promoId, CCBPopupDailyReward* owner);
    void initRewardViewBy(const RefreshData& row, CCBPopupDailyReward* owner);
    void setBgSprite(int status);
    void actionSelected(engine::Object* sender, unsigned event);

    bool getMayClaim() const { return mayClaim_; }
    int getStatus() const { return status_; }
    engine::Button* getButton() const { return button; }
    engine::Node* getRewardNode() const { return rewardNode; }
    engine::Label* getNameLabel() const { return nameLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setTitle(const std::string& title);

    engine::Sprite* bgSpr = nullptr;
    engine::Label* decLabel = nullptr;
    engine::Sprite* iconSpr = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* selectSpr = nullptr;
    engine::Sprite* statusSpr = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::Button* button = nullptr;

    std::optional<pb::PbPromotionReward> reward_;
    int promoId_ = 0;
    engine::Weak<CCBPopupDailyReward> owner_;
    bool mayClaim_ = true;
    int status_ = kNotYet;
};

using CCBRewardCellLoader = CCBLoader<CCBRewardCell>;
