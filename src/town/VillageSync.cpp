// The exchange of positions with the server and the other players it shows in town.
#include <algorithm>

#include "app/platform/GamePlatform.h"
#include "app/profile/SettingMgr.h"
#include "core/Log.h"
#include "core/Value.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "player/PlayerInfoBuffer.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "protocol/UserProto.pb.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

namespace {
// Both coordinates must be -1 for the marker, so (-1, 5) still counts as a position.
bool isLeaveMarker(int x, int y) { return x == -1 && y == -1; }

engine::Point pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

// Counts down by the frame time and exchanges positions once the count is below zero and the
// socket is idle. While the socket is busy the count stays negative, so the exchange happens on
// the first later call that finds it idle. The count then restarts at the full kSyncSeconds, with
// the overshoot dropped.
void Village::updateSynchronousTime(float dt) {
    ++syncFrameCount_;
    syncTime_ -= static_cast<double>(dt);
    if (syncTime_ >= 0 || !SocketManager::instance()->isIdle()) return;
    syncFrameCount_ = 0;
    syncTime_ = kSyncSeconds;
    uploadPlayerLocation();
    loadOtherPlayerLocation();
}

// Reports the leader's movement as legs: each runs from the last point sent to the leader's
// current moving target, not to where the leader stands now. A lastUploadPoint_ of (-1, -1) means
// nothing has been sent yet.
void Village::uploadPlayerLocation() {
    if (!teamLeader_) return;
    const engine::Point here = teamLeader_->getPosition();
    if (lastUploadPoint_ == engine::Point(-1, -1)) {
        engine::logDebug("刚进村:curPoint.x = %f, curPoint.y = %f", static_cast<double>(here.x),
                         static_cast<double>(here.y));
        lastUploadPoint_ = here;
        // Later calls measure from lastUploadPoint_ to the moving target, so both start out at the
        // same point.
        teamLeader_->setMovingTargetOnly(here);
        Network::instance()->uploadPlayerLocation(here, here, villageId_);
        return;
    }
    const engine::Point to = teamLeader_->getMovingTarget();
    const float dx = to.x - lastUploadPoint_.x;
    const float dy = to.y - lastUploadPoint_.y;
    // Squared distances are compared, which saves a square root: a shift of 3 by 4 gives 25. A
    // skipped target leaves lastUploadPoint_ unchanged, so small shifts in one direction add up
    // until they are large enough to send.
    if (dx * dx + dy * dy < kUploadMinDistanceSq) return;
    engine::logDebug("上传角色位置(%f,%f)->(%f,%f) city=%d", static_cast<double>(lastUploadPoint_.x),
                     static_cast<double>(lastUploadPoint_.y), static_cast<double>(to.x), static_cast<double>(to.y),
                     villageId_);
    // Must run before lastUploadPoint_ changes, since the old value is the start of this leg and
    // the new one starts the next.
    Network::instance()->uploadPlayerLocation(lastUploadPoint_, to, villageId_);
    lastUploadPoint_ = to;
}

// The union id stays -1 outside a union village, and also inside one while there is no current
// union data. reqTime_ hands back the time from the last list handled.
void Village::loadOtherPlayerLocation() {
    int unionId = -1;
    if (isUnionVillage()) {
        const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
        unionId = city != nullptr ? city->unionId : -1;
    }
    Network::instance()->loadOtherPlayerLocation(unionId, reqTime_, SettingMgr::instance()->mShowOtherPlayer, true,
                                                 true, true);
}

void Village::handleSynchronousData(const pb::PbPlayerLocList* list) {
    if (list == nullptr) return;
    reqTime_ = list->reqtime();
    refreshOtherPlayer(list);
}

// Covers a player who is added and leaves again within one server list, when only the local list
// of newcomers holds them. The isActive() test keeps a second leave entry from lowering the count
// twice.
void Village::forgetNewPlayer(std::vector<engine::Ref<VillagePlayer>>& fresh, int playerId) {
    for (const auto& player : fresh) {
        if (player->getObjId() != playerId || !player->isActive()) continue;
        player->setActive(false);
        // Counted when it was added; it never reaches the town, so it must not hold a place under the cap.
        if (totalNpcCount_ > 0) --totalNpcCount_;
    }
}

// Finds an id already held by a role that is not a VillagePlayer, which the failed cast shows.
// refreshOtherPlayer skips such ids so that no player is created beside that role.
bool Village::holdsOtherRoleWithId(int id) const {
    for (const auto& role : models_) {
        if (role->getObjId() == id && engine::cast<VillagePlayer>(role.get()) == nullptr) return true;
    }
    return false;
}

// Sorts each entry into leaving, moving or newly arrived. Newcomers are collected during the loop
// and join the town together after it, and the ids without a usable record go out in one request.
void Village::refreshOtherPlayer(const pb::PbPlayerLocList* list) {
    if (list == nullptr) return;
    std::vector<engine::Ref<VillagePlayer>> fresh;
    std::vector<int> ask;
    std::vector<int> cached;
    for (const pb::PbPlayerLoc& loc : list->playerloc()) {
        if (holdsOtherRoleWithId(loc.playerid())) {
            engine::log("################ 类型错误  ！！");
            continue;
        }
        VillagePlayer* role = getModel(loc.playerid());
        // Either pair may carry the marker. It is tested before the cap, so departures are handled
        // even when the town is full.
        if (isLeaveMarker(loc.x(), loc.y()) || isLeaveMarker(loc.nextx(), loc.nexty())) {
            forgetNewPlayer(fresh, loc.playerid());
            if (role != nullptr && role != teamLeader_.get()) {
                engine::logDebug("删除 其他玩家 %s, mTotalNpcCount=%d", role->getObjName().c_str(), totalNpcCount_);
                role->setActive(false);
                if (totalNpcCount_ > 0) --totalNpcCount_;
            }
            continue;
        }
        const engine::Point next = pointOf(loc.nextx(), loc.nexty());
        if (role != nullptr) {
            // uploadPlayerLocation sends the leader's own target to the server, so the server's
            // copy must not overwrite it here.
            if (role == teamLeader_.get()) continue;
            role->setMovingTarget(next);
            engine::logDebug("[%d]  移动到 (%f,%f)", loc.playerid(), static_cast<double>(next.x),
                             static_cast<double>(next.y));
            continue;
        }
        // The cap stops only newcomers; players already present keep moving. The count grows
        // inside the loop, so with a cap of 10 and 8 present, the third newcomer in one list is
        // skipped.
        if (totalNpcCount_ >= getMaxNpcCount()) continue;
        engine::logDebug("add other player(id = %d) job = %d", loc.playerid(), loc.character());
        if (loc.character() == -1) {
            engine::log("add other player(id = %d) error job = %d, x=%d, y=%d, nextX=%d, nextY=%d", loc.playerid(),
                        loc.character(), loc.x(), loc.y(), loc.nextx(), loc.nexty());
            continue;
        }
        engine::Ref<VillagePlayer> player = createOneOtherPlayer(&loc);
        fresh.push_back(player);
        engine::logDebug("新增玩家 %d", loc.playerid());
        ++totalNpcCount_;
        ServerPlayerInfo* info = PlayerInfoBuffer::instance()->getPlayerInfo(loc.playerid());
        // A stored record is used only if its character matches the one in the list. Otherwise it
        // is dropped and requested again, so the player is not dressed from a record of another
        // character.
        if (info != nullptr && info->characterId == loc.character()) {
            engine::logDebug("本地有角色信息不用请求");
            player->updatePlayerInfo(info);
            cached.push_back(loc.playerid());
        } else {
            if (info != nullptr) PlayerInfoBuffer::instance()->removePlayerInfo(loc.playerid());
            ask.push_back(loc.playerid());
        }
        player->setMovingTarget(next);
        engine::logDebug("[%d]  移动到 (%f,%f)", loc.playerid(), static_cast<double>(next.x),
                         static_cast<double>(next.y));
    }
    if (!ask.empty()) loadPlayerInfo(ask);
    if (!fresh.empty()) addModelToVillage(fresh);
    // Has to follow addModelToVillage, because givePetsFromCache looks the player up with getModel
    // and does nothing if the lookup fails.
    for (int id : cached) givePetsFromCache(id);
}

// Gives pets at most once per player, using the same flag as updatePlayerInfo. The activity test
// leaves out a newcomer who left again within the same list.
void Village::givePetsFromCache(int playerId) {
    VillagePlayer* player = getModel(playerId);
    const ServerPlayerInfo* info = PlayerInfoBuffer::instance()->getPlayerInfo(playerId);
    if (player == nullptr || info == nullptr || !player->isActive() || player->getHasPet()) return;
    initPetWith(info->followMonsterIds, player);
    player->setHasPet(true);
}

// Builds the player but does not add it to the town or count it; the caller does both. loc must
// not be null.
engine::Ref<VillagePlayer> Village::createOneOtherPlayer(const pb::PbPlayerLoc* loc) {
    engine::Ref<VillagePlayer> player = createPlayerToVillageModel(loc->playerid(), loc->character(), loc->gender());
    player->setOrderId(loc->playerid());
    engine::logDebug("新建其他玩家  id=%d,character=%d,gender=%d", loc->playerid(), loc->character(), loc->gender());
    player->changeState(VillagePlayer::kStateStand);
    player->setRoleType(VillageRole::kRoleOtherPlayer);
    player->setActive(true);
    player->setDrawSign(false);
    player->setPosition(pointOf(loc->x(), loc->y()));
    if (!checkPointCanCross(player->getPosition())) {
        if (const NpcInfo* npc = NpcMgr::instance()->getAnyNpcByType(NPC_TYPE_GENERAL_MAP)) {
            // A start point that cannot be crossed is replaced by the place of a general map NPC.
            // NPC coordinates are tiles and need converting, while those in loc are used as map
            // points directly. With no such NPC the player stays where the server put them.
            player->setPosition(tileToMapPoint(pointOf(npc->getGx(), npc->getGy())));
            engine::logDebug("reset other player position (%d, %d) [%d]", npc->getGx(), npc->getGy(), loc->playerid());
        } else {
            engine::log("reset other player position error! [%d]", loc->playerid());
        }
    }
    player->setMovingTarget(pointOf(loc->nextx(), loc->nexty()));
    if (parentNode_ != nullptr) player->setParentNode(parentNode_);
    return player;
}

void Village::loadPlayerInfo(const std::vector<int>& ids) {
    engine::Ref<engine::Array> array = engine::Array::create();
    for (int id : ids) array->add(engine::Integer::create(id));
    Network::instance()->loadPlayerInfo(array);
}

// The buffer must be refreshed first, because refreshAllOtherPlayer reads the other players'
// records back from it.
void Village::setOtherPlayerName(const pb::PbPlayerInfosList* list) {
    if (list == nullptr) return;
    PlayerInfoBuffer::instance()->refreshPlayerInfo(list, UserData::instance()->getPlayerId());
    refreshAllOtherPlayer(list);
}

void Village::refreshAllOtherPlayer(const pb::PbPlayerInfosList* list) {
    if (list == nullptr) return;
    const int own = UserData::instance()->getPlayerId();
    for (const pb::PbPlayerInfos& infos : list->playerinfos()) {
        // The player's own entry is applied straight from the message, the others through their
        // buffered records. An id without a record gives null, which updatePlayerInfo ignores.
        if (infos.playerid() == own)
            updateMyPlayerInfo(&infos);
        else
            updatePlayerInfo(PlayerInfoBuffer::instance()->getPlayerInfo(infos.playerid()));
    }
}

void Village::updateMyPlayerInfo(const pb::PbPlayerInfos* infos) {
    if (infos == nullptr || !teamLeader_) return;
    teamLeader_->changeEquip();
    teamLeader_->setObjName(infos->playername());
    teamLeader_->setUnionName(infos->unionname());
}

void Village::updatePlayerInfo(ServerPlayerInfo* info) {
    if (info == nullptr) return;
    VillagePlayer* player = getModel(info->playerId);
    if (player == nullptr) {
        // Records are asked for the rankings too, whose players need not stand in this town.
        engine::logDebug("updatePlayerInfo: player is nil");
        return;
    }
    engine::logDebug("updatePlayerInfo");
    player->updatePlayerInfo(info);
    // Later records still refresh the player, but pets are created only from the first, so a
    // changed followMonsterIds does not replace them.
    if (player->getHasPet()) return;
    initPetWith(info->followMonsterIds, player);
    player->setHasPet(true);
}

int Village::getDefaultMaxNpcCount() {
    // Used for any device level outside 0 to 3.
    int count = 16;
    switch (GamePlatform::instance()->getDeviceLevel()) {
        case 0:
            count = 10;
            break;
        case 1:
            count = 15;
            break;
        case 2:
            count = 20;
            break;
        case 3:
            count = 30;
            break;
        default:
            break;
    }
    engine::logDebug("Village::getDefaultMaxNpcCount %d", count);
    return count;
}

int Village::maxNpcCountForSetting(int setting) {
    switch (setting) {
        case SettingMgr::kShowNone:
            return 0;
        case SettingMgr::kShowHalf:
            // Integer division rounds down: a default of 15 gives 7.
            return getDefaultMaxNpcCount() / 2;
        default:
            return getDefaultMaxNpcCount();
    }
}
