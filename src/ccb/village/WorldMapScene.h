#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class WorldMapView;

// The scene of the world map. It runs the scene base's frame before the map's, so that replies, the heartbeat and
// the reconnect go on while the player travels.
class WorldMapScene : public BaseScene {
public:
    static engine::Ref<WorldMapScene> create();

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;

    WorldMapView* getMapView() const { return mapView_; }

private:
    WorldMapView* mapView_ = nullptr;
};
