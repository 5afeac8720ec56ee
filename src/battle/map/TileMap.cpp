/*
 * Keeps the battle map as a flat grid of tile indices plus a table saying how each tile is walked
 * and where its picture lies in the atlas. The frame dictionary has to be loaded before the tile
 * table, because entries look up their pictures as they are added. Collision turns an object's
 * feet, sides and head into cells, reads their walk types and hands back a corrected position.
 * Drawing walks the same grid and skips cells out of view. Map y grows downwards, so a smaller y
 * is higher.
 */
#include "battle/map/TileMap.h"

#include <cmath>
#include <cstdio>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "battle/map/MapData.h"
#include "battle/map/MapTextureMgr.h"
#include "battle/map/MiddleTexture.h"
#include "battle/world/Camera.h"
#include "battle/world/GameObj.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr float kCell = TileMap::kTileSize;
// Walls are probed this far above the feet, so the floor block an object stands on, or has sunk
// into slightly, is not taken for a wall.
constexpr float kProbeAboveFeet = 10;
constexpr float kFeetProbe = 2;
constexpr float kBelowFeetProbe = 1;
constexpr float kHeadShare = 0.6f;
constexpr int kDraggedState = 4;
constexpr int kFallingState = 5;

const float kSlope31 = static_cast<float>(TileMap::kTan31);
const float kSlope21_8 = static_cast<float>(TileMap::kTan21_8);

// A frame rectangle written as "{{x,y},{w,h}}".
bool parseFrame(const std::string& text, TileEntry& tile) {
    float x = 0, y = 0, w = 0, h = 0;
    // The tile is left untouched unless all four numbers parse. "{{98,50},{48,48}}" gives a 48 by
    // 48 frame at 98, 50.
    if (std::sscanf(text.c_str(), "{{%f,%f},{%f,%f}}", &x, &y, &w, &h) != 4) return false;
    tile.frameX = static_cast<int>(x);
    tile.frameY = static_cast<int>(y);
    tile.frameWidth = static_cast<int>(w);
    tile.frameHeight = static_cast<int>(h);
    return true;
}

// The cast cuts towards zero: 100 gives cell 2, and -10 gives cell 0, not -1.
int cellIndex(double v) { return static_cast<int>(v / kCell); }
int cellIndex(float v) { return static_cast<int>(v / kCell); }

// Units in these states may hit a ceiling with their head: dragged by touch or falling.
bool canHitCeiling(const GameObj& object) {
    return object.isUnit() && (object.getState() == kDraggedState || object.getState() == kFallingState);
}

}  // namespace

TileMap& TileMap::instance() {
    static TileMap map;
    return map;
}

// Flattens the layers into one grid. A later layer overwrites a cell only where its fragment is
// "maps", so other cells keep what an earlier layer put there, or 0. With 10 columns and 5 rows,
// cell 3 of layer 1 is read from index 53. If the cell list runs short, the rest of the grid stays
// as it is.
void TileMap::initTileSetData(const TileSetData& tileSet) {
    cols_ = std::max(tileSet.mapCol, 0);
    rows_ = std::max(tileSet.mapRow, 0);
    layerCount_ = tileSet.layerCount;
    grid_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
    const std::size_t perLayer = grid_.size();
    for (int layer = 0; layer < layerCount_; ++layer) {
        for (std::size_t i = 0; i < perLayer; ++i) {
            const std::size_t at = static_cast<std::size_t>(layer) * perLayer + i;
            if (at >= tileSet.cells.size()) return;
            const TileData& cell = tileSet.cells[at];
            for (const TileFragment& fragment : tileSet.fragments) {
                if (fragment.fragmentId != cell.fragmentId) continue;
                if (fragment.fragmentName == "maps") grid_[i] = cell.tileIndex;
                break;
            }
        }
    }
}

bool TileMap::loadTilePlist(int style) {
    const std::string name = std::to_string(style) + "_grid.plist";
    const auto bytes = RandomReaderMgr::instance().readArtFile(name.c_str());
    if (!bytes) return false;
    return loadTilePlistBytes(*bytes);
}

