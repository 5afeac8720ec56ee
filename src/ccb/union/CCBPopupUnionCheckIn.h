#pragma once

#include <optional>
#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerInfos;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

class CCBVillage;

// The union's check-in of the day as five seats: empty, a member's (head and name) or a hired guest's, with the
// reward line and the count of seats taken. Before his check-in the player takes an empty seat; after it, an empty
// seat offers a hired guest for gems. Who may sit and what it pays is the server's.
class CCBPopupUnionCheckIn : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionCheckInView"};
    static constexpr int kSeats = 5;
    static constexpr int kNameTag = 1;
    static constexpr int kPictureTag = 101;
    static constexpr int kSeatButtonTag = 1001;
    static constexpr int kEmpty = -1;
    static constexpr int kGuest = 0;
    // The reward line: each picture centred on the line, its amount starting at the picture's right edge.
    static constexpr float kRewardY = 18;
    static constexpr float kRewardX = 25;
    static constexpr float kRewardGap = 40;
    static constexpr float kRewardSize = 22;

    static engine::Ref<CCBPopupUnionCheckIn> createView() { return ::createView<CCBPopupUnionCheckIn>(); }
    void onLoadCompleted() override;

    void initWithParent(CCBVillage* parent) { parent_ = parent; }
    void handleNetworkData(pb::Result* result);
    void confirmTouched(int result, CCBPopupConfirmView* view) override;

    const pb::PbPlayerInfos* getPlayerInfo(int playerId) const;
    int getPlayerCount() const;
    void setIsChecked();
    void addMemberView();
    void addVacancyView(int seat);
    void addRewardView();

    void onBackPressed(engine::Button* sender, unsigned event);
    void action(engine::Button* sender, unsigned event);

    bool isDone() const { return done_; }
    const pb::PbUnionCheckData* getCheckData() const { return data_ ? &*data_ : nullptr; }
    engine::Button* getSeatButton(int seat) const;
    engine::Label* getSeatName(int seat) const;
    engine::Node* getSeatPicture(int seat) const;
    engine::Label* getCountLabel() const { return mCheckInLabel; }
    engine::Sprite* getRewardBg() const { return rewardBg; }
    int getPendingCost() const { return cost_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void takeSeat(int seat, const std::string& name, const std::string& picture);
    void refreshCount();

    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* mCheckInLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* rewardBg = nullptr;

    bool done_ = false;
    std::optional<pb::PbUnionCheckData> data_;
    int pendingSeat_ = 0;
    int cost_ = 0;
    std::string costItem_;
    CCBVillage* parent_ = nullptr;
};

using CCBPopupUnionCheckInLoader = CCBLoader<CCBPopupUnionCheckIn>;
