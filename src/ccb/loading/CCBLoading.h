#pragma once

#include <string>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The full-screen loading screen of the loading scenes: a background picture, a tip, a caption, a progress bar
// with a light at its end and a text on the bar. The scene that shows it drives the bar; every setter does nothing
// while its member is not bound.
class CCBLoading : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"loading", "loadingView"};
    static constexpr int kBackgroundCount = 9;  // loadingbg0.jpg (first start) to loadingbg8.jpg
    static constexpr float kLightMinWidth = 30;
    static constexpr float kLightEndMargin = 20;
    static constexpr float kLightOffset = 30;

    static engine::Ref<CCBLoading> createView() { return ::createView<CCBLoading>(); }

    void onLoadCompleted() override;
    void setBarProgress(int percent);
    void setBarText(const std::string& text);
    void setLoadingText(const std::string& text);
    void setTestTimeLabel(const std::string& text);
    void setTestTimeLabelVisible(bool visible);
    void setDefaultLoadingText() {}

    // A draw of 1 to bound - 1 from the run's generator; 0 when bound is below 2.
    static int drawFrom(int bound);
    // The tip to show: on the first start the one after the last numbered one, else a drawn one; none without tips.
    static std::string tipKey(int tipCount, bool firstStart);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void randomImageAndInfoText(bool firstStart);

    engine::Sprite* bar = nullptr;
    engine::Sprite* bar_light = nullptr;
    engine::Label* barText = nullptr;
    engine::Sprite* image = nullptr;
    engine::Label* infoText = nullptr;
    engine::Label* loadingText = nullptr;
    engine::Point mBarLightStart;
    engine::Label* testTimeLabel = nullptr;
};

using CCBLoadingLoader = CCBLoader<CCBLoading>;
