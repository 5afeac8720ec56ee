#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Object;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBFragmentCard;
class CCBFragmentSection;
class FragmentRewardView;

// The town's lucky-box screen. It asks the server for the boxes (1565) and lays them out as one card per table
// group, draws from a box (1566; a gem price is confirmed first unless the player chose not to be asked) and hands
// what a draw yielded to the reveal on top of itself. A gem price is reported as a purchase only once a draw for
// it succeeded; a cancelled or refused draw forgets it. It takes part in the tutorial's draw steps.
class CCBFragmentGetView : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"fragmentGetView", "fragmentGetView"};
    static constexpr int kTownTag = town::kTagFragmentDraw;
    static constexpr int kGemCurrency = 2;
    static constexpr int kCoinCurrency = 1;
    static constexpr int kHelpPicture = 14;
    static constexpr float kRowDrop = 50;
    static constexpr float kFirstCardLeft = 166;
    static constexpr float kCardGap = 100;

    static constexpr const char* kAlternateClass = "bgView_0";

    static engine::Ref<CCBFragmentGetView> createView();
    ~CCBFragmentGetView() override;

    void onLoadCompleted() override;
    void initView();
    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBFragmentGetView::handleNetworkData;

    void refreshSection();
    static bool compare_lucky(const pb::PbLuckyBox& a, const pb::PbLuckyBox& b);
    void attemptToCheckBox(CCBFragmentSection* section);
    void requestOpenBox(int boxId);
    void openBox(const google::protobuf::RepeatedPtrField<pb::PbLuckyBoxResult>& results);
    void removeFragmentReward();
    void confirmTouched(int code, CCBPopupConfirmView* view) override;
    void actionBack(engine::Object* sender, unsigned event);
    void openHelperView(engine::Object* sender, unsigned event);
    void update(float dt) override;

    virtual bool getIsAnimating() const { return isAnimating_; }
    virtual void setIsAnimating(bool animating) { isAnimating_ = animating; }

    const std::vector<CCBFragmentCard*>& getCards() const { return cards_; }
    const std::vector<CCBFragmentSection*>& getSections() const { return sections_; }
    FragmentRewardView* getRewardView() const { return rewardView_; }
    int getDrawnBoxId() const { return drawnBoxId_; }
    int getPendingCost() const { return pendingCost_; }
    const std::string& getPendingCostText() const { return pendingCostText_; }
    const std::vector<int>& getUnlockedJobs() const { return unlockedJobs_; }
    const pb::PbLuckyBoxList* getLuckyBoxList() const { return luckyBoxList_.get(); }
    engine::Label* getLabel(const std::string& name) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onBoxList(const pb::Result& result);
    void onDraw(const pb::Result& result);
    void clearCards();
    static void refreshCurrencyLabel(engine::Label* label, int value);

    std::unique_ptr<pb::PbLuckyBoxList> luckyBoxList_;
    std::vector<CCBFragmentCard*> cards_;
    std::vector<CCBFragmentSection*> sections_;
    FragmentRewardView* rewardView_ = nullptr;
    int drawnBoxId_ = -1;
    bool loaded_ = false;
    bool isAnimating_ = false;
    std::vector<int> unlockedJobs_;
    int pendingCost_ = 0;
    std::string pendingCostText_;

    engine::Label* LB_COIN = nullptr;
    engine::Label* LB_GEM = nullptr;
    engine::Label* LB_GIFTGEM = nullptr;
    engine::Label* LB_TITLE = nullptr;
};

using CCBFragmentGetViewLoader = CCBLoader<CCBFragmentGetView>;
