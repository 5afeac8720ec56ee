#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A check-in reward box that opens ("openBox") and then lifts its reward ("rewardUp"), with the reward's picture
// and amount. Its box pictures follow the grade, as the cats' do.
class CCBBoxAnimation : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"miniGame", "boxAnimation"};
    static constexpr const char* kOpen = "openBox";
    static constexpr const char* kRewardUp = "rewardUp";
    static constexpr engine::Color3B kValueColor{242, 209, 94};
    static constexpr engine::Color3B kValueStroke{53, 0, 0};
    static constexpr float kValueStrokeWidth = 2;

    static engine::Ref<CCBBoxAnimation> createView() { return ::createView<CCBBoxAnimation>(); }

    void onLoadCompleted() override;
    // The reward's picture (nothing changes for a reward without one), the grade's box pictures and the amount,
    // "x1" for an item whatever its count.
    void initAnimation(int type, int value, int grade, int flag);
    // "openBox" now, then "rewardUp" when it ends. The delay, in whole seconds, is kept as the tween into
    // "rewardUp"; the timelines play from their own first keys, so the check-in's delay of 0 is the only one.
    void setScheduleToStart(float delay);
    void startAnimation();
    void setNeedsDisplayShadow();
    // The reward's picture: a currency icon, an item's icon, or empty.
    static std::string getCurrencyFileBy(int type, int value);

    engine::Sprite* getReward() const { return reward; }
    engine::Sprite* getCloseBox() const { return closeBox; }
    engine::Sprite* getOpenBox() const { return openBox; }
    engine::Label* getValue() const { return value; }
    int getGrade() const { return grade_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* closeBox = nullptr;
    engine::Sprite* openBox = nullptr;
    engine::Sprite* reward = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Label* value = nullptr;
    int startDelay_ = 0;
    int grade_ = 0;
    int flag_ = 0;
};

using CCBBoxAnimationLoader = CCBLoader<CCBBoxAnimation>;

// The box pictures of a reward grade, shared by the cats and the boxes: closed "reward_box<n>.png" with n 2, 4 and
// 6 for grades 1 to 3 (0 for any other), open the same with n - 1.
namespace rewardbox {
std::string closedPicture(int grade);
std::string openPicture(int grade);
// The icon of a currency type in the stat folder; the folder alone for an unknown type.
std::string getCurrencyIcon(int type);
}  // namespace rewardbox
