/*
 * Holds the single town model's lifetime, its map geometry, its background pictures and the
 * questions passed on to the team leader. The town id has to be set first, as the chat check, the
 * city file check, the map size lookup and the picture names all use it. City data then fills the
 * NPC, dialog and mission managers and the crossing table, and releaseVillage empties them again.
 * Tile sizes are map size divided by columns and rows, so the point and tile conversions work only
 * once setMapByBgImage and the city data have supplied both.
 */
#include "town/Village.h"

#include <algorithm>
#include <cstdlib>

#include "app/archive/RandomReaderMgr.h"
#include "app/text/Language.h"
#include "app/util/DataBlock.h"
#include "battle/attack/CollisionBox.h"
#include "battle/drop/ItemObj.h"
#include "battle/map/MapData.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "data/table/Truncate.h"
#include "data/world/WorldMapPointMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "protocol/MissionProto.pb.h"
#include "story/DialogInfo.h"
#include "story/DialogMgr.h"
#include "town/NpcMgr.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/draw/ClickSprite.h"
#include "ui/sprite/ResourceManager.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

Village* Village::instance() {
    static Village village;
    return &village;
}

Village::Village() {
    // The one town model holds itself, so a counted borrow of it (a notification's payload) never frees it.
    retain();
    engine::logDebug("Village init....");
}

// Runs on every entry to a town. The synchronisation values are reset each time, while the part
// behind hasInit_ runs once until leaveVillage clears the flag.
void Village::initVillage() {
    syncTime_ = 0;
    reqTime_ = -1;
    lastUploadPoint_ = {-1, -1};
    // Only the last town is remembered: going 10001, 10002, 10001 empties the channel on each
    // change. The initial 0 differs from a real town id, so the first entry empties it too.
    if (chatTownId_ != villageId_) {
        ChatMgr::instance()->cleanCityChat(false);
        chatTownId_ = villageId_;
    }
    if (hasInit_) return;
    hasInit_ = true;
    if (!clickSprite_) clickSprite_ = ClickSprite::create();
}

bool Village::parseFromData(const pb::PbCity* city) {
    if (city == nullptr) return false;
    // Tested before anything is added, so a refused file leaves the managers and the current map
    // as they were.
    if (city->id() != villageId_) {
        engine::log("parseFromData city data error cityID = %d, villageID = %d", city->id(), villageId_);
        return false;
    }
    for (const pb::PbNpcInfo& entry : city->npcs()) {
        auto info = engine::make<NpcInfo>();
        // An entry that can't be parsed is skipped alone; the rest of the town still loads.
        // Dialogs and missions below are treated the same way.
        if (!info->parseFromData(&entry)) continue;
        NpcMgr::instance()->addNpc(info);
        engine::logDebug("add npc %d %s", info->getNpcId(), info->getName().c_str());
    }
    // Has to follow the NPC loop, since the manager works from the NPCs added so far. The fraction
    // is cut, so 123.9 becomes 123.
    minNpcY_ = truncateToward0<int>(NpcMgr::instance()->getMinNpcY());
    for (const pb::PbDialogInfo& entry : city->dialogs()) {
        auto dialog = engine::make<DialogInfo>();
        if (dialog->parseFromData(entry)) DialogMgr::instance()->addDialog(dialog);
    }
    for (const pb::PbMissionData& entry : city->missions()) {
        auto mission = engine::make<MissionData>();
        if (mission->parseFromData(&entry)) MissionMgr::instance()->addMission(mission);
    }
    DataBlock block(city->crossdata().data(), static_cast<unsigned int>(city->crossdata().size()));
    initializeMapWithCrossingData(block, city->col(), city->row());
    setMapCol(city->col());
    setMapRow(city->row());
    return true;
}

// Unlike parseFromData, this neither compares the city id nor touches the NPC, dialog and mission
// managers.
void Village::initializeMapWith(const pb::PbCity* city) {
    if (city == nullptr) return;
    DataBlock block(city->crossdata().data(), static_cast<unsigned int>(city->crossdata().size()));
    initializeMapWithCrossingData(block, city->col(), city->row());
    setMapCol(city->col());
    setMapRow(city->row());
    // Without columns or rows no map is made, so holder_ can still be null here and the NPC points
    // have nowhere to go.
    if (!holder_) return;
    for (const pb::PbNpcInfo& entry : city->npcs()) {
        engine::logDebug("add npc data id=%d, gx=%d, gy=%d, name=%s,dir=%d", entry.id(), entry.gx(), entry.gy(),
                         entry.name().c_str(), entry.dir());
        NpcData record;
        record.npcType = entry.type();
        record.npcId = entry.id();
        record.npcName = entry.name();
        record.gx = entry.gx();
        record.gy = entry.gy();
        record.npcDir = entry.dir();
        holder_->addNpc(record);
    }
}

