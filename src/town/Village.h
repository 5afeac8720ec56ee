#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/drop/ItemObj.h"
#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "modes/classic/BattleMapProtocol.h"
#include "render/Texture.h"
#include "town/AABBox2.h"
#include "town/VillageRole.h"

class ClickSprite;
class CollisionBox;
class DataBlock;
class MapData;
class MissionStatus;
class ServerPlayerInfo;
class VillageNpc;
class VillagePlayer;

namespace engine {
class Node;
}

namespace com::zelno::veltrane::kr5::protocol {
class FightInfo;
class PbBossFightInfo;
class PbCity;
class PbPlayerInfos;
class PbPlayerInfosList;
class PbPlayerLoc;
class PbPlayerLocList;
}  // namespace com::zelno::veltrane::kr5::protocol

// One background picture of the town: its top-left corner on the map and its texture.
class VillageBG : public engine::Object {
public:
    virtual int getMX() const { return x_; }
    virtual void setMX(int x) { x_ = x; }
    virtual int getMY() const { return y_; }
    virtual void setMY(int y) { y_ = y; }
    virtual engine::Texture* getTex() const { return tex_.get(); }
    virtual void setTex(engine::Texture* tex) {
        if (tex != tex_.get()) tex_ = tex;
    }

private:
    int x_ = 0;
    int y_ = 0;
    engine::Ref<engine::Texture> tex_;
};

// The model of the town the player stands in: its identity and kind, map size and crossing table, background
// tiles, every role shown (own leader, other players, NPCs, pets, a boss) in draw order, reward items floating in
// town, the unlocked HUD sites, and the per-frame step that drives them. It is also the tile map town players walk
// on. The loading scenes fill it before the town scene runs; the town scene calls update once per frame.
//
// Town map points run y downwards from the map's top edge, as battle maps do.
class Village : public engine::Object, public BattleMapProtocol {
public:
    enum VillageType { kNormalVillage = 1, kWorldBossVillage = 2, kUnionVillage = 3, kSingleBossVillage = 4 };
    // HUD sites run 1..34.
    static constexpr int kFirstSite = 1;
    static constexpr int kLastSite = 34;
    // Town ids: the first town, and the second, to which the world map's tutorial leads.
    static constexpr int kFirstVillageId = 10001;
    static constexpr int kSecondVillageId = 10002;
    static constexpr int kCityIdBase = 10000;
    // Background pictures are square tiles of this size, in map points: column i starts at x = i × 256 and row j (row
    // 1 lowest) at y = 640 - j × 256, so four rows cover a map 864 deep, from -128 to 896. Each tile is culled and
    // drawn by the same map box; roles are drawn the same way, so tiles and roles line up.
    static constexpr int kBgTileSize = 256;
    static constexpr int kBgTop = 640;
    static constexpr float kRoleScale = 1.2f;
    // Map data points used by the boss villages: the player's and the boss's start.
    static constexpr int kPlayerBornPoint = 1;
    static constexpr int kBossBornPoint = 11;
    static constexpr int kFirstOpenViewId = 1;
    static constexpr int kLastOpenViewId = 14;

    static Village* instance();

