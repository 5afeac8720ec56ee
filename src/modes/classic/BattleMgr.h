#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "modes/classic/AStar.h"
#include "modes/classic/BattleMapProtocol.h"
#include "modes/classic/BattlePlayer.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

class BattleModel;
class BattleStatus;
class MapData;
class MapFragment;
struct NpcData;

// The classic battle: a tile map on which the player's leader walks from tile to tile among the map's events. The
// manager holds the current map (its picture pieces, tile grid and crossing data), the models standing on it, the
// players, the per-map status list of the map screen and the current battle's counters.
//
// Map points run y upwards from the map's bottom-left corner; tiles count columns from the left and rows from the
// top, from 0. The map's pictures are pieces of 128 points, "classic_<image>_<column>_<row>.jpg" counted from 1.
// Starting or restoring a battle is driven by its loading scene: the request, the reply's battle data, the map file
// it names, then the event models and the players. Main thread only.
class BattleMgr : public engine::Object, public BattleMapProtocol, public AStarProtocol {
public:
    static constexpr float kPieceSize = 128;
    // The model kind and sub-kind the battle world makes event models with.
    static constexpr int kEventModelKind = 1;
    static constexpr int kEventModelSubKind = 18;
    // The equipment look of a player: all its parts.
    static constexpr int kAllEquipParts = 7;
    // The battle world's battle mode once the classic battle is left.
    static constexpr int kBattleModeAfterLeaving = 1;
    static constexpr int kUnknownUseTimes = -99;
    static constexpr float kGridPointSize = 4;
    static constexpr float kGridInset = 20;
    static constexpr float kMapOutlinePointSize = 8;
    // The walkable tiles are marked with a faint red wash: an opaque fill would hide the map pictures under it.
    static constexpr engine::Color4F kCrossableTile{1, 0, 0, 0.2f};

    static BattleMgr* instance();

    // --- the map ----------------------------------------------------------------------------------------------
    // Replaces the map data with the named map file; false (logged) when it cannot be read, which leaves no map.
    bool initializeMapData(const std::string& file);
    void initBattleMap();
    void initializeBattleModel();
    void initBattlePlayer();
    void printAllNpc() const;
    // The map's entry of that id (events and players stand on their tiles); valid until the map is replaced.
    const NpcData* getNpcData(int id) const;
    engine::Ref<CollisionBox> tileToCollisionBox(const engine::Point& tile) override;
    engine::Point mapToTilePoint(const engine::Point& point) override;
    engine::Point tileToMapPoint(const engine::Point& tile) override;
    // Column first; a tile without a crossing record cannot be crossed.
    bool canCrossWith(int x, int y) override;
    bool isBlocked(int x, int y) override { return !canCrossWith(x, y); }
    void update(float dt);
    void drawBattleMap(const engine::Rect& viewRect);
    void draw();
    void leaveBattle();
    void removeAllBattleMap();

    // --- the models -------------------------------------------------------------------------------------------
    void addModel(BattleModel* model);
    void removeModel(BattleModel* model);
    void removeModelByEventId(int eventId);
    void removeAllModel();
    BattleModel* getModelByEventId(int eventId) const;
    void toRemoveEvent(int eventId);
    void flushModel();
    void sortAllModel();
    BattlePlayer* getBattlePlayerBy(int playerId) const;
    const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* getBattlePlayerInfoBy(int playerId) const;
    engine::Ref<BattleModel> createModel(int modelId, engine::Point mapPoint, int eventId);

    // --- the server -------------------------------------------------------------------------------------------
    void requestBattleList();
    void requestBattleStart(int mapId);
    void requestBattleRestore(const char* logId);
    void handleResponseBattleShow(const com::zelno::veltrane::kr5::protocol::PbClassicBattleList* list);
    BattleStatus* getBattleStatus(int mapId) const;
    BattleStatus* getBattle(int mapId) const { return getBattleStatus(mapId); }
    int getUseTimesWithMap(int mapId) const;
    bool isBattleSingleTimesAvailable(int mapId) const;
    // The map's unfinished battle's log id; null when the map has no status.
    const char* isBattleCanRestore(int mapId) const;
    const char* isCurBattleCanRestore() const;
    void handleResponseBattleStart(const com::zelno::veltrane::kr5::protocol::PbBattleClassicData& data,
                                   const std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos>& players);
    void handleResponseBattleStatus(const com::zelno::veltrane::kr5::protocol::PbBattleClassicData& data,
                                    const std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos>& players) {
        handleResponseBattleStart(data, players);
    }