void Village::initializeMapWithCrossingData(DataBlock& block, int col, int row) {
    if (col == 0 || row == 0) return;
    holder_.reset();
    auto map = engine::make<MapData>();
    map->setMapCol(col);
    map->setMapRow(row);
    engine::logDebug("initializeMapWithCrossingData col=%d row=%d", col, row);
    // A short table keeps what was read; the missing tiles stay uncrossable.
    if (!map->readCrossData(block)) engine::log("initializeMapWithCrossingData: crossing data cut short");
    holder_ = map;
}

// Takes the map's size in points from the world map table. A city without a row there keeps the
// size set before, and with it the old tile size.
void Village::setMapByBgImage() {
    const WorldMapData* data = WorldMapPointMgr::instance().getWorldMapDataByCityId(villageId_);
    if (data == nullptr) return;
    setMapWidth(static_cast<float>(data->value8));
    setMapHeight(static_cast<float>(data->value9));
}

void Village::setMapWidth(float width) {
    mapWidth_ = width;
    engine::logDebug("setMapWith =%f", static_cast<double>(width));
}

void Village::setMapRow(int row) {
    mapRow_ = row;
    engine::logDebug("setMapRow = %d", row);
}

// Empties what belongs to one town but keeps the team leader, the background pictures and the item
// objects, which leaveVillage and cleanVillage deal with.
void Village::releaseVillage() {
    releaseAllModel();
    // The NPC auto-walk was heading for went with the list; the next town must not test arrival against it.
    findRoadNpc_ = nullptr;
    NpcMgr::instance()->clean();
    DialogMgr::instance()->clean();
    MissionMgr::instance()->clean();
    worldBoss_.reset();
    singleBoss_.reset();
    holder_.reset();
    totalNpcCount_ = 0;
}

void Village::leaveVillage() {
    // Only a normal town is recorded as the last city, so a visit to a boss or union village
    // leaves the earlier record in place.
    if (isNormalVillage()) {
        UserData::instance()->mutableStatus().lastCityId = villageId_;
        if (teamLeader_) teamLeader_->setOriginalVilage(villageId_);
    }
    releaseVillage();
    cleanItemObj();
    cleanMapBG();
    findRoadNpc_ = nullptr;
    clickSprite_.reset();
    hasInit_ = false;
    totalNpcCount_ = 0;
    // The position (-1, -1) tells the server that the player left the town.
    Network::instance()->uploadPlayerLocation({-1, -1}, {-1, -1}, villageId_);
    ChatMgr::instance()->resetChatDataStatus();
    parentNode_ = nullptr;
    // Comes last, after the roles, items, pictures and click sprite have dropped their references,
    // so that what they alone held can count as unused.
    ResourceManager::instance().releaseUnusedResource();
}

void Village::cleanVillage() {
    // Must come before the leader is reset, because leaveVillage still writes the town id into
    // him.
    leaveVillage();
    teamLeader_.reset();
    mapBG_.clear();
    hasInit_ = false;
}

// --- map protocol ---------------------------------------------------------------------------------------------------

