#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

namespace engine {
class LayerColor;
}  // namespace engine

// The black bars of a story: two black strips that grow from the top and bottom edges, a growth step every
// 1/30 s while each is below 142 points, so they overshoot to the first multiple of the step past it (150 with
// the story's step of 10). They stay until removed.
class BlackClothView : public engine::Layer {
public:
    static constexpr float kTickSeconds = 1.0f / 30.0f;
    static constexpr float kTargetHeight = 142;
    static constexpr float kDefaultStep = 4;
    static constexpr float kStoryStep = 10;

    static engine::Ref<BlackClothView> create();

    bool init() override;
    void setTypeV(float step) { step_ = step; }
    void run();
    void stop();
    void tick();

    engine::LayerColor* getTopBar() const { return top_; }
    engine::LayerColor* getBottomBar() const { return bottom_; }
    bool isRunning() const { return running_; }

private:
    void startTimer();
    void stopTimer();
    // Grows one bar by a step, or marks it done.
    void grow(engine::LayerColor* bar, bool& done);

    engine::LayerColor* top_ = nullptr;
    engine::LayerColor* bottom_ = nullptr;
    float step_ = kDefaultStep;
    bool topDone_ = false;
    bool bottomDone_ = false;
    bool running_ = false;
};
