#pragma once

#include <functional>
#include <string>

#include "action/Action.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// The opening cut-scene a new player sees once after registering a role: an introductory text, four picture
// sequences of 38 panels driven by a 26-step script, and a closing text; then it posts the opening-story-done
// action. The skip button ends it at any step. A finger held on the screen plays it at double speed: a step's
// durations are divided by the speed at the moment the step starts, so lifting the finger mid-step does not slow
// that step down, and the few durations the script gives as fixed are never shortened.
//
// Skipping posts the action at once while the script may still be running; its own end posts the action again,
// which the opening scene ignores once it has left.
class CCBOpeningStoryView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "openingStoryView"};
    static constexpr int kLastStep = 25;
    static constexpr int kTextTag = 100;
    static constexpr float kFastSpeed = 2.0f;
    static constexpr float kNormalSpeed = 1.0f;
    static constexpr float kIntroFadeSeconds = 2.0f;
    static constexpr int kMusicKey = 2024;
    static constexpr const char* kFolder = "opening";
    static constexpr int kTopZ = 2;

    static engine::Ref<CCBOpeningStoryView> createView() { return ::createView<CCBOpeningStoryView>(); }

    void onLoadCompleted() override;
    void start();
    void showNextFrame();
    void initFirstAnimation();
    void initSecondAnimation();
    void initThirdAnimation();
    void initFourAnimation();
    void textInfoPart1DidComplete();
    void doAllAnimationEnd();
    void onClickSkip(engine::Button* sender, unsigned event);
    void setClickable(bool clickable);
    void checkAutoClick(float) {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    int getStep() const { return step_; }
    float getSpeed() const { return speed_; }
    const engine::Size& getFrameSize() const { return frameSize_; }
    engine::Button* getSkipButton() const { return skipBtn; }
    engine::Label* getSkipLabel() const { return skipLabel; }
    // The piece of that tag, or of tag `child` inside it.
    engine::Node* piece(int tag) const;
    engine::Node* piece(int tag, int child) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // A step duration at the current speed.
    float scaled(float seconds) const { return seconds / speed_; }
    static std::string picture(int number);
    engine::Sprite* addPicture(engine::Node* parent, int number, int tag, engine::Point anchor, engine::Point position,
                               int z = 0);
    engine::Label* addText(const char* key);
    // The action that runs the next step.
    engine::Ref<engine::FiniteTimeAction> next();
    void wait(float seconds);
    void runStep(int step);
    void runPartOneSteps(int step);
    void runPartTwoSteps(int step);
    void runPartThreeSteps(int step);
    void runPartFourSteps(int step);
    // Steps 12 to 17: the previous panel hides and the next pops in by scaling or slides, then a wait.
    void swapPanel(int hide, int show, bool slide, bool fixedSlide);
    void fadeBlack(bool in, float seconds);

    engine::Node* clickTips = nullptr;
    engine::Button* skipBtn = nullptr;
    engine::Label* skipLabel = nullptr;
    engine::Sprite* skipArrow = nullptr;
    int step_ = 0;
    bool clickable_ = false;
    engine::Size frameSize_;
    float speed_ = kNormalSpeed;
    int spareInt_ = 0;
    bool spareFlag_ = false;
};

using CCBOpeningStoryViewLoader = CCBLoader<CCBOpeningStoryView>;
