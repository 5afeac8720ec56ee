/*
 * Builds the battle ground from an art map, which supplies style and pictures, and a layout map,
 * which supplies the tiles and start point, then draws it in layers. initWith runs the steps in a
 * fixed order, because each one uses what the earlier ones stored. The tile grid, camera and batch
 * renderer are shared singletons, so a Map changes state beyond its own fields, while the pictures
 * and their repeat counts stay in the object.
 */
#include "battle/map/Map.h"

#include <cmath>

#include "app/archive/RandomReaderMgr.h"
#include "battle/map/MapData.h"
#include "battle/map/TileMap.h"
#include "battle/world/BattleTown.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr float kCell = TileMap::kTileSize;
constexpr float kDesignHeight = 640;
constexpr float kDesignWidth = 1066;

// A named picture of the art archive, e.g. "3_bg1.png".
engine::Ref<engine::Texture> readPicture(int id, const char* suffix, std::string& name) {
    name = std::to_string(id) + suffix;
    return RandomReaderMgr::instance().readArtTexture(name.c_str());
}

}  // namespace

// The grid belongs to the singleton, not to this Map, so an old Map must be destroyed before the
// next one is initialised; otherwise this call clears the new grid.
Map::~Map() { TileMap::instance().clearMap(); }

TileMap& Map::getTileMap() { return TileMap::instance(); }

int Map::coverCount(float mapWidth, float pictureWidth) {
    // A zero width would make the division infinite, and converting that to int is undefined. With
    // a width of 512, a map 2000 wide gives 3.9, rounded up to 4 copies.
    if (pictureWidth <= 0) return 0;
    return static_cast<int>(std::ceil(mapWidth / pictureWidth));
}

void Map::initWith(const std::string& artFile, const std::string& layoutFile, bool withEvents, int sceneType) {
    // A missing file stops here: the grid stays empty rather than being built from nothing.
    if (!loadM2Data(artFile, layoutFile, withEvents, sceneType)) {
        TileMap::instance().clearMap();
        return;
    }
    // The grid has to be set first, since calcSizeAndCameraData takes the map size from its
    // columns and rows.
    loadTileData();
    calcSizeAndCameraData();
    loadTileTexture();
    loadMiddleTexture();
    loadBGTextue();
}

bool Map::loadM2Data(const std::string& artFile, const std::string& layoutFile, bool withEvents, int sceneType) {
    // Both references are dropped before loading, so after a failure isLoaded() is false rather
    // than reporting the previous pair.
    artMapData_.reset();
    layoutMapData_.reset();
    auto art = MapData::loadMapDataFromFile(artFile, withEvents);
    auto layout = MapData::loadMapDataFromFile(layoutFile, withEvents);
    if (!art) {
        engine::log("loadM2Data: error leftFile = %s", artFile.c_str());
        return false;
    }
    if (!layout) {
        engine::log("loadM2Data: error rightFile = %s", layoutFile.c_str());
        return false;
    }
    // This must come before the getters below: it replaces a zero style or background with the
    // scene type and turns a zero middle into -1, and those final values are copied here.
    art->setMapSceneType(sceneType);
    layout->setMapSceneType(sceneType);
    artMapData_ = art;
    layoutMapData_ = layout;
    style_ = art->getStyle();
    backgroundId_ = art->getBackground();
    middleId_ = art->getMiddle();
    return true;
}

void Map::loadTileData() {
    if (!layoutMapData_) return;
    // The cells come from the layout file, but the style that selects their artwork comes from the
    // art file.
    TileMap::instance().initTileSetData(layoutMapData_->getTileSet());
    TileMap::instance().loadTilePlist(style_);
}

