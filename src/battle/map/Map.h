#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "render/Texture.h"

class MapData;
class TileMap;

// The side-view ground of one battle: it loads the two map files of a sub-chapter (the first chooses the pictures, the
// second holds the tile layers, points and camera start), builds the tile grid, the far background repeated across
// the map and the middle pictures, and sets the camera's map size and start view.
//
// A missing file stops the set-up with an empty map: no grid, nothing drawn, no collision.
class Map : public engine::Object {
public:
    static constexpr float kStartZoom = 1.1f;
    static constexpr float kBossTownStartZoom = 1.0f;
    static constexpr float kDefaultCameraStartY = 300;
    // Start x = startPointX × 46080 / 1066 (46080 = 960 × 48), in integers.
    static constexpr int kStartXNumerator = 46080;
    static constexpr int kStartXDenominator = 1066;
    static constexpr float kDimOpacity = 0.15f;
    static constexpr float kFarBackgroundTop = 192;
    static constexpr float kFarParallax = 0.5f;
    static constexpr float kMiddleParallax = 0.25f;

    Map() = default;
    ~Map() override;

    void initWith(const std::string& artFile, const std::string& layoutFile, bool withEvents, int sceneType);
    // Whether both files loaded.
    bool loadM2Data(const std::string& artFile, const std::string& layoutFile, bool withEvents, int sceneType);
    void loadTileData();
    void calcSizeAndCameraData();
    void loadTileTexture();
    void loadMiddleTexture();
    void loadBGTextue();

    void drawBG1(const engine::Rect& visibleRect, bool dim);
    void drawBG2(const engine::Rect& visibleRect, bool dim);
    void drawMiddleBg(const engine::Rect& visibleRect, bool dim);
    void drawTile(const engine::Rect& visibleRect);

    static TileMap& getTileMap();

    MapData* getArtMapData() const { return artMapData_; }
    MapData* getLayoutMapData() const { return layoutMapData_; }
    bool isLoaded() const { return artMapData_ && layoutMapData_; }
    int getStyle() const { return style_; }
    int getBackgroundId() const { return backgroundId_; }
    int getMiddleId() const { return middleId_; }
    engine::Size getMapSize() const { return mapSize_; }
    float getMapDiagonal() const { return mapDiagonal_; }
    float getCameraStartY() const { return cameraStartY_; }
    int getBg1Count() const { return bg1Count_; }
    int getBg2Count() const { return bg2Count_; }
    // Copies of a picture w points wide that cover the map: ceil(map width / w).
    static int coverCount(float mapWidth, float pictureWidth);

private:
    engine::Ref<MapData> artMapData_;
    engine::Ref<MapData> layoutMapData_;
    engine::Ref<engine::Texture> bg1Texture_;
    engine::Ref<engine::Texture> bg2Texture_;
    int bg1Count_ = 0;
    int bg2Count_ = 0;
    int style_ = 0;
    int backgroundId_ = 0;
    int middleId_ = -1;
    engine::Size mapSize_;
    float mapDiagonal_ = 0;
    float cameraStartY_ = kDefaultCameraStartY;
};
