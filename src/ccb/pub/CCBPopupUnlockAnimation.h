#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Node;
class Object;
class Sprite;
}  // namespace engine

class Sprite;
class ModelSprite;

// The celebration of a newly unlocked character: its figure, a burst of light after the file's "openLight"
// timeline, twinkling side stars, the character's grade stars popping in one after another and blinking behind,
// then a back button that removes the popup. A caller makes it, names the character and adds it to the scene.
class CCBPopupUnlockAnimation : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"village", "unlockAnimation"};
    static constexpr const char* kOpenLight = "openLight";
    static constexpr const char* kLightFile = "eff_32030.spr";
    static constexpr float kModelScale = 1.4f;
    static constexpr int kStars = 6;
    static constexpr float kFirstStarDelay = 0.4f;
    static constexpr float kStarPace = 0.3f;
    static constexpr float kStarFrameSeconds = 0.2f;

    static engine::Ref<CCBPopupUnlockAnimation> createView() { return ::createView<CCBPopupUnlockAnimation>(); }
    CCBPopupUnlockAnimation();
    ~CCBPopupUnlockAnimation() override;

    void initWithCharacterId(int characterId);
    void startSuccessAni();
    void showStarAni();
    void checkSpriteIsFinish(float dt);
    void showBackButton();
    void showCharacterStarAni();
    void showCharacterStarBgAni();
    void onClickBack(engine::Object* sender, unsigned event);

    int getCharacterId() const { return characterId_; }
    bool isBackShown() const;
    bool areStarsBlinking() const { return starsBlinking_; }
    engine::Button* getBackButton() const { return backBtn; }
    engine::Node* getStarNode() const { return starNode; }
    engine::Node* getStarBgNode() const { return starBgNode; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    int grade() const;

    int characterId_ = -1;
    bool checking_ = false;
    bool starsBlinking_ = false;
    engine::Ref<Sprite> light_;
    engine::Ref<ModelSprite> model_;

    engine::Button* backBtn = nullptr;
    engine::Node* roleNode = nullptr;
    engine::Sprite* leftStarAni = nullptr;
    engine::Sprite* rightStarAni = nullptr;
    engine::Node* starNode = nullptr;
    engine::Node* starBgNode = nullptr;
    engine::Sprite* starSpr = nullptr;
};

using CCBPopupUnlockAnimationLoader = CCBLoader<CCBPopupUnlockAnimation>;