bool TileMap::loadTilePlistBytes(const std::vector<unsigned char>& bytes) {
    auto plist = FileUtil::createDictionaryWithContentsOfData(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<unsigned int>(bytes.size()));
    engine::Dictionary* frames = plist ? plist->getAs<engine::Dictionary>("frames") : nullptr;
    if (!frames) {
        engine::log("tile frames missing");
        return false;
    }
    engine::logDebug("tile frame count = %d", static_cast<int>(frames->count()));
    // The member takes its own reference, since the plist goes away on return. A failed load
    // leaves the earlier frames in place.
    frames_ = frames;
    return true;
}

std::size_t TileMap::getFrameCount() const { return frames_ ? frames_->count() : 0; }

bool TileMap::loadTile(const std::string& tableName, int style) {
    return loadTileRows(RandomReaderMgr::instance().readTable2DArray(tableName.c_str()), style);
}

bool TileMap::loadTileRows(const std::vector<std::vector<std::string>>& rows, int style) {
    if (rows.empty()) {
        engine::log("load tile, no tiles");
        return false;
    }
    // The header row's slot makes room for tile 0: five rows give slots 0 to 4. An id beyond that
    // is dropped by addTile, and slots no row fills stay empty ground without a picture.
    tiles_.assign(rows.size(), TileEntry{});
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() < 2) continue;
        const int tileId = std::atoi(rows[r][0].c_str());
        const int walkType = std::atoi(rows[r][1].c_str());
        engine::logDebug("addTile tileID = %d, walkType = %d", tileId, walkType);
        addTile(tileId, walkType, style);
    }
    return true;
}

void TileMap::addTile(int tileId, int walkType, int style) {
    if (tileId < 0 || tileId >= getTileCount()) return;
    const std::string frameName = std::to_string(style) + "_" + std::to_string(tileId) + ".png";
    engine::logDebug("addTile name = %s", frameName.c_str());
    const std::string atlasName = std::to_string(style) + "_grid.png";
    engine::logDebug("map name = %s", atlasName.c_str());
    TileEntry& tile = tiles_[static_cast<std::size_t>(tileId)];
    tile = TileEntry{};
    tile.tileId = tileId;
    tile.walkType = walkType;
    tile.tileStyle = style;
    // The walk type is already stored here, so a tile without a frame or texture still takes part
    // in collision and is merely not drawn.
    if (tileId < 1 || !frames_) return;
    auto* frame = frames_->getAs<engine::Dictionary>(frameName);
    auto* rect = frame ? frame->getAs<engine::String>("frame") : nullptr;
    if (!rect || !parseFrame(rect->value(), tile)) return;
    tile.texture = MapTextureMgr::instance().getMapTexture(atlasName.c_str());
    // Unsmoothed sampling keeps neighbouring atlas frames from bleeding in at the edges when tiles
    // are drawn slightly enlarged.
    if (tile.texture) tile.texture->setAliasTexParameters();
}

void TileMap::loadMiddleTextureByMapData(const MapData& mapData) {
    const TileSetData& set = mapData.getTileSet();
    const std::size_t perLayer = static_cast<std::size_t>(std::max(set.mapCol, 0)) * std::max(set.mapRow, 0);
    if (set.mapCol <= 0) return;
    for (int layer = 0; layer < set.layerCount; ++layer) {
        for (std::size_t i = 0; i < perLayer; ++i) {
            const std::size_t at = static_cast<std::size_t>(layer) * perLayer + i;
            if (at >= set.cells.size()) return;
            for (const TileFragment& fragment : set.fragments) {
                if (fragment.fragmentId != set.cells[at].fragmentId) continue;
                if (fragment.fragmentName.rfind("middle_", 0) == 0) {
                    auto middle = engine::make<MiddleTexture>();
                    // With 10 columns, cell 25 of a layer is column 5, row 2.
                    const int column = static_cast<int>(i % static_cast<std::size_t>(set.mapCol));
                    const int row = static_cast<int>(i / static_cast<std::size_t>(set.mapCol));
                    middle->initWithName(fragment.fragmentName, column, row, layer);
                    // Pictures are appended to those already held, so clearMap has to run between
                    // maps or the old ones would be drawn too.
                    middleTextures_.push_back(middle);
                }
                break;
            }
        }
    }
}

