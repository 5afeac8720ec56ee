/*
 * Declares the overlay that CCBDropBoxView puts over the table once a tap has settled a reward.
 * The owner creates it, calls initWith with the chosen card's data, and only then adds it as a
 * child. It stays up until the next pick's reply is accepted and parsed, or until the draw closes;
 * while it exists the owner takes no further tap.
 */
#pragma once

#include <string>

#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class CCBDropBox;
class CCBDropBoxView;
class Item;

// The revealed reward of the box draw: the card flies to the middle and turns over, with "again" (a paid pick, when
// offered) and "finish" below it. Holding a finger on the card shows the item's information.
class CCBDropBoxRewardView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "dropBoxRewardView"};
    static constexpr engine::Point kCardLift{0, 30};
    static constexpr float kFlyDelay = 0.2f;
    static constexpr float kFlySeconds = 0.3f;
    // Equals kFlyDelay + kFlySeconds (0.2 + 0.3), so the three have to be changed together.
    static constexpr float kTurnDelay = 0.5f;
    static constexpr float kPriceFontSize = 26;

    static engine::Ref<CCBDropBoxRewardView> createView() { return ::createView<CCBDropBoxRewardView>(); }
    CCBDropBoxRewardView();
    ~CCBDropBoxRewardView() override;

    void onLoadCompleted() override;
    // The owner passes the tapped card's position as from, but {0, 0} when the reward's item id or
    // count is not above 0. The price is 0 when the reply carries none.
    void initWith(CCBDropBoxView* owner, const engine::Point& from, const pb::PbItemCard& reward, int price,
                  bool allowAgain);
    bool isAnimating() const;
    void onAgain(engine::Object* sender, unsigned event);
    void onFinish(engine::Object* sender, unsigned event);
    void showItemInfo(Item* item, const engine::Point& point);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    CCBDropBox* getCard() const { return card_; }
    engine::Button* getAgainButton() const { return BT_AGAIN; }
    engine::Button* getFinishButton() const { return BT_FINISH; }
    engine::Label* getPriceLabel() const { return useGemLabel; }
    int getCost() const { return cost_; }
    const std::string& getCostText() const { return costText_; }
    engine::Node* getInfoPopup() const { return infoPopup_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* BT_AGAIN = nullptr;
    engine::Button* BT_FINISH = nullptr;
    engine::Label* LB_Title = nullptr;
    engine::Label* useGemLabel = nullptr;
    engine::Ref<CCBDropBox> card_;
    // A plain pointer, because the owner holds this view in a Ref and a Ref back would close a
    // cycle.
    CCBDropBoxView* owner_ = nullptr;
    engine::Ref<engine::Node> infoPopup_;
    int cost_ = 0;
    std::string costText_;
};

using CCBDropBoxRewardViewLoader = CCBLoader<CCBDropBoxRewardView>;
