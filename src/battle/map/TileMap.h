#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "render/Texture.h"

class GameObj;
class MapData;
class MiddleTexture;
struct TileSetData;

// How a tile cell can be walked. The ground height g(x) inside a cell with left edge L and top edge T, dx = x - L,
// h = 48, is given beside each type.
enum E_TILE_WALK_TYPE : int {
    TILE_WALK_BLOCK = 0,         // T; a flat solid block, also a wall
    TILE_WALK_EMPTY = 1,         // no ground
    TILE_WALK_SLOPE31_UP = 2,    // T + h - dx·tan 31°
    TILE_WALK_SLOPE31_DOWN = 3,  // T + 0.4h + dx·tan 31°
    TILE_WALK_SLOPE45_UP = 4,    // T + h - dx
    TILE_WALK_SLOPE45_DOWN = 5,  // T + dx
    TILE_WALK_SLOPE22_UP = 6,    // T + 0.4h - dx·tan 21.8°
    TILE_WALK_SLOPE22_DOWN = 7,  // T + dx·tan 21.8°
};

// The result of one probe of the tile grid. The caller clears it before a query.
struct TileCollisionData {
    // Walk type of the last cell examined; -1 before any.
    int walkType = -1;
    int cellLeft = 0;
    int cellTop = 0;
    engine::Point contactPoint;
    bool hitWall = false;
    bool hitGround = false;
};

// One entry of the tile table: its walk type and its frame in the style's atlas. Tile 0 never has a picture.
struct TileEntry {
    int tileId = 0;
    engine::Ref<engine::Texture> texture;
    int walkType = TILE_WALK_EMPTY;
    int tileStyle = 0;
    int frameX = 0;
    int frameY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

// The tile grid of the loaded battle map: it draws the tiles and the middle pictures and answers every collision
// question of the battle objects (where the ground is, whether a wall blocks, whether a head hits a ceiling).
//
// One grid serves the whole process; a cell whose tile index lies outside the tile table counts as empty, so a map and
// a table that disagree never read past the table.
class TileMap {
public:
    static constexpr int kTileSize = 48;
    // Exact slopes in double precision; 21.8° is not quite 0.4.
    static constexpr double kTan31 = 0.6008606190275603;
    static constexpr double kTan21_8 = 0.3999977833607972;
    // Tiles are drawn this much larger than a cell so neighbours overlap by one point on each side.
    static constexpr float kTileDrawScale = (48.0f + 2.0f) / 48.0f;

    static TileMap& instance();

    void initTileSetData(const TileSetData& tileSet);
    bool loadTilePlist(int style);
    // Reads the frames dictionary from plist bytes; false (logged) when they hold none.
    bool loadTilePlistBytes(const std::vector<unsigned char>& bytes);
    bool loadTile(const std::string& tableName, int style);
    // The tile table from its rows, the first a header: tile id, walk type.
    bool loadTileRows(const std::vector<std::vector<std::string>>& rows, int style);
    void addTile(int tileId, int walkType, int style);
    void loadMiddleTextureByMapData(const MapData& mapData);
    void clearMap();

    void draw(const engine::Rect& visibleRect);
    void drawMiddleBackground(const engine::Rect& visibleRect, float offset, bool dim);

    // Resolves an object against the grid; true when a wall or the ground was found, the corrected position in
    // data.contactPoint. Looks at five cells at most.
    bool checkCollision(GameObj* object, TileCollisionData& data);
    // The test of one cell.
    bool checkCollision(GameObj* object, int column, int row, TileCollisionData& data);
    // Walk type of a cell; empty outside the grid, for tile 0 and for indices beyond the tile table.
    int walkTypeAt(int column, int row) const;
    // Ground height of a sloped or flat cell at x; the cell's top for a block.
    static float groundHeight(int walkType, float x, int cellLeft, int cellTop);

    int getCols() const { return cols_; }
    int getRows() const { return rows_; }
    int getLayerCount() const { return layerCount_; }
    int getTileCount() const { return static_cast<int>(tiles_.size()); }
    bool hasGrid() const { return !grid_.empty(); }
    int getTileIndex(int column, int row) const;
    const TileEntry* getTile(int index) const;
    const std::vector<engine::Ref<MiddleTexture>>& getMiddleTextures() const { return middleTextures_; }
    std::size_t getFrameCount() const;

private:
    TileMap() = default;
    bool isFlatBlock(const TileCollisionData& data) const { return data.walkType == TILE_WALK_BLOCK; }

    int cols_ = 0;
    int rows_ = 0;
    int layerCount_ = 0;
    std::vector<int> grid_;
    std::vector<TileEntry> tiles_;
    std::vector<engine::Ref<MiddleTexture>> middleTextures_;
    engine::Ref<engine::Dictionary> frames_;
};
