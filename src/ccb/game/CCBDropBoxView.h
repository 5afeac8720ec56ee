#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CCBDropBox;
class CCBDropBoxRewardView;

// The box draw at the end of a chapter: the battle's reward cards are laid out face up in rows of three, turned
// over, gathered and dealt back, and the player taps one. Which reward a tap reveals is the server's: each pick is
// asked for (1548) before the tap, and the reply names the reward by its place in the list, the price of one more
// pick and whether one is offered. A paid pick that leaves a single card opens that card by itself.
//
// A first reply that fails or does not parse, a reward place outside the list and a pick with no card left would
// leave the paused battle without a way on, so each of them closes the draw (after the server's message, if any).
//
// Each card is drawn over the cards laid out after it, and the revealed card's overlay over them all: the cards fly
// in one after another from the bottom left, face up, and a later card passing an earlier one that has come to
// rest goes under it, so that the earlier card's name stays readable.
class CCBDropBoxView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"game", "dropBoxView"};
    static constexpr engine::Color3B kTitleColor{255, 239, 129};
    static constexpr float kTextStroke = 2;
    static constexpr int kColumns = 3;
    static constexpr float kColumnGap = 40;
    static constexpr float kRowShare = 0.95f;
    static constexpr float kCardScale = 0.95f;
    static constexpr float kFirstColumnX = 330;
    static constexpr float kFirstRowY = 402;
    static constexpr engine::Point kGatherPoint{512, 290};
    static constexpr float kDealStagger = 0.1f;
    static constexpr float kDealSeconds = 0.3f;
    static constexpr float kTurnWaitPerCard = 0.3f;
    static constexpr float kTurnWaitBase = 1.0f;
    static constexpr float kGatherWait = 0.8f;
    static constexpr float kGatherSeconds = 0.4f;
    static constexpr float kDealBackWait = 0.5f;

    static engine::Ref<CCBDropBoxView> createView() { return ::createView<CCBDropBoxView>(); }
    CCBDropBoxView();
    ~CCBDropBoxView() override;

    void onLoadCompleted() override;
    // Starts the draw over the given rewards: the first pick is asked for; no card shows before its reply.
    void initWith(engine::Object* owner, std::vector<pb::PbItemCard> rewards);
    void handleNetworkResult(const pb::Result* result);
    void requestCheckBox(CCBDropBox* card);
    void again();
    void setCostInfo(int cost, const std::string& text);
    void actionBack(engine::Object* sender = nullptr, unsigned event = 0);
    void removeRewardView();
    void initCardView();
    void play();
    void startStep1();
    void startStep2();
    void startStep3WithDuration(float seconds);
    void startStep4WithDuration(float seconds);
    bool isAnyCardMoving() const;
    bool isOpenedBox(const pb::PbItemCard* reward) const;
    void updateView(float dt) {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}

    const std::vector<engine::Ref<CCBDropBox>>& getCards() const { return cards_; }
    const std::vector<pb::PbItemCard>& getRewards() const { return rewards_; }
    std::size_t getOpenedCount() const { return openedRewards_.size(); }
    CCBDropBoxRewardView* getRewardView() const { return rewardView_; }
    bool isReady() const { return ready_; }
    bool isLastBox() const { return isLastBox_; }
    CCBDropBox* getLastCard() const { return lastCard_; }
    int getNextPrice() const { return nextPrice_; }
    int getPendingCost() const { return cost_; }
    const pb::ObjData* getReply() const { return reply_.get(); }
    // The draw has asked its owner to take it off.
    bool isClosing() const { return closing_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // The drawing order of the first card laid out; the later cards stand below it, the overlay above.
    int cardsAbove() const;
    void requestPick();
    void clearCards();
    // The draw cannot go on: the battle scene takes it off and ends its battle.
    void closeStuck(const char* reason);

    std::vector<engine::Ref<CCBDropBox>> cards_;
    // The rewards are copies the view keeps; openedRewards_ points into this list, which never changes size.
    std::vector<pb::PbItemCard> rewards_;
    engine::Object* owner_ = nullptr;
    bool ready_ = false;
    engine::Ref<CCBDropBox> chosenCard_;
    int nextPrice_ = 0;
    std::vector<const pb::PbItemCard*> openedRewards_;
    std::unique_ptr<pb::ObjData> reply_;
    engine::Ref<CCBDropBoxRewardView> rewardView_;
    bool isLastBox_ = false;
    engine::Ref<CCBDropBox> lastCard_;
    int cost_ = 0;
    std::string costText_;
    bool closing_ = false;
    engine::Label* LB_Tip = nullptr;
    engine::Label* LB_Title = nullptr;
    engine::Sprite* SPR_Woman = nullptr;
};

using CCBDropBoxViewLoader = CCBLoader<CCBDropBoxView>;
