#pragma once

#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "player/pet/PetCard.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LabelAtlas;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class CCBDragPetCardView;

// The big pet card: a front with the picture, name, rarity frame, type badge, stars and level, and a back with the
// card's star effects, one row per star count. It turns over when its owner asks, moves and scales for the owner's
// animations, and tells its delegate of touches: one inside the card is taken, one outside goes on to what lies
// below. Without a delegate its close button removes it.
class CCBPetCardView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"pet", "petCardView"};
    static constexpr const char* kFolder = "ccb/ccbResources/animal/";
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kScaleSeconds = 0.15f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideRise = 150;
    static constexpr float kStarSpacing = 44;
    static constexpr int kBackRows = 6;
    static constexpr int kBossBackground = 3;

    CCBPetCardView();
    ~CCBPetCardView() override;
    CCBPetCardView(const CCBPetCardView&) = delete;
    CCBPetCardView& operator=(const CCBPetCardView&) = delete;

    static engine::Ref<CCBPetCardView> createView() { return ::createView<CCBPetCardView>(); }

    // Fills both sides from the card; the back only with info. The last flag has no effect.
    void initWithPetCard(PetCardViewDelegate* delegate, PetCard* card, bool withInfo = false, bool flag = false);
    void setLevel(int level);
    // Turns over in 0.25 s a half.
    void doTransitionAni();
    // Turns back to the front when the back is shown.
    void exchangeSubview();
    void startMovingAni(const engine::Point& from, const engine::Point& to, float duration, float delay = 0);
    // Moves to the point while scaling to the scale factors carried by the first point, in 0.15 s.
    void doScaleAni(const engine::Point& scale, const engine::Point& to);
    void showAni(const engine::Point& from, const engine::Point& to);
    // Rises and fades out, then removes itself.
    void hiddenAni();
    void setCloseButtonVisible(bool visible);

    virtual const engine::Point& getMovingTarget() const { return movingTarget_; }
    virtual void setMovingTarget(const engine::Point& point) { movingTarget_ = point; }
    virtual PetCard* getPetCard() const { return mPetCard.get(); }
    virtual void setPetCard(PetCard* card) { mPetCard = card; }
    virtual const engine::Point& getTargetPoint() const { return targetPoint_; }
    virtual void setTargetPoint(const engine::Point& point) { targetPoint_ = point; }
    virtual CCBDragPetCardView* getDragPetCardView() const { return dragView_; }
    virtual void setDragPetCardView(CCBDragPetCardView* view) { dragView_ = view; }

    bool isFrontShown() const { return frontShown_; }
    engine::LabelAtlas* getLevelLabel() const { return levelLabel_.get(); }
    engine::Node* getFrontView() const { return frontView; }
    engine::Node* getBackView() const { return backView; }
    engine::Node* getStarNode() const { return starNode; }
    engine::Node* getBackStarNode() const { return backStarNode; }
    engine::Sprite* getLevelCaption() const { return lvImg; }
    engine::Button* getCloseButton(int side) const { return side == 1 ? closeBtn1 : closeBtn2; }

    void setOpacity(uint8_t opacity) override;
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initPetInfoView();
    void initLevelView();
    void fillPicture();
    void fillTypeBadge();
    void onBackPressed(engine::Button* sender, unsigned event);

    engine::Node* frontView = nullptr;
    engine::Node* backView = nullptr;
    engine::Sprite* bg1 = nullptr;
    engine::Sprite* bg2 = nullptr;
    engine::Label* name = nullptr;
    engine::Sprite* petSprite = nullptr;
    engine::Sprite* ratingImg = nullptr;
    engine::Sprite* statuImg = nullptr;
    engine::Node* starNode = nullptr;
    engine::Sprite* level1 = nullptr;
    engine::Sprite* level2 = nullptr;
    engine::Sprite* line = nullptr;
    engine::Sprite* lvImg = nullptr;
    engine::Sprite* backBg = nullptr;
    engine::Label* backName = nullptr;
    engine::Node* backStarNode = nullptr;
    engine::Button* closeBtn1 = nullptr;
    engine::Button* closeBtn2 = nullptr;

    bool frontShown_ = true;
    bool withInfo_ = false;
    engine::Ref<PetCard> mPetCard;
    PetCardViewDelegate* delegate_ = nullptr;
    CCBDragPetCardView* dragView_ = nullptr;
    engine::Point targetPoint_;
    engine::Point movingTarget_;
    engine::Ref<engine::LabelAtlas> levelLabel_;
};

using CCBPetCardViewLoader = CCBLoader<CCBPetCardView>;