void TileMap::clearMap() {
    grid_.clear();
    tiles_.clear();
    // The dictionary is emptied before it is released, so another holder of it would find no
    // frames either.
    if (frames_) frames_->clear();
    frames_.reset();
    middleTextures_.clear();
    cols_ = rows_ = layerCount_ = 0;
}

int TileMap::getTileIndex(int column, int row) const {
    if (column < 0 || row < 0 || column >= cols_ || row >= rows_) return 0;
    return grid_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(column)];
}

const TileEntry* TileMap::getTile(int index) const {
    if (index < 0 || index >= getTileCount()) return nullptr;
    return &tiles_[static_cast<std::size_t>(index)];
}

int TileMap::walkTypeAt(int column, int row) const {
    const TileEntry* tile = getTile(getTileIndex(column, row));
    return tile ? tile->walkType : TILE_WALK_EMPTY;
}

// The 31° and 22° slopes join into one ramp two cells wide. Going up, the first runs from top + 48
// to about top + 19.2 and the second carries on from there to the top; going down, the 22° cell
// comes first. The formulas don't clamp x, so an x outside the cell extends the slope's line.
float TileMap::groundHeight(int walkType, float x, int cellLeft, int cellTop) {
    const float top = static_cast<float>(cellTop);
    const float dx = x - static_cast<float>(cellLeft);
    constexpr float h = kCell;
    switch (walkType) {
        case TILE_WALK_SLOPE31_UP:
            return top + h - dx * kSlope31;
        case TILE_WALK_SLOPE31_DOWN:
            return top + 0.4f * h + dx * kSlope31;
        case TILE_WALK_SLOPE45_UP:
            return top + h - dx;
        case TILE_WALK_SLOPE45_DOWN:
            return top + dx;
        case TILE_WALK_SLOPE22_UP:
            return top + 0.4f * h - dx * kSlope21_8;
        case TILE_WALK_SLOPE22_DOWN:
            return top + dx * kSlope21_8;
        default:
            return top;
    }
}

// The cell's edges and walk type are written even when the answer is false, so data describes the
// last cell inside the grid that was tested. The height is taken at the object's own x, whichever
// column was asked for.
bool TileMap::checkCollision(GameObj* object, int column, int row, TileCollisionData& data) {
    if (!object || column < 0 || row < 0 || column >= cols_ || row >= rows_) return false;
    data.cellLeft = column * kTileSize;
    data.cellTop = row * kTileSize;
    data.walkType = walkTypeAt(column, row);
    const engine::Point p = object->getPosition();
    if (data.walkType == TILE_WALK_EMPTY) return false;
    if (data.walkType == TILE_WALK_BLOCK) {
        data.contactPoint = {p.x, static_cast<float>(data.cellTop)};
        return true;
    }
    if (data.walkType < TILE_WALK_SLOPE31_UP || data.walkType > TILE_WALK_SLOPE22_DOWN) return false;
    const float g = groundHeight(data.walkType, p.x, data.cellLeft, data.cellTop);
    data.contactPoint = {p.x, g};
    const bool rising = data.walkType == TILE_WALK_SLOPE31_UP || data.walkType == TILE_WALK_SLOPE45_UP ||
                        data.walkType == TILE_WALK_SLOPE22_UP;
    const bool facingLeft = object->getDir() == OBJ_DIR_LEFT;
    // An object heading downhill is also caught while above the surface, so it follows the slope
    // instead of stepping off into the air; tileCheckCondition() switches this off. On a 45° up
    // slope with left 96 and top 144, x = 120 gives g = 168: at y = 160 an object facing left
    // lands, one facing right does not.
    const bool above = (rising ? facingLeft : !facingLeft) && !object->tileCheckCondition();
    return above ? p.y <= g : p.y >= g;
}

