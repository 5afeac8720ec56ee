#pragma once

#include "core/Ref.h"
#include "scene/LayerColor.h"

class CallBackData;

// The screen flash of a story: it cycles white, red and black, one change per interval, a set number of times,
// then stops on a chosen colour (stop frame 1 white, 2 red, 3 black; any other shows the view's own black). It
// stays on its parent when done. The delegate and completion call it keeps are never run: the story completes a
// flash at once.
class ShiningView : public engine::LayerColor {
public:
    static constexpr float kTickSeconds = 1.0f / 30.0f;
    static constexpr float kStoryInterval = 0.08f;
    enum Colour : int { kWhite = 0, kRed = 1, kBlack = 2 };
    enum StopFrame : int { kStopWhite = 1, kStopRed = 2, kStopBlack = 3 };

    static engine::Ref<ShiningView> create();

    void initWith(float times, float interval);
    void run();
    void stop();
    void animationDidStop();
    void setStopFrameIndex(int index);
    void setDelegate(engine::Object* delegate) { delegate_ = delegate; }
    void setCallBackData(CallBackData* call);
    void tick(float elapsed);

    int getColourIndex() const { return colour_; }
    int getRemaining() const { return remaining_; }
    bool isRunning() const { return running_; }
    engine::LayerColor* getWhite() const { return white_; }
    engine::LayerColor* getRed() const { return red_; }
    engine::LayerColor* getBlack() const { return black_; }

private:
    void showOnly(engine::LayerColor* layer);

    engine::LayerColor* white_ = nullptr;
    engine::LayerColor* black_ = nullptr;
    engine::LayerColor* red_ = nullptr;
    int remaining_ = 0;
    float elapsed_ = 0;
    float interval_ = 0;
    int colour_ = kWhite;
    int stopFrame_ = 0;
    bool running_ = false;
    engine::Ref<engine::Object> delegate_;
    engine::Ref<CallBackData> callback_;
};
