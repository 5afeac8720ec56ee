#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"

class DataBlock;
class GameEvent;

// One tile set a map's cells refer to. A set named "maps" carries the tile layer; names beginning with "middle_"
// place a middle picture; `fragmentExtra` is kept but means nothing to the game.
struct TileFragment {
    int fragmentId = 0;
    std::string fragmentName;
    int fragmentExtra = 0;
};

// One cell of one layer: fragment 0 is an empty cell, whose tile index is -1.
struct TileData {
    int fragmentId = 0;
    int tileIndex = -1;
};

// The tile layers of a map: layer by layer, each row by row (cell index = row × mapCol + column).
struct TileSetData {
    int layerCount = 0;
    int mapCol = 0;
    int mapRow = 0;
    std::vector<TileFragment> fragments;
    std::vector<TileData> cells;
};

// Whether one cell can be walked; x is the column and y the row.
struct CrossData {
    int x = 0;
    int y = 0;
    bool canCross = false;
};

// A named point (id 1 to 100) or an NPC (id above 100) placed on a map, in tile units. Fields a record does not
// carry are 0; the reserved ones are kept as read.
struct NpcData {
    int npcType = 0;
    int npcId = 0;
    std::string npcName;
    int monsterId = 0;
    int gx = 0;
    int gy = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    int reserved3 = 0;
    int npcDir = 0;
    int reserved4 = 0;
    int reserved5 = 0;
    // Signed: a side below 0 is written as a byte above 127.
    int npcFaction = 0;
    int reserved6 = 0;
};

// The content of one map file: camera start, tile style and backgrounds, tile layers, walkability, points and NPCs,
// and optionally the story scripts that run at the start and end of a battle. The format has no magic number and no
// version; every read is bounded, and a file cut short, carrying more than ten event roots (the most a map holds)
// or a story script the script reader rejects fails the load with a logged reason.
class MapData : public engine::Object {
public:
    // Event root keys of the begin and end events; other roots are read and dropped.
    static constexpr int kBeginEventKey = -1;
    static constexpr int kEndEventKey = -2;
    static constexpr int kMostEventRoots = 10;
    // Tag of a root that carries children.
    static constexpr int kRootWithChildren = 4;
    // Ids up to this one are points, the ones above are NPCs.
    static constexpr int kLastPointId = 100;

    // Reads the named file of the table archive; null (logged) when it is missing or malformed.
    static engine::Ref<MapData> loadMapDataFromFile(const std::string& name, bool withEvents);

    MapData();
    ~MapData() override;

    bool setData(const std::string& name, bool withEvents, bool flag2);
    bool readData();
    // Parses all sections from the start of a file's bytes. False (logged) when the bytes are cut short or absurd.
    bool readBytes(DataBlock& block);

    // One section each, from a reader at its start; false (logged) when it is cut short.
    bool readDefaultValue(DataBlock& block);
    bool readMapData(DataBlock& block);
    // Uses the current mapCol and mapRow, so the town can read its own crossing bytes alone.
    bool readCrossData(DataBlock& block);
    bool readNpcData(DataBlock& block);
    bool readEventData(DataBlock& block);

    // Whether the cell at that row and column can be walked; false outside the grid.
    bool canCrossWith(int row, int column) const;
    std::vector<NpcData> getNpcData() const { return npcs_; }
    const NpcData* getNpcOneData(int id) const;
    // (gx, gy) of the record in tile units; (0, 0) when absent.
    engine::Point getNpcPoint(int id) const;
    void addNpc(const NpcData& record) { npcs_.push_back(record); }
    bool hasCamera() const { return startPointX_ != 0 || startPointY_ != 0; }
    void setMapSceneType(int type);

    // The scripts of the begin and end roots, reset; null when the map has none. The story reads and plays them
    // (the fight's rules read them for the map), so the map keeps them without knowing their type.
    template <class Event = GameEvent>
    Event* getBeginEvent() const {
        return static_cast<Event*>(beginEvent_.get());
    }
    template <class Event = GameEvent>
    Event* getEndEvent() const {
        return static_cast<Event*>(endEvent_.get());
    }

    const std::string& getFileName() const { return fileName_; }
    bool getWithEvents() const { return withEvents_; }
    bool getFlag2() const { return flag2_; }
    int getGridCols() const { return gridCols_; }
    int getGridRows() const { return gridRows_; }
    int getStyle() const { return style_; }
    int getBackground() const { return background_; }
    int getMiddle() const { return middle_; }
    int getStartPointX() const { return startPointX_; }
    int getStartPointY() const { return startPointY_; }
    float getZoom() const { return zoom_; }
    const TileSetData& getTileSet() const { return tileSet_; }
    void setMapCol(int columns) { tileSet_.mapCol = columns; }
    void setMapRow(int rows) { tileSet_.mapRow = rows; }
    const std::vector<CrossData>& getCrossList() const { return crossList_; }

private:
    enum RootRead { ROOT_READ, ROOT_FAILED };

    void crossDebug() const;
    bool readNpcRecord(DataBlock& block);
    RootRead readEventRoot(DataBlock& block, int key);

    std::string fileName_;
    bool withEvents_ = false;
    bool flag2_ = false;
    int gridCols_ = 0;
    int gridRows_ = 0;
    int style_ = 0;
    int background_ = 0;
    int middle_ = 0;
    int startPointX_ = 0;
    int startPointY_ = 0;
    float zoom_ = 1.0f;
    TileSetData tileSet_;
    std::vector<CrossData> crossList_;
    std::vector<NpcData> npcs_;
    engine::Ref<engine::Object> beginEvent_;
    engine::Ref<engine::Object> endEvent_;
};
