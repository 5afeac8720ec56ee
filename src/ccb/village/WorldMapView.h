#pragma once

#include <vector>

#include "ccb/village/WorldMapScrollView.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "scene/Layer.h"

class CCBWorldMapFrame;
class VillagePlayer;
class WorldMapPoint;

// The world map: nine pictures making a 2880 x 1920 map behind a paged window, a button for each city of the world
// table that has a page, and the own leader, who stands 60 points below the current town's button and walks to a
// chosen city. On arrival the game enters that town, through the resource update when the town needs the second
// pack and it is missing.
//
// City points are given with y downwards from the map's top edge, as the world table has them; the map layer's
// nodes run y upwards, so a point is placed at 1920 - y.
class WorldMapView : public engine::Layer, public WorldMapScrollViewDelegate {
public:
    static constexpr float kMapWidth = 2880;
    static constexpr float kMapHeight = 1920;
    static constexpr float kPageWidth = 960;
    static constexpr float kPageHeight = 640;
    static constexpr float kWindowWidth = 1066;
    static constexpr float kWindowHeight = 640;
    static constexpr int kPictureCount = 9;
    static constexpr const char* kPictureFormat = "ccb/ccbResources/WorldMap/map_m%d.jpg";
    // The leader stands (and aims) this far below a city's button.
    static constexpr float kLeaderBelowCity = 60;
    static constexpr float kLeaderScale = 0.8f;
    // Points are drawn without map conversion while the map is up.
    static constexpr int kCameraModeWorldMap = 2;
    static constexpr float kGuideArrowBelow = 100;
    static constexpr const char* kReachTargetNotification = "KEY_REACH_TARGET_IN_WORLD_MAP";
    static constexpr int kResUpdateOtherPack = 1;

    static engine::Ref<WorldMapView> create();
    ~WorldMapView() override;

    void update(float dt) override;
    void setMapSize();
    void initScrollView();
    void initCityPoint();
    void initPlayer();
    // The top-left corner of a page on the map, y downwards; (0, 0) outside 1 to 9.
    static engine::Point getTopLeftUsingPage(int page);
    WorldMapPoint* getMapPoint(int cityId) const;
    void setTarget(WorldMapPoint* point);
    void didTouchMapPoint(WorldMapPoint* point);
    void hasReachTarget();
    void startGuide();

    void didScrollToPage(int page) override;
    void didScrollTo(int row, int column) override;

    WorldMapScrollView* getScrollView() const { return scrollView_; }
    const std::vector<engine::Ref<WorldMapPoint>>& getCityPoints() const { return cityPoints_; }
    const engine::Point& getCurCityPoint() const { return curCityPoint_; }
    CCBWorldMapFrame* getFrame() const { return frame_; }

private:
    bool initView();
    void selectFocusCity();

    WorldMapScrollView* scrollView_ = nullptr;
    engine::Layer* mapLayer_ = nullptr;
    engine::Point curCityPoint_;
    // Borrowed: the town model owns the leader.
    VillagePlayer* leader_ = nullptr;
    std::vector<engine::Ref<WorldMapPoint>> cityPoints_;
    // The page markers over the map, a child of the view.
    CCBWorldMapFrame* frame_ = nullptr;
    float mapWidth_ = kMapWidth;
    float mapHeight_ = kMapHeight;
};
