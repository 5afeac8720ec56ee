// The classic battle's map: coordinates, the map file and its pictures, the models on it, drawing and leaving.
#include "modes/classic/BattleMgr.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/archive/RandomReaderMgr.h"
#include "battle/attack/CollisionBox.h"
#include "battle/map/MapData.h"
#include "battle/map/MapFragment.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/classic/BattleDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "modes/classic/BattleModel.h"
#include "modes/classic/BattleMonster.h"
#include "modes/classic/BattlePlayer.h"
#include "modes/classic/BattleStatus.h"
#include "modes/classic/ClassicFightRules.h"
#include "player/UserData.h"
#include "render/DrawPrimitives.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/draw/DrawUtil.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

namespace {
// Opaque red, for the frame draw() puts around the whole map.
constexpr engine::Color4B kMapOutline{255, 0, 0, 255};

// Cuts the fraction off towards zero rather than rounding: 33.9 gives 33, and -0.5 gives 0. Map
// and tile conversions both go through it, so they drop fractions the same way.
int whole(float v) { return static_cast<int>(v); }
}  // namespace

// The static reference is made on the first call and keeps the manager alive for the rest of the
// run, whatever other references to it come and go. The raw pointer handed out carries no
// ownership.
BattleMgr* BattleMgr::instance() {
    static engine::Ref<BattleMgr> manager(new BattleMgr());
    return manager.get();
}

// Must run before initBattleMap(), which divides the map's size by the columns and rows read here.
bool BattleMgr::initializeMapData(const std::string& file) {
    // The old map goes before the new one is read. After a failed load the grid is 0 by 0, so no
    // tile can be crossed and no tile is drawn, instead of the previous battle's tiles staying in
    // force.
    mapData_ = nullptr;
    mapCol_ = mapRow_ = 0;
    engine::logDebug("initializeMapData file=%s", file.c_str());
    mapData_ = MapData::loadMapDataFromFile(file, false);
    if (!mapData_) return false;
    mapCol_ = mapData_->getTileSet().mapCol;
    mapRow_ = mapData_->getTileSet().mapRow;
    return true;
}

// Sizes the map by the current map id and loads its pictures, so setCurMapId() has to come first.
// An id without a data row returns early and leaves the previous pictures and sizes as they were.
void BattleMgr::initBattleMap() {
    engine::logDebug("initBattleMap mapid=%d", curMapId_);
    const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(curMapId_);
    if (!info) {
        engine::log("BattleClassicInfo is nil %d", curMapId_);
        return;
    }
    removeAllBattleMap();
    // The height must be set before the pieces are added, because addMapPiece() measures their y
    // down from it.
    mapWidth_ = static_cast<float>(info->width);
    mapHeight_ = static_cast<float>(info->height);
    // A map without columns or rows has no tiles: its tile size stays 0, which the conversions refuse.
    tileW_ = mapCol_ > 0 ? static_cast<float>(whole(mapWidth_ / static_cast<float>(mapCol_))) : 0;
    // Tiles are a whole number of points, rounded down. A height of 1000 over 30 rows gives 33,
    // and the last 10 points lie outside the grid.
    tileH_ = mapRow_ > 0 ? static_cast<float>(whole(mapHeight_ / static_cast<float>(mapRow_))) : 0;
    engine::logDebug("initBattleMap row=%d col=%d imageid=%d w=%d h=%d", info->mapRow, info->mapCol, info->imageId,
                     info->width, info->height);
    // These columns and rows count pictures and come from the data table. They are a different
    // grid from mapCol_ and mapRow_, which count tiles and come from the map file.
    for (int i = 1; i <= info->mapCol; ++i)
        for (int j = 1; j <= info->mapRow; ++j) addMapPiece(info->imageId, i, j);
}

// Loads one picture and places it by its centre. A picture that can't be read is logged and leaves
// a gap, and the other pieces still load.
void BattleMgr::addMapPiece(int imageId, int column, int row) {
    char name[64];
    std::snprintf(name, sizeof name, "classic_%d_%d_%d.jpg", imageId, column, row);
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(name);
    if (!texture) {
        engine::log("texture is nil %s %s", name, "initBattleMap");
        return;
    }
    engine::Ref<MapFragment> piece = engine::make<MapFragment>();
    piece->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The centre uses the picture's own size, so a narrower piece at the edge still starts on the
    // 128 grid: column 5 with a width of 100 gets x = 4 * 128 + 50 = 562, and its left edge is at
    // 512.
    piece->setX(static_cast<float>(whole(static_cast<float>(column - 1) * kPieceSize + 0.5f * size.width)));
    // Rows count downwards but map points run upwards, so the distance from the top is taken off
    // the map's height. Row 1, 128 high, on a map of 640 is centred at 640 - 64 = 576.
    const int fromTop = whole(static_cast<float>(row - 1) * kPieceSize + 0.5f * size.height);
    piece->setY(static_cast<float>(whole(mapHeight_ - static_cast<float>(fromTop))));
    mapPieces_.push_back(piece);
}

