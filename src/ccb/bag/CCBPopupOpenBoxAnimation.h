#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Node;
class Touch;
}  // namespace engine

class CCBDropBox;
class CCBPopupItemInfo;
class ModelSprite;

// What an opened treasure box held: the box of the box's quality opens ("treasurebox.spr"), then up to ten reward
// cards fly from the middle of the screen into one or two centred rows and the back button shows. A finger held on
// an item card shows the item's information until it lifts.
//
// The box picture is a fragment file of its own per quality (14101 to 14106) swapped into the sprite data, which
// every box shares; the process remembers which one the data shows.
class CCBPopupOpenBoxAnimation : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"bag", "openBoxAnimation"};
    static constexpr const char* kBoxFile = "treasurebox.spr";
    static constexpr int kMaxCards = 10;
    static constexpr int kOneRowCards = 5;
    static constexpr float kCardSpacing = 174;
    static constexpr int kFirstBoxFragment = 14101;
    static constexpr int kBoxFragmentBase = 14100;
    static constexpr int kLowestQuality = 1;
    static constexpr int kHighestQuality = 6;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kDealStep = 0.1f;
    static constexpr float kInfoOffset = 230;
    static constexpr int kCurrencyCardId = -1;
    static constexpr int kTutorialStep = 115;

    CCBPopupOpenBoxAnimation();
    ~CCBPopupOpenBoxAnimation() override;
    CCBPopupOpenBoxAnimation(const CCBPopupOpenBoxAnimation&) = delete;
    CCBPopupOpenBoxAnimation& operator=(const CCBPopupOpenBoxAnimation&) = delete;

    static engine::Ref<CCBPopupOpenBoxAnimation> createView() { return ::createView<CCBPopupOpenBoxAnimation>(); }
    void onLoadCompleted() override;

    // One card per pair, up to the tenth card and the shorter list.
    void addCurrencyArray(const std::vector<int>& types, const std::vector<int>& amounts);
    // One card per pair likewise, then the layout and the box of that quality.
    void initWithItemArray(const std::vector<int>& ids, const std::vector<int>& counts, int quality);

    void initPostionForAllCard();
    void initModelSprite(int quality);
    void updateModelSprite(float dt);
    void startMovingAni();
    void showBackButton(float delay);

    // The fragment file of the box picture for a quality: 14101 to 14106.
    static int boxFragmentFor(int quality);
    static int getBoxFragmentId() { return boxFragmentId; }

    const std::vector<engine::Ref<CCBDropBox>>& getRewardCards() const { return rewardCards_; }
    ModelSprite* getBoxSprite() const { return boxSprite_.get(); }
    CCBPopupItemInfo* getItemInfo() const { return itemInfo_.get(); }
    engine::Button* getBackButton() const { return backBtn; }
    float getBackButtonDelay() const { return backDelay_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initDropCard(int itemId, int count);
    void initCurrencyDropCard(int type, int amount);
    void addCard(int itemId, int num, int kind);
    CCBDropBox* getClickDropBox(const engine::Point& point) const;
    void showItemInfo(CCBDropBox* card, const engine::Point& point, bool newMark);
    void onClickBack(engine::Button* sender, unsigned event);

    static int boxFragmentId;

    engine::Node* sprNode = nullptr;
    engine::Button* backBtn = nullptr;

    std::vector<engine::Ref<CCBDropBox>> rewardCards_;
    int cardCount_ = 0;
    engine::Ref<ModelSprite> boxSprite_;
    engine::Ref<CCBPopupItemInfo> itemInfo_;
    bool watchingBox_ = false;
    float backDelay_ = -1;
};

using CCBPopupOpenBoxAnimationLoader = CCBLoader<CCBPopupOpenBoxAnimation>;
