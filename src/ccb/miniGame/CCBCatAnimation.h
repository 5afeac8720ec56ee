#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Sprite;
}

class CCBRewardCatView;

// A cat pulling a check-in reward box on a rope across the reward view. The box picture tells the reward's grade,
// and one of three timelines sets the pace; when the timeline ends the cat tells its reward view and removes itself.
class CCBCatAnimation : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"miniGame", "catAnimation"};
    static constexpr const char* kSlow = "getBox_slow";
    static constexpr const char* kMid = "getBox_mid";
    static constexpr const char* kQuick = "getBox_quick";
    enum Mode : int { kModeSlow = 0, kModeMid = 1, kModeQuick = 2 };

    static engine::Ref<CCBCatAnimation> createView() { return ::createView<CCBCatAnimation>(); }

    void onLoadCompleted() override;
    void initRewardGrade(int grade);
    void initBoxImage(const std::string& file);
    // Mode 0 slow, 2 quick, any other the middle pace.
    void startAnimation(int mode);
    void doActionEnd();

    CCBRewardCatView* getRewardCatView() const { return rewardView_.get(); }
    void setRewardCatView(CCBRewardCatView* view);
    engine::Sprite* getBox() const { return box; }

    // The timeline a mode plays.
    static const char* timelineOf(int mode);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* box = nullptr;
    engine::Sprite* cat1 = nullptr;
    engine::Sprite* cat2 = nullptr;
    engine::Sprite* rope = nullptr;
    // The view may close while the cat still runs.
    engine::Weak<CCBRewardCatView> rewardView_;
};

using CCBCatAnimationLoader = CCBLoader<CCBCatAnimation>;
