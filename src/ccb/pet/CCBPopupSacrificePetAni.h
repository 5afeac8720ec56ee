#pragma once

#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "player/pet/PetCard.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

#include "battle/effect/ExpNumObj.h"
#include "ui/sprite/Sprite.h"

namespace engine {
class Sprite;
}  // namespace engine

// The result of feeding cards: the main card between two effect sprites, the experience rising as a number, the
// bar sweeping once for every level gained while the card's level counts up, and a panel with the experience and
// the levels before and after. Touches before the panel are swallowed; once it shows, one touch closes the popup.
class CCBPopupSacrificePetAni : public CCBBasePopup, public PetCardViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "sacrificePetAni"};
    static constexpr const char* kFirstSprite = "snark3.spr";
    static constexpr const char* kSecondSprite = "snark4.spr";
    static constexpr float kCountSeconds = 0.8f;
    static constexpr float kWaitSeconds = 0.7f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kLevelScale = 0.8f;
    static constexpr float kCountedScale = 0.75f;

    static engine::Ref<CCBPopupSacrificePetAni> createView() { return ::createView<CCBPopupSacrificePetAni>(); }

    void onLoadCompleted() override;
    void setPetCardView(CCBPetCardView* view);
    void initWith(int experience, PetCard* card, int levels, int startFraction, int endFraction);
    void changeStep(int step);

    int getStep() const { return step_; }
    bool isResultShown() const { return resultShown_; }
    int getShownLevel() const { return shownLevel_; }
    int getLevelsLeft() const { return levelsLeft_; }
    int getSweepsLeft() const { return sweepsLeft_; }
    bool isBarRunning() const { return barRunning_; }
    float getBarFraction() const { return barFraction_; }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    // The card lies over the popup and sees every touch: it closes the popup only once the panel shows.
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView* view) override;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void play();
    void nextSegment();
    void updateExpTex(float dt);
    void showBar();
    void updateExpAni(float dt);
    void updateLevelTex(float dt);
    void initExp();
    void showResutViewAni();
    void handleFlashPoints();
    void closeWhenShown();

    engine::Sprite* bg = nullptr;
    engine::Sprite* expBar = nullptr;

    engine::Ref<CCBPetCardView> cardView_;
    engine::Ref<PetCard> card_;
    int shownLevel_ = 0;
    int startLevel_ = 0;
    int levelsLeft_ = 0;
    float levelInterval_ = 0;
    int experience_ = 0;
    float barFraction_ = 0;
    float barEnd_ = 0;
    float barEndFraction_ = 0;
    float barSpeed_ = 0;
    int sweepsLeft_ = 0;
    bool barRunning_ = false;
    float barWidth_ = 0;
    engine::Ref<::Sprite> first_;
    engine::Ref<::Sprite> second_;
    engine::Ref<ExpNumObj> number_;
    engine::Sprite* resultBg_ = nullptr;
    int step_ = -1;
    float timer_ = 0;
    int lastFrame_ = -1;
    bool animating_ = false;
    bool resultShown_ = false;
};

using CCBPopupSacrificePetAniLoader = CCBLoader<CCBPopupSacrificePetAni>;
