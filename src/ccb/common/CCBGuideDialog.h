#pragma once

#include <optional>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "story/GuideOverlay.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Action;
class Button;
class Label;
class Sprite;
}  // namespace engine
class Sprite;

// The layer the tutorials put over the running scene. It shows, in any mix: a pointer that flies to a target and
// then pulses there (or plays the sprite arrow), a speech box with a speaker portrait and a tip picture, a tips
// window (a framed text picture) with a "next" button, a full-screen battle hint, and three small looping hints
// (click tips, a selection ring and a finger). It decides nothing: its owner (the town or the battle tutorial)
// fills it and gets one call back, guideNextStep, when the player taps while the overlay waits for a tap.
//
// Its touches come before every popup (priority -80); it takes a touch only while it waits for a tap, so the
// screens below it otherwise work as usual. A part missing from the screen file is logged at load and skipped.
class CCBGuideDialog : public GuideOverlay {
public:
    static constexpr ScreenFile kScreenFile{"common", "guideDialogView"};
    static constexpr const char* kTipFolder = "guide";
    static constexpr int kTouchPriority = -80;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kTipsWindowFadeSeconds = 1.5f;
    static constexpr float kButtonFadeSeconds = 1.0f;
    static constexpr float kArrowFrameSeconds = 0.2f;

    static engine::Ref<CCBGuideDialog> createView();

    ~CCBGuideDialog() override;

    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Hides every part but the portrait and the name plate, and clears the three flags below.
    void resetGuideDialogView() override;
    // Flies the pointer from the screen centre to the point in 0.3 s; at the target the sprite arrow plays, unless
    // the owner clears mUseSpriteArrow right after this call, and then the pointer image pulses.
    void setGuideImagePoint(engine::Point point, float angle) override;
    // A screen point in mainLayer's space.
    engine::Point changePoint(engine::Point point) const override;
    // Fills the speech box; it shows when the pointer arrives. placement 1 to 4 is the corner (bottom left, top
    // left, top right, bottom right); firstFlag picks the wide background, secondFlag the speaker portrait and name.
    void initWithImage(const char* image, int placement, bool firstFlag, bool secondFlag) override;
    // The height at the bottom of the screen that the owner keeps free for its own strip (the town's chat): the
    // bottom placements stand on it instead of the screen's edge. 0, the screen's edge, until the owner sets it. A
    // speech box already filled at a bottom corner moves onto the new height at once.
    void setBottomClearance(float height) override;
    float getBottomClearance() const { return bottomClearance_; }
    void initBattleHintGuide(const char* image);
    void addClickTips() override;
    void showSelectAni(bool show);
    void showFingerAni(bool show);
    void showFingerAni2(bool) {}
    // Fills and places the tips window; point becomes the text picture's position.
    void setTipsWindows(int type, int variant, int window, engine::Point& point);
    void doShowTipsWindonAni();
    void doShowButtonAni(engine::Point point);
    static engine::Point getBgScale(int type, int variant);
    engine::Point getTextImagePoint(int window, engine::Point scale) const;

    // The per-screen layouts: a tips window with a "next" button, waiting for a tap.
    void initPropertyViewGuide2() override;
    void initPropertyViewGuide3() override;
    void initUpgradeViewGuide1() override;
    void initUpgradeViewGuide2() override;
    void initUpgradeViewGuide3() override;
    void initUpgradeViewGuide4() override;
    void initUpgradeViewGuide5() override;
    void initSkillViewGuide1() override;
    void initSkillViewGuide2() override;
    void initFastBattleViewGuide1() override;
    void initFastBattleViewGuide2() override;
    void initFastBattleViewGuide3();
    void initSoceityViewGuide() override;
    void initSelectPlayerViewGuide1();
    void initSelectPlayerViewGuide2();
    void initShopViewGuide() override;
    // The battle tips windows, without a "next" button; the point is shifted in place.
    void initBattleViewGuide(engine::Point& point) override;
    void initBattleViewGuide1(engine::Point& point);

    // The "next" button's handler.
    void nextStep(engine::Object* sender, unsigned event);

    // Parts for the owners and tests.
    engine::Node* getSpeechBox() const override { return bgNode; }
    engine::Sprite* getGuideImage() const { return guideImage; }
    engine::Node* getSpriteLayer() const { return spriteLayer; }
    ::Sprite* getArrowSprite() const { return mArrowSprite.get(); }
    // Where the pointer's fingertip has come to rest, as last drawn, in design points: the sprite arrow's mount
    // point, or the pulsing image's child node named "tip" (the origin or the image's anchor when the art marks no
    // tip); empty while it flies or is hidden.
    std::optional<engine::Point> restingPointer() const;
    static constexpr const char* kFingertipName = "tip";
    // The mount point type that marks the sprite arrow's fingertip in each of its frames.
    static constexpr int kFingertipPointType = 0;
    engine::Node* getTipsWindow() const { return tipsWindowsNode; }
    engine::Button* getNextButton() const { return nextButton; }
    engine::Sprite* getBattleHint() const { return battleGuideImage; }
    engine::Sprite* getWordImage() const { return wordImage; }
    engine::Sprite* getPortrait() const { return npcImage; }
    engine::Sprite* getNamePlate() const { return npcNameBg; }
    engine::Label* getNameLabel() const { return npcNameLabel; }
    engine::Node* getClickTips() const { return clickTips; }

    bool mShowDialog = false;  // the speech box shows when the pointer arrives

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    struct Layout {
        int type, variant, window;
        engine::Point windowPosition;
        float buttonY;
    };
    void createGuideAni();
    void moveAniDone();
    void showLayout(const Layout& layout);
    void showBattleWindow(int variant, int window, engine::Point& point);
    void playTimeline(const char* name);
    void showButtonAniDone();
    // Narration (debug level) of where the resting pointer is drawn, in window pixels, each time it moves.
    void narratePointer();

    float bottomClearance_ = 0;
    bool bottomBox_ = false;  // the speech box is filled at a bottom corner
    // Where the screen file puts the speaker's name plate, by the portrait at the left; at the bottom right corner,
    // where the portrait stands mirrored at the box's right end, the plate stands over the portrait's middle.
    float namePlateX_ = 0;
    engine::Node* bgNode = nullptr;
    engine::Sprite* bgSprite1 = nullptr;
    engine::Sprite* bgSprite2 = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Sprite* npcImage = nullptr;
    engine::Sprite* npcNameBg = nullptr;
    engine::Label* npcNameLabel = nullptr;
    engine::Sprite* tipsWindowsBg = nullptr;
    engine::Sprite* tipswindows = nullptr;
    engine::Sprite* wordImage = nullptr;
    engine::Sprite* guideImage = nullptr;
    engine::Sprite* battleGuideImage = nullptr;
    engine::Node* clickTips = nullptr;
    engine::Sprite* selectAni = nullptr;
    engine::Node* tipsWindowsNode = nullptr;
    engine::Sprite* fingerAni = nullptr;
    engine::Layer* mainLayer = nullptr;
    engine::Node* spriteLayer = nullptr;

    engine::Ref<::Sprite> mArrowSprite;
    engine::Ref<engine::Action> mArrowAction;
    bool loaded_ = false;
    std::string narratedPointer_;
};

using CCBGuideDialogLoader = CCBLoader<CCBGuideDialog>;