engine::Point Village::tileToMapPoint(const engine::Point& tile) {
    // Gives the middle of a tile, cut to whole points. With tiles of 64 by 40, tile (2, 3) gives x
    // = 2 × 64 + 32 = 160 and y = 3 × 40 + 20 = 140. A fraction in the tile itself is dropped
    // first, so 2.7 counts as column 2.
    const float tw = getTileW();
    const float th = getTileH();
    ENGINE_ASSERT(th != 0 && tw != 0, "tileW or tile equip zero");
    const double x = static_cast<double>(tw * static_cast<float>(static_cast<int>(tile.x))) + tw * 0.5;
    const double y = static_cast<double>(th * static_cast<float>(static_cast<int>(tile.y))) + th * 0.5;
    return {static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
}

engine::Point Village::mapToTilePoint(const engine::Point& point) {
    const float tw = getTileW();
    const float th = getTileH();
    // Also catches the NaN of a map without columns or rows.
    if (!(std::abs(tw) >= 1.0f) || !(std::abs(th) >= 1.0f)) {
        engine::log("ERROR! tilew=%f tileH=%f %s", static_cast<double>(tw), static_cast<double>(th), "mapToTilePoint");
        // The same value as for a point in the first tile, so only the log tells a map without
        // usable tile sizes from a real hit there.
        return {0, 0};
    }
    return {static_cast<float>(static_cast<int>(point.x / tw)), static_cast<float>(static_cast<int>(point.y / th))};
}

// The right edge is computed as the next tile's left edge, so neighbours meet without a gap even
// when the tile size isn't whole. With 64 by 40 tiles, tile (2, 3) covers x 128 to 192 and y 120
// to 160.
engine::Ref<CollisionBox> Village::tileToCollisionBox(const engine::Point& tile) {
    const float tw = getTileW();
    const float th = getTileH();
    const int tx = static_cast<int>(tile.x);
    const int ty = static_cast<int>(tile.y);
    return engine::make<CollisionBox>(
        static_cast<int>(static_cast<float>(tx) * tw), static_cast<int>(static_cast<float>(tx + 1) * tw),
        static_cast<int>(static_cast<float>(ty) * th), static_cast<int>(static_cast<float>(ty + 1) * th));
}

bool Village::canCrossWith(int tileX, int tileY) {
    // Until a crossing table is loaded, every tile counts as blocked.
    if (!holder_) {
        engine::log("mHolder is nil %s", "canCrossWith");
        return false;
    }
    // The map data takes the row first, so the two arguments change places here.
    return holder_->canCrossWith(tileY, tileX);
}

bool Village::checkPointCanCross(const engine::Point& point) {
    const engine::Point tile = mapToTilePoint(point);
    return canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

// --- background -----------------------------------------------------------------------------------------------------

void Village::initMapImage() {
    mapBG_.clear();
    const WorldMapData* data = WorldMapPointMgr::instance().getWorldMapDataByCityId(villageId_);
    // A city missing from the world map table gets zero rows and columns, hence an empty
    // background rather than an error.
    const int rows = data != nullptr ? data->imageRows : 0;
    const int cols = data != nullptr ? data->imageCols : 0;
    engine::logDebug("initMapImage row=%d col=%d", rows, cols);
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            // The name holds the town number without its base, then column and row counted from 1:
            // town 10001 with i = 0 and j = 2 asks for v1_1_3.jpg.
            const std::string name = "v" + std::to_string(villageId_ - kCityIdBase) + "_" + std::to_string(i + 1) +
                                     "_" + std::to_string(j + 1) + ".jpg";
            // The result is ignored on purpose of the loop's progress: a picture that can't be
            // read is logged and leaves a hole, and the others still load.
            readMapImage(name, i, j);
        }
    }
}

bool Village::readMapImage(const std::string& name, int column, int row) {
    engine::Ref<engine::Texture> tex = RandomReaderMgr::instance().readArtTexture(name.c_str());
    if (!tex) {
        engine::log("read file fail %s", name.c_str());
        return false;
    }
    auto tile = engine::make<VillageBG>();
    tile->setTex(tex);
    tile->setMX(column * kBgTileSize);
    // Rows count upwards while y runs downwards, hence the subtraction. Column 2, row 1 lands at x
    // = 512 and y = 640 - 256 = 384.
    tile->setMY(kBgTop - row * kBgTileSize);
    // Keyed by file name, so reading the same picture again replaces its tile instead of adding a
    // second one.
    mapBG_[name] = tile;
    return true;
}

void Village::drawBG(const AABBox2& visible) {
    BatchRenderer& batch = BatchRenderer::instance();
    for (const auto& [name, tile] : mapBG_) {
        engine::Texture* tex = tile->getTex();
        if (tex == nullptr) continue;
        const float x = static_cast<float>(tile->getMX());
        const float y = static_cast<float>(tile->getMY());
        const engine::Size size = tex->getContentSize();
        // The test is made in map points, before the camera conversion, so the visible box must be
        // in map points too. It uses the texture's real size, not kBgTileSize.
        if (!visible.isCollideWith({x, y, x + size.width, y + size.height})) continue;
        const engine::Point at = Camera::instance().toDraw({x, y});
        batch.renderImageTopLeft(tex, at.x, at.y);
    }
    batch.drawQuads();
}

// --- the leader -----------------------------------------------------------------------------------------------------

void Village::setTeamLeader(VillagePlayer* leader) {
    // Setting the same leader again changes nothing; another one replaces the counted reference
    // held here.
    if (leader != teamLeader_.get()) teamLeader_ = leader;
}

bool Village::isFindSection() const { return teamLeader_ && teamLeader_->isFindSection(); }
// Here and in the two getters below, -1 stands for having no leader, so callers needn't test for
// one first.
int Village::getFindChapterState() const { return teamLeader_ ? teamLeader_->getFindChapterState() : -1; }
int Village::getCurSectionID() const { return teamLeader_ ? teamLeader_->getCurSectionID() : -1; }
int Village::getCurMissionId() const { return teamLeader_ ? teamLeader_->getCurMissionId() : -1; }

// Null without a leader; otherwise whatever the leader finds for that mission id.
MissionStatus* Village::getMissionStatus(int missionId) const {
    return teamLeader_ ? teamLeader_->getMissionStatus(missionId) : nullptr;
}

void Village::refreshMissionList() { Network::instance()->getCurMissionList(); }
