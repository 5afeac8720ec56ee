#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "scene/Node.h"

struct WorldMapData;

namespace engine {
class Button;
}

// One city button of the world map with its name plate. A locked city's button is disabled and keeps its look.
class WorldMapPoint : public engine::Node {
public:
    static constexpr const char* kIconFormat = "ccb/ccbResources/WorldMap/map_icon%d_%d.png";
    enum IconState : int { kIconNormal = 1, kIconHighlighted = 2, kIconDisabled = 3 };
    static constexpr float kTitleFontSize = 24;
    static constexpr float kTitleStrokeWidth = 1;

    // The row's city; pageCorner is the top-left corner of its page; mapView the view that made it (not retained).
    static engine::Ref<WorldMapPoint> create(const WorldMapData& row, const engine::Point& pageCorner,
                                             engine::Node* mapView);

    void actionTouch();
    void setSelected(bool selected);

    bool isUnlocked() const { return unlocked_; }
    int getCityId() const { return cityId_; }
    int getPage() const { return page_; }
    engine::Button* getButton() const { return button_; }
    using engine::Node::init;

private:
    void init(const WorldMapData& row, engine::Node* mapView);
    static std::string iconPath(int icon, int state);

    bool unlocked_ = false;
    engine::Node* mapView_ = nullptr;
    int cityId_ = 0;
    int page_ = 0;
    engine::Button* button_ = nullptr;
};