    // --- lifetime and city data ---------------------------------------------------------------------------------
    // Starts the town's synchronisation afresh. The chat's town channel holds the lines heard in one town only:
    // entering another town (a boss's among them) empties it, while coming back to the same one keeps them.
    void initVillage();
    void setVillageId(int id) { villageId_ = id; }
    int getVillageId() const { return villageId_; }
    int getVillageType() const { return villageType_; }
    void setVillageType(int type) { villageType_ = type; }
    bool isNormalVillage() const { return villageType_ == kNormalVillage; }
    bool isBossVillage() const { return villageType_ == kWorldBossVillage || villageType_ == kSingleBossVillage; }
    bool isUnionVillage() const { return villageType_ == kUnionVillage; }
    // Takes the city file; false (logged, nothing taken) when it belongs to another city.
    bool parseFromData(const com::zelno::veltrane::kr5::protocol::PbCity* city);
    // A boss village's map: the crossing table and the NPC points go to the map data only.
    void initializeMapWith(const com::zelno::veltrane::kr5::protocol::PbCity* city);
    void initializeMapWithCrossingData(DataBlock& block, int col, int row);
    void setMapByBgImage();
    void setMapWidth(float width);
    void setMapHeight(float height) { mapHeight_ = height; }
    void setMapCol(int col) { mapCol_ = col; }
    void setMapRow(int row);
    float getMapWidth() const { return mapWidth_; }
    float getMapHeight() const { return mapHeight_; }
    int getMapCol() const { return mapCol_; }
    int getMapRow() const { return mapRow_; }
    float getTileW() const { return mapWidth_ / static_cast<float>(mapCol_); }
    float getTileH() const { return mapHeight_ / static_cast<float>(mapRow_); }
    MapData* getMapData() const { return holder_.get(); }
    void releaseVillage();
    void leaveVillage();
    void cleanVillage();
    void resetData() { unlockedUI_.clear(); }

    // --- map protocol -------------------------------------------------------------------------------------------
    engine::Ref<CollisionBox> tileToCollisionBox(const engine::Point& tile) override;
    engine::Point mapToTilePoint(const engine::Point& point) override;
    engine::Point tileToMapPoint(const engine::Point& tile) override;
    bool canCrossWith(int tileX, int tileY) override;
    bool checkPointCanCross(const engine::Point& point);

    // --- background ---------------------------------------------------------------------------------------------
    void initMapImage();
    bool readMapImage(const std::string& name, int column, int row);
    void cleanMapBG() { mapBG_.clear(); }
    void drawBG(const AABBox2& visible);
    const std::map<std::string, engine::Ref<VillageBG>>& getMapBG() const { return mapBG_; }

    // --- roles --------------------------------------------------------------------------------------------------
    bool addModel(VillageRole* role);
    void removeModel(VillageRole* role);
    void releaseAllModel() { models_.clear(); }
    void sortAllModel();
    // Draw order: smaller y first, then the smaller order id.
    static bool compare(const VillageRole* a, const VillageRole* b);
    void addModelToVillage(const std::vector<engine::Ref<VillagePlayer>>& players);
    void setModelParentNode(engine::Node* node);
    engine::Node* getModelParentNode() const { return parentNode_; }
    const std::vector<engine::Ref<VillageRole>>& getAllModel() const { return models_; }
    VillagePlayer* getModel(int id) const;
    VillageRole* getNpc(int npcId) const;
    VillageNpc* getTouchingModel(const engine::Point& point, VillageRole* unused) const;
    std::string getNpcAppearanceFile(int npcId) const;
    void refreshAllNpcStatus();
    void checkTeamLeaderCollideWithNpc();
    void printAllModel() const;
    engine::Ref<VillagePlayer> createPlayerToVillageModel(int id, int job, int gender);
    VillageNpc* addNpcToVillage(int modelId, int npcId);

    // --- item objects -------------------------------------------------------------------------------------------
    void addItemObj(const char* imageName, int value, const engine::Point& point, bool flag);
    void updateItemObj(float dt);
    void drawAllItemObj();
    void cleanItemObj() { itemObjs_.clear(); }
    const std::vector<engine::Ref<ItemObj>>& getItemObjs() const { return itemObjs_; }

    // --- boss villages ------------------------------------------------------------------------------------------
    void initWorldBoss();
    void initSingleBoss();
    engine::Point getPlayerBornPointInWorldBoss();
    engine::Point getBossBornPointInWorldBoss();
    int getBossFaceDir() const;
    void updateWorldBoss(float dt);
    void resetWorldBossPosition();
    void resetSingleBossPosition();
    VillageNpc* getWorldBoss() const { return worldBoss_.get(); }
    VillageNpc* getSingleBoss() const { return singleBoss_.get(); }
    virtual int getBossStart() const { return bossStart_; }
    virtual void setBossStart(int value) { bossStart_ = value; }
    virtual bool getBossHasStart() const { return bossHasStart_; }
    virtual void setBossHasStart(bool value) { bossHasStart_ = value; }