void Map::calcSizeAndCameraData() {
    const TileMap& grid = TileMap::instance();
    mapSize_ = {grid.getCols() * kCell, grid.getRows() * kCell};
    mapDiagonal_ = std::sqrt(mapSize_.width * mapSize_.width + mapSize_.height * mapSize_.height);
    // The two scales are only logged; the starting zoom depends solely on the boss-town test.
    const float scale = mapSize_.height / kDesignHeight;
    const float scale1 = mapSize_.width / kDesignWidth;
    engine::logDebug("scale = %f, scale1 = %f, mSize(%f, %f)", scale, scale1, mapSize_.width, mapSize_.height);
    if (scale1 < scale) engine::logDebug("x < y");
    const float zoom = isBossTown() ? kBossTownStartZoom : kStartZoom;
    cameraStartY_ = kDefaultCameraStartY;
    int startX = 0;
    if (layoutMapData_ && layoutMapData_->hasCamera()) {
        // Multiplying before dividing keeps the precision: a start point of 10 gives 460800 / 1066
        // = 432, whereas dividing first would give 10 × 43 = 430. The start y is a cell count
        // instead, and zero or less keeps the default.
        startX = layoutMapData_->getStartPointX() * kStartXNumerator / kStartXDenominator;
        if (layoutMapData_->getStartPointY() > 0) cameraStartY_ = layoutMapData_->getStartPointY() * kCell;
    }
    Camera& camera = Camera::instance();
    camera.setMaxSize(mapSize_);
    engine::logDebug("=======111 setmaxsize=%f,%f", mapSize_.width, mapSize_.height);
    camera.setMapCamera(static_cast<float>(startX), cameraStartY_, zoom);
}

void Map::loadTileTexture() { TileMap::instance().loadTile("tile.csv", style_); }

void Map::loadMiddleTexture() {
    if (artMapData_) TileMap::instance().loadMiddleTextureByMapData(*artMapData_);
}

void Map::loadBGTextue() {
    std::string name;
    bg1Texture_ = readPicture(backgroundId_, "_bg1.png", name);
    if (!bg1Texture_) engine::logMissing("loadBGTextue error file = %s", name.c_str());
    // A middle id of -1 means the map has no such picture, so nothing is looked up or logged as
    // missing.
    if (middleId_ != -1) {
        bg2Texture_ = readPicture(middleId_, "_bg2.png", name);
        if (!bg2Texture_) engine::logMissing("loadBGTextue error file = %s", name.c_str());
    }
    // The width comes from the loaded texture, so a picture that failed to load gets no count
    // here, and its draw method returns early.
    if (bg1Texture_) bg1Count_ = coverCount(mapSize_.width, bg1Texture_->getContentSize().width);
    if (bg2Texture_) bg2Count_ = coverCount(mapSize_.width, bg2Texture_->getContentSize().width);
}

void Map::drawBG1(const engine::Rect& visibleRect, bool dim) {
    if (!bg1Texture_) return;
    const engine::Size size = bg1Texture_->getContentSize();
    const float offset = Camera::instance().getX() * kFarParallax;
    for (int k = 0; k < bg1Count_; ++k) {
        // Copies are spaced one point less than their width, so neighbours overlap by a point and
        // no seam shows. The offset is half the camera x: at 400 the row shifts by 200.
        const float x = (size.width - 1) * static_cast<float>(k) + offset;
        if (!engine::Rect(x, 0, size.width, size.height).intersects(visibleRect)) continue;
        const engine::Point at = Camera::instance().mapToDraw({x, kFarBackgroundTop});
        BatchRenderer::instance().renderImageTopLeft(bg1Texture_, at.x, at.y, 1, 1, 0, dim ? kDimOpacity : 1.0f);
    }
    BatchRenderer::instance().drawQuads();
}

void Map::drawBG2(const engine::Rect& visibleRect, bool dim) {
    if (middleId_ == -1 || !bg2Texture_) return;
    const engine::Size size = bg2Texture_->getContentSize();
    const float offset = Camera::instance().getX() * kMiddleParallax;
    for (int k = 0; k < bg2Count_; ++k) {
        // The y places the picture's bottom edge kFarBackgroundTop above the map's bottom: on a
        // map 960 high, a picture 400 high starts at 960 - 400 - 192 = 368.
        const engine::Rect rect((size.width - 1) * static_cast<float>(k) + offset,
                                mapSize_.height - size.height - kFarBackgroundTop, size.width, size.height);
        if (!rect.intersects(visibleRect)) continue;
        BatchRenderer::instance().renderImageTopLeft(bg2Texture_, rect.origin.x, rect.origin.y, 1, 1, 0,
                                                     dim ? kDimOpacity : 1.0f);
    }
    BatchRenderer::instance().drawQuads();
}

void Map::drawMiddleBg(const engine::Rect& visibleRect, bool dim) {
    // Uses the same parallax factor as drawBG2, so the two layers shift together as the camera
    // moves.
    TileMap::instance().drawMiddleBackground(visibleRect, Camera::instance().getX() * kMiddleParallax, dim);
}

void Map::drawTile(const engine::Rect& visibleRect) { TileMap::instance().draw(visibleRect); }