void BattleMgr::removeAllBattleMap() { mapPieces_.clear(); }

void BattleMgr::printAllNpc() const {
    if (!mapData_) return;
    for (const NpcData& npc : mapData_->getNpcData()) engine::logDebug("npc %d at {%d,%d]", npc.npcId, npc.gx, npc.gy);
}

const NpcData* BattleMgr::getNpcData(int id) const { return mapData_ ? mapData_->getNpcOneData(id) : nullptr; }

// No tile has a collision box here, so callers get null for each one. Walking is decided by
// canCrossWith() instead.
engine::Ref<CollisionBox> BattleMgr::tileToCollisionBox(const engine::Point&) { return nullptr; }

// Gives the tile's centre, not its corner. With tiles of 32 by 32 on a map 640 high, tile (2, 3)
// gives x = 64 + 16 = 80 and y = 640 - (96 + 16) = 528; mapToTilePoint() turns that point back
// into (2, 3).
engine::Point BattleMgr::tileToMapPoint(const engine::Point& tile) {
    const float tx = static_cast<float>(whole(tile.x)), ty = static_cast<float>(whole(tile.y));
    const int x = whole(tx * tileW_ + 0.5f * tileW_);
    const int y = whole(ty * tileH_ + 0.5f * tileH_);
    return {static_cast<float>(x), static_cast<float>(whole(mapHeight_ - static_cast<float>(y)))};
}

engine::Point BattleMgr::mapToTilePoint(const engine::Point& point) {
    // The tile size is 0 before initBattleMap() and after leaveBattle(). Dividing by it would give
    // an infinite or undefined value, and converting that to int is undefined behaviour.
    if (tileW_ == 0 || tileH_ == 0) {
        engine::log("ERROR! tilew=%f tileH=%f %s", static_cast<double>(tileW_), static_cast<double>(tileH_),
                    "mapToTilePoint");
        return {};
    }
    return {static_cast<float>(whole(point.x / tileW_)), static_cast<float>(whole((mapHeight_ - point.y) / tileH_))};
}

// The map data takes the row first, this method the column, hence the swap. Without map data no
// tile can be crossed, so the path search sees them all as blocked.
bool BattleMgr::canCrossWith(int x, int y) { return mapData_ && mapData_->canCrossWith(y, x); }

void BattleMgr::update(float dt) {
    // The loop runs over a copy, since removeModel() erases from models_ and would invalidate its
    // iterators. The copy's references also keep a removed model alive until the loop is done.
    std::vector<engine::Ref<BattleModel>> current = models_;
    for (const engine::Ref<BattleModel>& model : current) {
        // Models marked by a server reply leave the list here. setBeRemove() takes effect at once,
        // while setToBeRemove() waits until the model's sprite is no longer playing.
        if (!model->checkActive()) {
            removeModel(model);
            continue;
        }
        model->update(dt);
    }
    // Models may have moved during their updates, so the order by position is restored each frame.
    sortAllModel();
}

void BattleMgr::drawBattleMap(const engine::Rect& viewRect) {
    BatchRenderer& batch = BatchRenderer::instance();
    for (const engine::Ref<MapFragment>& piece : mapPieces_) {
        engine::Texture* texture = piece->getTexture();
        if (!texture) continue;
        const engine::Size size = texture->getContentSize();
        const engine::Rect rect(piece->getX() - size.width / 2, piece->getY() - size.height / 2, size.width,
                                size.height);
        // Pieces wholly outside the view are not queued.
        if (!rect.intersects(viewRect)) continue;
        // The piece stores its centre, but the renderer wants the top left corner. With y running
        // upwards, the top is the centre plus half the height.
        batch.renderImageTopLeft(texture, piece->getX() - size.width / 2, piece->getY() + size.height / 2, 1, 1, 0, 1);
    }
    // The queued pictures are drawn before the tile marks, which have to lie on top of them.
    batch.drawQuads();
    drawCrossableTiles();
    engine::draw::setPointSize(kGridPointSize);
    DrawUtil::drawRect(viewRect.origin.x + kGridInset, viewRect.origin.y + kGridInset,
                       viewRect.size.width - 2 * kGridInset, viewRect.size.height - 2 * kGridInset);
}