    // --- fields -----------------------------------------------------------------------------------------------
    const std::vector<engine::Ref<BattleModel>>& getModels() const { return models_; }
    MapData* getMapData() const { return mapData_.get(); }
    bool shouldRestoreBattle() const { return restoreBattle_; }
    void setRestoreBattle(bool restore) { restoreBattle_ = restore; }
    const std::vector<engine::Ref<MapFragment>>& getMapPieces() const { return mapPieces_; }
    float getMapWidth() const { return mapWidth_; }
    void setMapWidth(float width) { mapWidth_ = width; }
    float getMapHeight() const { return mapHeight_; }
    void setMapHeight(float height) { mapHeight_ = height; }
    int getMapCol() const { return mapCol_; }
    void setMapCol(int col) { mapCol_ = col; }
    int getMapRow() const { return mapRow_; }
    void setMapRow(int row) { mapRow_ = row; }
    float getTileW() const { return tileW_; }
    void setTileW(float w) { tileW_ = w; }
    float getTileH() const { return tileH_; }
    void setTileH(float h) { tileH_ = h; }
    int getCurMapId() const { return curMapId_; }
    void setCurMapId(int id) { curMapId_ = id; }
    int getLastMapdId() const { return lastMapId_; }
    void setLastMapdId(int id) { lastMapId_ = id; }
    BattlePlayer* getTeamLeader() const { return teamLeader_.get(); }
    void setTeamLeader(BattlePlayer* leader) { teamLeader_ = leader; }
    int getSingleTimes() const { return singleTimes_; }
    void setSingleTimes(int n) { singleTimes_ = n; }
    int getMultiTimes() const { return multiTimes_; }
    void setMultiTimes(int n) { multiTimes_ = n; }
    int getSingleMaxTimes() const { return singleMaxTimes_; }
    void setSingleMaxTimes(int n) { singleMaxTimes_ = n; }
    int getMultiMaxTimes() const { return multiMaxTimes_; }
    void setMultiMaxTimes(int n) { multiMaxTimes_ = n; }
    bool isBattleMulti() const { return battleMulti_; }
    void setBattleMulti(bool multi) { battleMulti_ = multi; }
    const std::vector<com::zelno::veltrane::kr5::protocol::PbNowEventStatus>& getNowEventId() const {
        return nowEvents_;
    }
    void setNowEventId(const std::vector<com::zelno::veltrane::kr5::protocol::PbNowEventStatus>& events) {
        nowEvents_ = events;
    }
    const std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos>& getPlayerInfos() const {
        return playerInfos_;
    }
    void setPlayerInfos(const std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos>& infos) {
        playerInfos_ = infos;
    }
    int getSingleMaxUse() const { return singleMaxUse_; }
    void setSingleMaxUse(int n) { singleMaxUse_ = n; }
    int getMultiMaxUse() const { return multiMaxUse_; }
    void setMultiMaxUse(int n) { multiMaxUse_ = n; }
    bool getNeedUploadAnalytics() const { return needUploadAnalytics_; }
    void setNeedUploadAnalytics(bool need) { needUploadAnalytics_ = need; }
    const std::vector<int>& getEventIds() const { return eventIds_; }
    void setEventIds(const std::vector<int>& ids) { eventIds_ = ids; }
    const std::vector<engine::Ref<BattleStatus>>& getBattleList() const { return battleList_; }

private:
    BattleMgr() = default;
    void addMapPiece(int imageId, int column, int row);
    void drawCrossableTiles();
    void linkMultiMaps();
    void removeLeftPlayers(const std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos>& players);
    void applyNowEvent(const com::zelno::veltrane::kr5::protocol::PbNowEventStatus& event);
    void placeBattlePlayer(const com::zelno::veltrane::kr5::protocol::PbNowEventStatus& status, int count);

    std::vector<engine::Ref<BattleModel>> models_;
    engine::Ref<MapData> mapData_;
    bool restoreBattle_ = false;
    std::vector<engine::Ref<MapFragment>> mapPieces_;
    float mapWidth_ = 0;
    float mapHeight_ = 0;
    int mapCol_ = 0;
    int mapRow_ = 0;
    float tileW_ = 0;
    float tileH_ = 0;
    int curMapId_ = 0;
    int lastMapId_ = 0;
    // Borrowed from the model list, which may drop the leader's model first.
    engine::Weak<BattlePlayer> teamLeader_;
    int singleTimes_ = 0;
    int multiTimes_ = 0;
    int singleMaxTimes_ = 0;
    int multiMaxTimes_ = 0;
    bool battleMulti_ = false;
    std::vector<com::zelno::veltrane::kr5::protocol::PbNowEventStatus> nowEvents_;
    std::vector<com::zelno::veltrane::kr5::protocol::PbPlayerInfos> playerInfos_;
    int singleMaxUse_ = 0;
    int multiMaxUse_ = 0;
    bool needUploadAnalytics_ = false;
    std::vector<int> eventIds_;
    std::vector<engine::Ref<BattleStatus>> battleList_;
};
