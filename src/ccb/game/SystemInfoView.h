#pragma once

#include <deque>
#include <string>

#include "core/Ref.h"
#include "scene/LayerColor.h"

namespace engine {
class Label;
}  // namespace engine

class CallBackData;

// The narration screen of a story: it fades in to black, types white text page by page (pages split at "#P"),
// and fades out after the last page, or, as the last event of a story, stays on its last page. A tap on a complete
// page loads the next one; touches are never claimed. The screen stays on its parent when done, transparent or
// on its last page; the story's end removes it.
//
// The hold time of a complete page is counted up and never set back, so only the first complete page is held
// 0.3 s: later ones give way at the next tick.
class SystemInfoView : public engine::LayerColor {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kStorySpeed = 2.0f;
    static constexpr float kSlowSpeed = 1.0f;
    static constexpr float kFastSpeed = 4.0f;
    static constexpr float kFontSize = 32;
    static constexpr float kTextMargin = 240;
    static constexpr const char* kPageBreak = "#P";

    static engine::Ref<SystemInfoView> create();
    ~SystemInfoView() override;

    void initWithText(const std::string& text, float speed);
    void setNoMissingAnimation(bool noLeaving);
    void setCallBackData(CallBackData* call);
    void typeAccelerate();
    void typeDecelerate();
    bool hasNextPage() const { return !pages_.empty(); }
    void startMissAni2();
    void missDone();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // One tick of the typing timer with the time since the last; public so that tests can step it.
    void tick(float elapsed);
    float tickSeconds() const { return 1.0f / (speed_ * 10.0f); }
    bool hasAppeared() const { return appeared_; }
    bool isPageComplete() const { return pageComplete_; }
    bool isDone() const { return done_; }
    bool isTimerRunning() const { return timerRunning_; }
    std::string shownText() const;
    engine::Label* getTextLabel() const { return textLabel_; }

private:
    void initTextView(const std::string& text);
    bool nextPage();
    void startTimer();
    void stopTimer();
    void restartTimer();
    void startAppearAni();
    void appearDone();
    void startMissAni();
    void done();
    void callBack();
    void resizeTextView() {}
    void setAllOpacity(uint8_t opacity);

    std::deque<std::string> pages_;
    std::u32string page_;
    size_t startPosition_ = 0;
    size_t shown_ = 0;
    float speed_ = kStorySpeed;
    bool appeared_ = false;
    bool animating_ = false;
    bool pageComplete_ = false;
    float holdTime_ = 0;
    bool noLeaving_ = false;
    bool missed_ = false;
    bool done_ = false;
    bool timerRunning_ = false;
    engine::Label* textLabel_ = nullptr;
    engine::Ref<CallBackData> callback_;
};
