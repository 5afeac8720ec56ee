#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "minigame/RunningsRecords.h"

class RunningsGLLayer;

// One tile of the board's track: the point's base picture with its mission or chest picture over it. Tiles are
// recycled as the camera moves on, so a tile changes the point it shows.
class PointObj : public engine::Object {
public:
    static constexpr float kWidth = 150;

    // A new tile with no chest, drawn through the layer's texture cache.
    static engine::Ref<PointObj> initWith(RunningsGLLayer* layer);

    RunningsData* getMissionData() const { return missionData_.get(); }
    void setMissionData(RunningsData* data) { missionData_ = data; }
    void updatePointObj(RunningsData* data) { setMissionData(data); }
    // The cat has taken what the tile showed.
    void setCurPoint() { topImage.clear(); }
    // The base, then the top picture, each with its lower-left corner at the tile's position.
    void draw();

    std::string bottomImage;
    std::string topImage;
    engine::Point position;
    float width = kWidth;
    int index = 0;
    bool hasChest = false;

private:
    engine::Ref<RunningsData> missionData_;
    // The owner, which outlives its tiles.
    RunningsGLLayer* layer_ = nullptr;
};