void BattleMgr::drawCrossableTiles() {
    for (int c = 1; c <= mapCol_; ++c) {
        for (int r = 1; r <= mapRow_; ++r) {
            // Tiles count from 0 while these loops count from 1, hence the subtraction here and in
            // the next line.
            if (!canCrossWith(c - 1, r - 1)) continue;
            const engine::Point centre = tileToMapPoint({static_cast<float>(c - 1), static_cast<float>(r - 1)});
            DrawUtil::fillRect(centre.x - tileW_ / 2, centre.y - tileH_ / 2, tileW_, tileH_, kCrossableTile);
        }
    }
}

void BattleMgr::draw() {
    for (const engine::Ref<BattleModel>& model : models_) model->draw();
    engine::draw::setPointSize(kMapOutlinePointSize);
    engine::draw::setDrawColor(kMapOutline);
    engine::draw::rect({0, 0}, {mapWidth_, mapHeight_});
}

// Drops what belongs to the battle just played. The current and last map ids and the use counters
// stay. The status list goes too, so getBattleStatus() finds nothing until the next list reply.
void BattleMgr::leaveBattle() {
    mapWidth_ = mapHeight_ = 0;
    mapCol_ = mapRow_ = 0;
    tileW_ = tileH_ = 0;
    nowEvents_.clear();
    playerInfos_.clear();
    teamLeader_.reset();
    World::instance()->setBattleMode(kBattleModeAfterLeaving);
    mapData_ = nullptr;
    battleList_.clear();
    eventIds_.clear();
    removeAllModel();
    removeAllBattleMap();
}

// The list shares ownership of the model. The sort uses the position and player id the model has
// at this moment; later changes count from the next update().
void BattleMgr::addModel(BattleModel* model) {
    if (!model) return;
    models_.emplace_back(model);
    sortAllModel();
}

// Sorts by y, then by player id. The sort is stable, so models equal in both keep their order and
// don't swap places from frame to frame. draw() follows this order.
void BattleMgr::sortAllModel() {
    std::stable_sort(models_.begin(), models_.end(),
                     [](const engine::Ref<BattleModel>& a, const engine::Ref<BattleModel>& b) {
                         if (a->getPosition().y != b->getPosition().y) return a->getPosition().y < b->getPosition().y;
                         return a->getPlayerId() < b->getPlayerId();
                     });
}

// A model not in the list, or null, is ignored, which removeModelByEventId() relies on when no
// model has the id. Erasing may release the last reference, so a caller that still needs the model
// must hold its own.
void BattleMgr::removeModel(BattleModel* model) {
    const auto it = std::find_if(models_.begin(), models_.end(),
                                 [model](const engine::Ref<BattleModel>& m) { return m.get() == model; });
    if (it != models_.end()) models_.erase(it);
}

void BattleMgr::removeModelByEventId(int eventId) { removeModel(getModelByEventId(eventId)); }

void BattleMgr::removeAllModel() { models_.clear(); }

// Players are passed over, so an id always leads to an event's model. The pointer is borrowed from
// the list.
BattleModel* BattleMgr::getModelByEventId(int eventId) const {
    for (const engine::Ref<BattleModel>& model : models_)
        if (model->getModelType() != BattleModel::kModelPlayer && model->getEventId() == eventId) return model.get();
    return nullptr;
}

// Only marks the model. flushModel() then puts marked models into the die state, and update()
// drops them once their sprite has stopped.
void BattleMgr::toRemoveEvent(int eventId) {
    if (BattleModel* model = getModelByEventId(eventId)) model->setToBeRemove(true);
}

void BattleMgr::flushModel() {
    for (const engine::Ref<BattleModel>& model : models_)
        if (model->getToBeRemove()) model->changeState(BattleModel::kStateDie);
}

BattlePlayer* BattleMgr::getBattlePlayerBy(int playerId) const {
    for (const engine::Ref<BattleModel>& model : models_) {
        if (model->getModelType() == BattleModel::kModelEvent) continue;
        auto* player = dynamic_cast<BattlePlayer*>(model.get());
        if (player && player->getPlayerId() == playerId) return player;
    }
    return nullptr;
}

