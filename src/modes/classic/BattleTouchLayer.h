#pragma once

#include <vector>

#include "core/Ref.h"
#include "scene/Layer.h"

// The layer of the classic battle that takes every touch at priority 0 while it is on stage and hands them to its
// handler's own touch handling; without a handler the touches are dropped.
class BattleTouchLayer : public engine::Layer {
public:
    static engine::Ref<BattleTouchLayer> create();
    bool init() override;

    engine::Layer* getTouchHandler() const { return handler_.get(); }
    // Borrowed: the handler owns the layer.
    void setTouchHandler(engine::Layer* handler) { handler_ = handler; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    engine::Weak<engine::Layer> handler_;
};
