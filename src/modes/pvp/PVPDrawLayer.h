#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

// The layer through which the duel screen drives the replay: its frame update and its drawing.
class PVPDrawLayer : public engine::Layer {
public:
    static engine::Ref<PVPDrawLayer> create();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;
};
