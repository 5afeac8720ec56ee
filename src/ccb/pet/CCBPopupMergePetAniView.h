#pragma once

#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "player/pet/PetCard.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

#include "ui/sprite/Sprite.h"

namespace engine {
class Sprite;
}  // namespace engine

// The result of a merge over the town: the two cards fly together and into each other, the effect sprites play, and
// a panel tells the outcome: the new star and the effects the card gains at it, or a failure. Touches before the
// panel are swallowed; once it shows, one touch anywhere closes the popup.
class CCBPopupMergePetAniView : public CCBBasePopup, public PetCardViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "mergePetAniView"};
    static constexpr const char* kFirstSprite = "snark1.spr";
    static constexpr const char* kSecondSprite = "snark2.spr";
    static constexpr float kCardScale = 0.75f;
    static constexpr float kSpreadSeconds = 0.5f;
    static constexpr float kSpreadMargin = 140;
    static constexpr float kJoinSeconds = 1.0f;
    static constexpr float kStarLeft = 84;
    static constexpr float kStarStep = 33;
    static constexpr float kStarDrop = 196;
    static constexpr float kStarScale = 0.75f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr int kFlashPoint = 0;
    static constexpr int kStarPoint = 1;

    static engine::Ref<CCBPopupMergePetAniView> createView() { return ::createView<CCBPopupMergePetAniView>(); }

    void initWith(PetCard* result, bool success);
    void setPetCardView(CCBPetCardView* a, CCBPetCardView* b);
    void setAniStep(int step);
    int getAniStep() const { return step_; }
    bool isTextShown() const { return textShown_; }
    const engine::Point& getStarTarget() const { return starTarget_; }
    engine::Sprite* getStarSprite() const { return starSprite_; }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    // The cards lie over the popup and see every touch: they close it only once the outcome shows.
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView* view) override;

protected:
    void bind(engine::ScreenBindings&) override {}

private:
    void doSprite1Ani();
    void handleAttackMountPoint();
    void showResutViewAni();
    void closeWhenShown();
    void flash();

    engine::Ref<PetCard> result_;
    bool success_ = false;
    bool textShown_ = false;
    int step_ = -1;
    int lastFrame_ = -1;
    engine::Ref<::Sprite> first_;
    engine::Ref<::Sprite> second_;
    engine::Ref<CCBPetCardView> a_;
    engine::Ref<CCBPetCardView> b_;
    engine::Point starTarget_;
    engine::Sprite* starSprite_ = nullptr;
    engine::Sprite* resultBg_ = nullptr;
};

using CCBPopupMergePetAniViewLoader = CCBLoader<CCBPopupMergePetAniView>;
