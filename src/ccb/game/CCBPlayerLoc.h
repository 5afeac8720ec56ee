#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Sprite;
}  // namespace engine

// The marker at an edge of the battle HUD for a team member out of view: the member's round head and a blinking
// light. Pressing it sends the camera towards the member, from the side the marker points to, and makes the member
// the last touched unit.
class CCBPlayerLoc : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "playerLoc"};
    static constexpr float kBlinkSeconds = 0.4f;
    static constexpr float kCameraSpeed = 2000;

    static engine::Ref<CCBPlayerLoc> createView() { return ::createView<CCBPlayerLoc>(); }

    void onLoadCompleted() override;
    void initWith(int job);
    // Points left with a positive x scale and right with a negative one; the size is kept.
    void setDirection(bool left);
    void click(engine::Object* sender, unsigned event);

    int getJob() const { return job_; }
    bool pointsLeft() const { return pointsLeft_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* icon = nullptr;
    engine::Sprite* light = nullptr;
    bool pointsLeft_ = false;
    int job_ = -1;
};

using CCBPlayerLocLoader = CCBLoader<CCBPlayerLoc>;
