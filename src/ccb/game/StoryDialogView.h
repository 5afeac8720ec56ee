#pragma once

#include <deque>
#include <string>

#include "core/Ref.h"
#include "scene/LayerColor.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CallBackData;

// The speech box of a story: a box along the bottom edge, the speaker's portrait on the left or the right, a name
// plate on each side, typewriter text in pages split at "#p", and a bobbing arrow once the speech is complete. The
// story's controller makes one box per story, reuses it for consecutive speeches and hands it a completion call
// per speech, which the box runs when the player taps after the last page.
//
// Pages follow each other without a tap: a typed-out page stays for one more tick, in which the next one is
// loaded, and the tick after that types over it. Only the end of the last page waits for the player. Touches are
// never claimed, so the layers below still receive them. The side that does not speak is dimmed: its portrait
// becomes the "head_a" picture and its plate and name go unlit; a plate, once shown, stays.
class StoryDialogView : public engine::LayerColor {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kSlowTyping = 2;
    static constexpr int kFastTyping = 4;
    static constexpr const char* kPageBreak = "#p";
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr int kBoxFrames = 4;
    static constexpr float kTextX = 120;
    static constexpr float kTextFromTop = 52;
    static constexpr float kTextWidth = 700;
    static constexpr float kTextFontSize = 30;
    static constexpr float kPlateInset = 80;
    static constexpr float kPlateAbove = 12;
    static constexpr float kPortraitBelowTop = 120;
    // The tall portrait of head 16 stands this much higher on the right.
    static constexpr float kTallPortraitRise = 180;
    static constexpr float kClickTipsY = 10;
    static constexpr float kBob = 10;
    static constexpr int kBoxZ = 10;
    static constexpr int kPortraitZ = 1;
    static constexpr engine::Color3B kLightColor{255, 239, 129};
    static constexpr engine::Color3B kUnLightColor{140, 128, 45};
    static constexpr engine::Color3B kNameStroke{67, 0, 0};

    static engine::Ref<StoryDialogView> create();
    ~StoryDialogView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void showDialog(const std::string& text, const std::string& portraitFile, bool isLeft,
                    const std::string& speakerName);
    void typeAccelerate() { typingStep_ = kFastTyping; }
    void typeDecelerate() { typingStep_ = kSlowTyping; }
    void removeLeftImage();
    void removeRightImage();
    void dialogOver();
    // Packed as red in the low byte, green in the next, blue in the third.
    static int getLightColor();
    static int getUnLightColor();

    virtual const std::string& getNameStringLeft() const { return leftFile_; }
    virtual void setNameStringLeft(const std::string& file) { leftFile_ = file; }
    virtual const std::string& getNameStringRight() const { return rightFile_; }
    virtual void setNameStringRight(const std::string& file) { rightFile_ = file; }
    virtual CallBackData* getCallback() const { return callback_; }
    virtual void setCallback(CallBackData* call);

    // One tick of the typing timer; public so that tests can step it without a clock.
    void tick();
    bool isComplete() const { return complete_; }
    bool isTimerRunning() const { return timerRunning_; }
    std::string shownText() const;
    size_t pagesLeft() const { return pages_.size(); }
    engine::Label* getTextLabel() const { return textLabel_; }
    engine::Node* getClickTips() const { return clickTips_; }
    engine::Sprite* getLeftPortrait() const { return leftPortrait_; }
    engine::Sprite* getRightPortrait() const { return rightPortrait_; }
    engine::Sprite* getLeftPlate() const { return leftPlate_; }
    engine::Sprite* getRightPlate() const { return rightPlate_; }
    engine::Label* getLeftName() const { return leftName_; }
    engine::Label* getRightName() const { return rightName_; }
    engine::Node* getBox() const { return box_; }

private:
    void initBgView();
    void startFrameAni();
    void frameAniDone();
    void initTextView();
    void initPlates();
    engine::Sprite* makePlate(bool left);
    void initArrowImageView();
    void addClickTips();
    void showClickTips(bool show);
    void startTimer();
    void stopTimer();
    bool nextPage();
    void showLeftImage(const std::string& file);
    void showRightImage(const std::string& file);
    void unLightLeftIamge();
    void unLightRightImage();
    // Dims one side: its portrait file, picture, plate and name; lights the other side's.
    void unLight(bool left);

    std::deque<std::string> pages_;
    std::u32string page_;
    size_t startPosition_ = 0;
    size_t shown_ = 0;
    int typingStep_ = kSlowTyping;
    bool complete_ = false;
    bool tapped_ = false;
    bool timerRunning_ = false;
    std::string leftFile_;
    std::string rightFile_;
    engine::Ref<engine::Sprite> leftPortrait_;
    engine::Ref<engine::Sprite> rightPortrait_;
    engine::LayerColor* box_ = nullptr;
    engine::Sprite* animatedPart_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::Sprite* leftPlate_ = nullptr;
    engine::Sprite* rightPlate_ = nullptr;
    engine::Label* leftName_ = nullptr;
    engine::Label* rightName_ = nullptr;
    engine::Node* clickTips_ = nullptr;
    engine::Ref<CallBackData> callback_;
};
