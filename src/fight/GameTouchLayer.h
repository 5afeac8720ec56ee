#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

// The battle scene's multi-touch layer: every touch goes first to the unit picking and dragging and, when no unit is
// held, to the camera pan. The battle tutorial can forbid either. A cancelled touch ends like a lifted one, so that
// no unit stays held and no gesture keeps blocking picks.
class GameTouchLayer : public engine::Layer {
public:
    static constexpr const char* kModelTouchEnd = "model_touch_end";

    static engine::Ref<GameTouchLayer> create();
    bool init() override;

    // Keeps the dragged units' targets up to date; the scene calls it at the start of every frame, paused or not.
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

private:
    GameTouchLayer() = default;
};