    // --- unlocked HUD sites -------------------------------------------------------------------------------------
    bool checkUnlocked(int system, int type) const;
    bool isVillageSiteUnlock(int site) const { return checkUnlocked(1, site); }
    void initUnlockedUIArray();
    bool isUnlocked(int site) const;
    // Appends the sites opened since the last call; each is reported once.
    void getNewUI(std::vector<int>& out);
    bool hasCanUnlockTeam() const;
    bool shouldMissonGuideAni() const;
    static int getVillageUiSiteByOpenId(int openId);
    static std::string getViewNameByOpenId(int openId);
    const std::vector<int>& getUnlockedUIArray() const { return unlockedUI_; }

    // --- the leader ---------------------------------------------------------------------------------------------
    virtual VillagePlayer* getTeamLeader() const { return teamLeader_.get(); }
    virtual void setTeamLeader(VillagePlayer* leader);
    void releaseTeamLeader() {}
    bool isFindSection() const;
    int getFindChapterState() const;
    int getCurSectionID() const;
    int getCurMissionId() const;
    MissionStatus* getMissionStatus(int missionId) const;
    void refreshMissionList();

    // --- per frame ----------------------------------------------------------------------------------------------
    virtual void update(float dt);
    void updateAllModel(float dt);
    void updateAllCd(float dt);
    void refreshPlayerStatus();
    void draw();
    void drawAllModel(const AABBox2& visible);

    // --- other players and position sync ------------------------------------------------------------------------
    // Seconds between two exchanges of positions with the server.
    static constexpr double kSyncSeconds = 4.0;
    // A walk target that moved less than this (squared points) is not uploaded again.
    static constexpr float kUploadMinDistanceSq = 50;
    void updateSynchronousTime(float dt);
    void uploadPlayerLocation();
    void loadOtherPlayerLocation();
    void handleSynchronousData(const com::zelno::veltrane::kr5::protocol::PbPlayerLocList* list);
    void refreshOtherPlayer(const com::zelno::veltrane::kr5::protocol::PbPlayerLocList* list);
    engine::Ref<VillagePlayer> createOneOtherPlayer(const com::zelno::veltrane::kr5::protocol::PbPlayerLoc* loc);
    void loadPlayerInfo(const std::vector<int>& ids);
    void setOtherPlayerName(const com::zelno::veltrane::kr5::protocol::PbPlayerInfosList* list);
    void refreshAllOtherPlayer(const com::zelno::veltrane::kr5::protocol::PbPlayerInfosList* list);
    void updateMyPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* infos);
    void updatePlayerInfo(ServerPlayerInfo* info);
    // The cap on other players a device of this class shows.
    static int getDefaultMaxNpcCount();
    // The cap for a "showOtherPlayer" setting: none, half or all of the device's.
    static int maxNpcCountForSetting(int setting);
    void setMaxNpcCount(int count) { maxNpcCount_ = count; }
    int getMaxNpcCount() const { return maxNpcCount_; }
    int getTotalNpcCount() const { return totalNpcCount_; }
    void setTotalNpcCount(int count) { totalNpcCount_ = count; }

    // --- auto-walk and the own party ----------------------------------------------------------------------------
    void setAutoFindRoad(int targetVillage, int targetNpc, int section, int copyType);
    bool handleAutoFindRoad(int missionId);
    bool handleAutoFindRoadWithCurMission();
    void handleAutoFindRoadInVillage();
    engine::Point getNPCPointInVillage(VillageRole* npc);
    bool autoFindLoadBySection(int section);
    void initTeamPlayer();
    void changeTeamLeader();
    void handelFightInfo(const com::zelno::veltrane::kr5::protocol::FightInfo* fight);
    void parseBossFightInfo(const com::zelno::veltrane::kr5::protocol::PbBossFightInfo* info);
    void paresMapData(const com::zelno::veltrane::kr5::protocol::FightInfo* fight);
    VillageRole* getFindRoadNpc() const { return findRoadNpc_; }
    void setFindRoadNpc(VillageRole* npc) { findRoadNpc_ = npc; }
    void initTeamPet();
    void initPetWith(const std::vector<int>& monsterIds, VillageRole* owner);
    void removeTeamPet();
    void removePetWithOwer(VillageRole* owner);

    // --- plain state --------------------------------------------------------------------------------------------
    int getMinNpcY() const { return minNpcY_; }
    bool getHasInit() const { return hasInit_; }
    void setHasInit(bool value) { hasInit_ = value; }
    int getEnterType() const { return enterType_; }
    void setEnterType(int type) { enterType_ = type; }
    bool getNeedReloadTable() const { return needReloadTable_; }
    void setNeedReloadTable(bool value) { needReloadTable_ = value; }
    int getOpenViewId() const { return openViewId_; }
    void setOpenViewId(int id) { openViewId_ = id; }
    bool getFirstMissionDialog() const { return firstMissionDialog_; }
    void setFirstMissionDialog(bool value) { firstMissionDialog_ = value; }
    ClickSprite* getClickSprite() const { return clickSprite_.get(); }
    float getCdTime() const { return cdTime_; }
    double getSyncTime() const { return syncTime_; }
    void setSyncTime(double seconds) { syncTime_ = seconds; }
    int getSyncFrameCount() const { return syncFrameCount_; }
    void setSyncFrameCount(int frames) { syncFrameCount_ = frames; }
    long long getReqTime() const { return reqTime_; }
    void setReqTime(long long time) { reqTime_ = time; }
    const engine::Point& getLastUploadPoint() const { return lastUploadPoint_; }
    void setLastUploadPoint(const engine::Point& point) { lastUploadPoint_ = point; }