// The pointer goes into playerInfos_ and is dangling once that list is replaced or cleared.
const pb::PbPlayerInfos* BattleMgr::getBattlePlayerInfoBy(int playerId) const {
    for (const pb::PbPlayerInfos& info : playerInfos_)
        if (info.playerid() == playerId) return &info;
    return nullptr;
}

// Makes a model without adding it to the list. If the world's unit is not a BattleModel, the
// result is null and the unit is released.
engine::Ref<BattleModel> BattleMgr::createModel(int modelId, engine::Point mapPoint, int eventId) {
    engine::Ref<Model> unit = World::instance()->createModel(modelId, mapPoint, kEventModelKind, kEventModelSubKind);
    engine::Ref<BattleModel> model(dynamic_cast<BattleModel*>(unit.get()));
    if (!model) return nullptr;
    model->setDelegate(this);
    model->setPosition(mapPoint);
    model->changeState(BattleModel::kStateStand);
    model->setEventId(eventId);
    // Needs the delegate and the position set above: the tile is worked out by the delegate from
    // the position, and without a delegate the old tile would be kept.
    model->setTilePosition(model->computeTilePosition());
    return model;
}

// Puts one model on the map for each event id of the last battle reply that has both a map entry
// and a data row. The map file and the tile size must be ready, or the tiles can't be turned into
// points.
void BattleMgr::initializeBattleModel() {
    World::instance()->setRules(std::make_shared<ClassicFightRules>());
    for (int eventId : eventIds_) {
        const NpcData* npc = getNpcData(eventId);
        if (!npc) {
            engine::log("############ 找不到 npcid %d in battle !!!", eventId);
            continue;
        }
        const BattleClassic* row = BattleDataMgr::instance().getBattleClassic(eventId, curMapId_);
        if (!row) continue;
        const engine::Point point = tileToMapPoint({static_cast<float>(npc->gx), static_cast<float>(npc->gy)});
        engine::Ref<BattleModel> model = createModel(row->eventIcon, point, eventId);
        if (!model) {
            engine::log("create event model fail. icon=%d npcid=%d", row->eventIcon, eventId);
            continue;
        }
        addModel(model);
        model->setModelType(BattleModel::kModelEvent);
        engine::logDebug("############ add model %s %d at (%d,%d):(%f:%f) in battle !!!npcid=%d,type=%d",
                         model->getObjName().c_str(), row->eventIcon, npc->gx, npc->gy, static_cast<double>(point.x),
                         static_cast<double>(point.y), eventId, row->eventType);
    }
}

void BattleMgr::initBattlePlayer() {
    int count = 0;
    for (const pb::PbNowEventStatus& status : nowEvents_) placeBattlePlayer(status, ++count);
}

// Places one player on the tile of the event named in the status. The player infos must have been
// stored first; a status without one is logged and skipped, though its number is still used up.
void BattleMgr::placeBattlePlayer(const pb::PbNowEventStatus& status, int count) {
    const pb::PbPlayerInfos* info = getBattlePlayerInfoBy(status.playerid());
    if (!info) {
        engine::log("find player info fail. playerid=%d", status.playerid());
        return;
    }
    engine::Ref<BattlePlayer> player = BattlePlayer::create();
    player->setDelegate(this);
    player->initNewPlayer(count, static_cast<PLAYER_JOB>(info->characterid()), info->gender());
    Icon icon;
    const int code = MonsterItemDataMgr::instance().getIconBy(info->characterid(), info->gender(), kAllEquipParts,
                                                              info->eququality(), icon);
    // An error is only logged: the player is still dressed with whatever the icon holds and joins
    // the battle.
    if (code != MonsterItemDataMgr::RESULT_OK) engine::log("initBattlePlayer: error code %d", code);
    player->refreshEquipSprite(icon);
    addModel(player);
    player->setModelType(BattleModel::kModelPlayer);
    player->setPlayerId(info->playerid());
    // If the map has no such entry, the player stays in the list at its initial position.
    if (const NpcData* npc = getNpcData(status.eventid())) {
        const engine::Point tile(static_cast<float>(npc->gx), static_cast<float>(npc->gy));
        player->setPosition(tileToMapPoint(tile));
        player->setTilePosition(tile);
    } else {
        engine::log("getNpcData fail, event id %d", status.eventid());
    }
    // The leader is this device's own player, and the manager holds it weakly.
    if (info->playerid() == UserData::instance()->getPlayerId()) setTeamLeader(player);
    engine::logDebug("add battle player %d %s", info->playerid(), info->playername().c_str());
}
