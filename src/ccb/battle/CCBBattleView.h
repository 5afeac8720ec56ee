#pragma once

#include <vector>

#include "core/Ref.h"
#include "modes/classic/BattleCamera.h"
#include "modes/classic/BattlePlayer.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

class ClickSprite;
class GestureRecognizer;

// The screen over a running classic battle: a tap sends the leader walking to the tapped tile and shows the touch
// marker there, a drag moves the camera (until the next frame centres it on the leader again), and the back button
// leaves the battle for the map of battles. Its touches come through a full-screen battle touch layer.
class CCBBattleView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleView"};
    static constexpr float kTouchLayerWidth = 1066;
    static constexpr float kTouchLayerHeight = 640;

    static engine::Ref<CCBBattleView> createView() { return ::createView<CCBBattleView>(); }
    CCBBattleView();
    ~CCBBattleView() override;

    void onLoadCompleted() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The frame's step, run by the battle scene: the marker, then the camera on the leader.
    void updateView(float dt);
    void updateCameraWithTeamLeader();
    void draw() override;
    void actionBack(engine::Button* sender, unsigned event);

    BattlePlayer* getLeader() const { return leader_.get(); }
    bool getLastTouchCrossable() const { return lastTouchCrossable_; }
    ClickSprite* getTouchMarker() const { return touchMarker_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    bool lastTouchCrossable_ = false;
    engine::Weak<BattlePlayer> leader_;
    engine::Ref<ClickSprite> touchMarker_;
    engine::Ref<GestureRecognizer> gesture_;
    BattleCamera cameraSnapshot_;
};

using CCBBattleViewLoader = CCBLoader<CCBBattleView>;