private:
    Village();

    static void tickCountdowns();
    void forgetNewPlayer(std::vector<engine::Ref<VillagePlayer>>& fresh, int playerId);
    // Whether a role that is no player (an NPC, a pet) carries the id: a position entry of that id is not applied.
    bool holdsOtherRoleWithId(int id) const;
    // A player who comes back is known from the info cache and asks for nothing; his pets come from that info, as
    // they come with an answered info, so that he does not walk about without them.
    void givePetsFromCache(int playerId);
    void collectAndRemoveDead(const std::vector<engine::Ref<VillageRole>>& dead);

    std::vector<engine::Ref<VillageRole>> models_;
    engine::Ref<VillagePlayer> teamLeader_;
    int villageId_ = kFirstVillageId;
    // The town whose lines the chat's town channel holds; 0 before the first town.
    int chatTownId_ = 0;
    int minNpcY_ = 0;
    // Borrowed: the NPC auto-walk heads for; cleared with the role list.
    VillageRole* findRoadNpc_ = nullptr;
    bool hasInit_ = false;
    int enterType_ = 0;
    std::map<std::string, engine::Ref<VillageBG>> mapBG_;
    int syncFrameCount_ = 0;
    double syncTime_ = 0;
    long long reqTime_ = -1;
    engine::Point lastUploadPoint_{-1, -1};
    float mapWidth_ = 0;
    float mapHeight_ = 0;
    int villageType_ = kNormalVillage;
    engine::Ref<VillageNpc> worldBoss_;
    engine::Ref<VillageNpc> singleBoss_;
    std::vector<int> unlockedUI_;
    int totalNpcCount_ = 0;
    int maxNpcCount_ = 0;
    engine::Ref<MapData> holder_;
    int mapCol_ = 0;
    int mapRow_ = 0;
    bool needReloadTable_ = true;
    std::vector<engine::Ref<ItemObj>> itemObjs_;
    float cdTime_ = 0;
    int openViewId_ = 0;
    engine::Node* parentNode_ = nullptr;
    engine::Ref<ClickSprite> clickSprite_;
    bool firstMissionDialog_ = true;
    int bossStart_ = 0;
    bool bossHasStart_ = false;
};
