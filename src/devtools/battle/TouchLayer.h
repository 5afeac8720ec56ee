#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "scene/Layer.h"

// The developer map scenes' touch logger: it claims every touch the screen above it leaves, keeps where the last one
// was, and logs where a lifted touch was on the screen and on the map.
class TouchLayer : public engine::Layer {
public:
    static engine::Ref<TouchLayer> create();

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::Point getLastLocation() const { return location_; }

private:
    engine::Point location_;
};
