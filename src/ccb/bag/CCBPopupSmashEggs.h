#pragma once

#include <vector>

#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "player/pet/PetCard.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPetCardArray;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CCBPetCardView;
class Sprite;

// The reveal of the pets a pet egg gave: the background fades in, one egg per pet lies around a centre point, a cat
// ("eggs.spr") smashes them, the screen flashes white, and the pets are dealt one by one as big cards that shrink
// into a grid of five to a row. Afterwards any card can be enlarged and turned over, and the button closes the popup.
//
// The cat's attack drives the flash: its frames' mount points of type 0 break the eggs and of type 1 start the
// flash. An attack without a type-1 point, or no pet at all, goes on to the flash when the attack ends.
class CCBPopupSmashEggs : public CCBBasePopup, public PetCardViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"bag", "smashEggsView"};
    static constexpr const char* kCatFile = "eggs.spr";
    static constexpr const char* kFolder = "animal";
    static constexpr int kMaxLaidOut = 10;
    static constexpr int kSampleCards = 10;
    static constexpr int kGridColumns = 5;
    static constexpr float kGridStepX = 180;
    static constexpr float kGridStepY = 250;
    static constexpr float kCardScale = 0.4f;
    static constexpr int kEnlargedZ = 100;
    static constexpr int kSmashSound = 2011;
    static constexpr int kDealSound = 2012;

    enum CAT_STATE { CAT_STATE_STAND = 1, CAT_STATE_ATTACK_SINGLE = 2, CAT_STATE_ATTACK_MULTI = 3 };
    enum CAT_ANIMATION { CAT_ANIMATION_STAND = 1, CAT_ANIMATION_ATTACK_SINGLE = 2, CAT_ANIMATION_ATTACK_MULTI = 3 };
    // The mount points of the cat's frames.
    enum CatPoint { kBreakEggs = 0, kNextStep = 1 };

    CCBPopupSmashEggs();
    ~CCBPopupSmashEggs() override;
    CCBPopupSmashEggs(const CCBPopupSmashEggs&) = delete;
    CCBPopupSmashEggs& operator=(const CCBPopupSmashEggs&) = delete;

    static engine::Ref<CCBPopupSmashEggs> createView() { return ::createView<CCBPopupSmashEggs>(); }

    // The pets of the egg; without an array, ten sample cards.
    void initWith(const com::zelno::veltrane::kr5::protocol::PbPetCardArray* cards);

    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView* view) override;

    virtual CCBPetCardView* getPetCardView() const { return enlarged_.get(); }
    virtual void setPetCardView(CCBPetCardView* view);

    void update(float dt) override;

    // The egg's place, k from 1, among n eggs.
    engine::Point getEggsPoint(int k, int n) const;
    engine::Point getPetCardPoint() const;
    void setAniStep(int step);
    void changeState(int state);
    void changeAni(int animation);
    bool isAttacking() const;
    void setPetCardTouch(CCBPetCardView* view);
    void showEggsTex(bool visible);

    int getAniStep() const { return aniStep_; }
    int getCatState() const { return eggCatState_; }
    int getCatAnimation() const { return catAnimation_; }
    bool isSpriteActive() const { return spriteActive_; }
    const std::vector<engine::Ref<PetCard>>& getUndealtCards() const { return petCards_; }
    const std::vector<engine::Ref<engine::Sprite>>& getEggSprites() const { return eggSprites_; }
    const std::vector<engine::Ref<CCBPetCardView>>& getCardViews() const { return cardViews_; }
    ::Sprite* getCat() const { return eggCatSprite_.get(); }
    engine::LayerColor* getWhiteLayer() const { return whiteLayer_.get(); }
    engine::Button* getButton() const { return button; }
    engine::Sprite* getBackground() const { return bgSpr; }
    engine::Sprite* getCatFace() const { return imageView; }
    engine::Sprite* getLine() const { return lineImag; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initPetCardArray(const com::zelno::veltrane::kr5::protocol::PbPetCardArray* cards);
    void addEggsTex();
    void updateAni(float dt);
    void updateSprite(float dt);
    void doAttack(float dt);
    void handleAttackMountPoint();
    void initPetCardView();
    void showAnimalCardViewAni(CCBPetCardView* view);
    void hindenAnimalCardViewAni(engine::Node* node);
    void showAllPetCard();
    void stepCat(bool on);
    void actionBack(engine::Button* sender, unsigned event);

    engine::Sprite* bgSpr = nullptr;
    engine::Button* button = nullptr;
    engine::Sprite* lineImag = nullptr;
    engine::Layer* spriteLayer = nullptr;
    engine::Sprite* imageView = nullptr;
    engine::Node* cardPoint = nullptr;
    engine::Node* cardLayer = nullptr;
    engine::Layer* bgLayer = nullptr;
    engine::Sprite* eggs = nullptr;

    std::vector<engine::Ref<PetCard>> petCards_;
    std::vector<engine::Ref<engine::Sprite>> eggSprites_;
    std::vector<engine::Ref<CCBPetCardView>> cardViews_;
    engine::Ref<::Sprite> eggCatSprite_;
    engine::Ref<CCBPetCardView> enlarged_;
    engine::Ref<engine::LayerColor> whiteLayer_;
    int aniStep_ = 0;
    float stepTime_ = 0;
    float stepRate_ = 0;
    int eggCatState_ = 0;
    int catAnimation_ = 0;
    bool spriteActive_ = false;
    int lastFrameIndex_ = -1;
};

using CCBPopupSmashEggsLoader = CCBLoader<CCBPopupSmashEggs>;
