#pragma once

#include <string>

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class CCBPopupDailyReward;
class ZNTextView;
struct AchievementData;

// One achievement in a table of the town's reward screens: its name and description with the progress filled in,
// the reward it pays, and a mark of its status (open, finished, taken); touching a finished row claims its reward
// (1550). The row borrows its status from the owner's achievement list. Its reward icons show the item information
// of the owner while held; a row without an owner shows them without it.
class AchievementCell : public engine::Layer {
public:
    static constexpr int kOpen = 0;
    static constexpr int kFinished = 1;
    static constexpr float kMarkShare = 0.85f;
    static constexpr float kRewardHeight = 100;
    static constexpr int kRewardButtonPriority = -100;

    static engine::Ref<AchievementCell> create(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner);
    bool initWith(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner);
    // Refills a row the table reuses; a status without a table row leaves the row empty.
    void setStatusData(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner);
    // Claims a finished achievement; whether the claim was sent.
    bool getRewardBy();
    void setSelectedStatus(bool selected);
    void updateRewardBtnPriority();
    static std::string descReplacement(const std::string& text, const pb::PbAchievementStatus& status,
                                       const AchievementData& data);

    bool isSelected() const;
    bool isEmpty() const { return background_ == nullptr || !background_->isVisible(); }
    engine::Node* getRewardNode() const { return rewardNode_.get(); }
    engine::Sprite* getStatusMark() const { return statusMark_.get(); }
    ZNTextView* getNameText() const { return nameText_.get(); }
    int getAchievementId() const { return id_; }

private:
    void buildNodes();
    void fill(const AchievementData& data);
    void showEmpty();
    void refreshRewardView(const AchievementData& data);

    // The status lives in the owner's list; the row never outlives the table that the list fills.
    pb::PbAchievementStatus* status_ = nullptr;
    int id_ = 0;
    engine::Weak<CCBPopupDailyReward> owner_;
    engine::Size size_;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Sprite> light_;
    engine::Ref<engine::Sprite> bar_;
    engine::Ref<ZNTextView> nameText_;
    engine::Ref<engine::Node> rewardNode_;
    engine::Ref<engine::Sprite> statusMark_;
};