bool TileMap::checkCollision(GameObj* object, TileCollisionData& data) {
    if (!object) return false;
    // Cleared on every query and set again only by land, so an object that finds no floor counts
    // as airborne.
    object->setOnGround(false);
    const engine::Point p = object->getPosition();
    const float bw = object->getBodySize().x;
    const float bh = object->getBodySize().y;
    engine::Point q = p;
    bool slope = false;
    const int wallRow = cellIndex(p.y - kProbeAboveFeet);
    // Only flat blocks count as walls; a slope met at the side is ignored here and left to the
    // ground probes. The left side is tried first, and a hit there skips the right.
    if (checkCollision(object, cellIndex(static_cast<double>(p.x) - bw / 2.0), wallRow, data) && isFlatBlock(data)) {
        // Leaves a gap of one unit to the wall. With width 40 and x = 110, the left side at 90 is
        // in the cell from 48 to 96, so x becomes 96 + 20 + 1 = 117.
        q.x = static_cast<float>(data.cellLeft) + kCell + bw / 2 + 1;
        data.hitWall = true;
    }
    if (!data.hitWall && checkCollision(object, cellIndex(static_cast<double>(p.x) + bw / 2.0), wallRow, data) &&
        isFlatBlock(data)) {
        q.x = static_cast<float>(data.cellLeft) - bw / 2 - 1;
        data.hitWall = true;
    }
    auto land = [&](float y) {
        // The column comes from the original x, not from the one a wall may have corrected.
        if (!checkCollision(object, cellIndex(p.x), cellIndex(y), data)) return;
        q.y = data.contactPoint.y;
        data.hitGround = true;
        object->setOnGround(true);
        if (data.walkType >= TILE_WALK_SLOPE31_UP) slope = true;
    };
    // The probe above the feet finds ground they have sunk into; the one below keeps a standing
    // object grounded. Standing at y = 144, the first looks at 142 in row 2, the second at 145 in
    // row 3, whose top is 144.
    land(p.y - kFeetProbe);
    if (!data.hitGround) land(p.y + kBelowFeetProbe);
    if (!data.hitGround && canHitCeiling(*object)) {
        const int headRow = cellIndex(static_cast<double>(p.y) - kHeadShare * static_cast<double>(bh));
        if (checkCollision(object, cellIndex(p.x), headRow, data) && isFlatBlock(data)) {
            // A ceiling also reports hitGround, meaning that y was corrected, but the object is
            // not marked as on the ground. With height 100 and y = 200, the head at 140 is in row
            // 2, so y becomes 144 + 60 = 204.
            data.hitGround = true;
            q.y = static_cast<float>(data.cellTop) + kCell + kHeadShare * bh;
        }
    }
    if (!data.hitWall && !data.hitGround) return false;
    // On a slope the wall's push is dropped, so a block next to the ramp can't shove the object
    // back; hitWall stays set.
    if (slope) q.x = p.x;
    data.contactPoint = q;
    return true;
}

void TileMap::draw(const engine::Rect& visibleRect) {
    if (grid_.empty()) {
        engine::log("draw tile map error mTileIndexArray == nil");
        return;
    }
    const Camera& camera = Camera::instance();
    BatchRenderer& batch = BatchRenderer::instance();
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < cols_; ++column) {
            const engine::Rect cell(column * kCell, row * kCell, kCell, kCell);
            if (!cell.intersects(visibleRect)) continue;
            const TileEntry* tile = getTile(getTileIndex(column, row));
            if (!tile || !tile->texture) continue;
            const engine::Point at = camera.mapToDraw(cell.origin);
            // The batch takes the picture's centre, and y grows upwards in draw space, hence the
            // minus for half the height.
            batch.renderImage(tile->texture, at.x + tile->frameWidth / 2.0f, at.y - tile->frameHeight / 2.0f,
                              kTileDrawScale, kTileDrawScale, 0, tile->frameX, tile->frameY, tile->frameWidth,
                              tile->frameHeight, 1.0f, engine::colors::white);
        }
    }
    batch.drawQuads();
}

void TileMap::drawMiddleBackground(const engine::Rect& visibleRect, float offset, bool dim) {
    const float opacity = dim ? 0.15f : 1.0f;
    // Going layer by layer puts higher layers on top. The count comes from initTileSetData, so
    // before that call nothing is drawn.
    for (int layer = 0; layer < layerCount_; ++layer) {
        for (const auto& middle : middleTextures_) {
            if (middle->getLayer() == layer) middle->draw(visibleRect, offset, opacity);
        }
    }
    BatchRenderer::instance().drawQuads();
}
