#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBBattleView;

// One classic battle: each frame it runs the battle view (which keeps the camera on the leader) and the map's
// models, and draws the tile map and its models through the battle camera below the view. The view's back button
// leads to a new map of battles.
class BattleScene : public BaseScene {
public:
    static constexpr float kStartCameraX = 200;
    static constexpr float kStartCameraY = 500;

    static engine::Ref<BattleScene> create();
    BattleScene();

    bool init() override;
    void update(float dt) override;
    void draw() override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override { handleCommonNetworkResponse(result); }
    void handleAction(Action* action);

    CCBBattleView* getBattleView() const { return battleView_.get(); }

private:
    engine::Ref<CCBBattleView> battleView_;
};
