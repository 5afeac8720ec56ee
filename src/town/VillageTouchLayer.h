#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

class TouchHandlerPro;

// The full-screen layer under the town HUD's buttons that hands the town's touches to the HUD. It takes every touch
// at priority 0 while it is on stage; cancelled touches are not handed on, and a layer without a handler hands on
// nothing.
class VillageTouchLayer : public engine::Layer {
public:
    // The handler is borrowed: it owns the layer.
    static engine::Ref<VillageTouchLayer> create(TouchHandlerPro* handler);
    explicit VillageTouchLayer(TouchHandlerPro* handler = nullptr) : handler_(handler) {}
    bool init() override;

    void update(float) override {}
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    TouchHandlerPro* handler_;
};
