// The classic battle's side of the server: the map list with its counters, start and restore, and the battle data.
#include <algorithm>

#include "core/Log.h"
#include "data/classic/BattleDataMgr.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleModel.h"
#include "modes/classic/BattleMonster.h"
#include "modes/classic/BattlePlayer.h"
#include "modes/classic/BattleStatus.h"
#include "net/Network.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

void BattleMgr::requestBattleList() { Network::instance()->requestBattleList(); }

void BattleMgr::requestBattleStart(int mapId) { Network::instance()->requestBattleStart(mapId); }

void BattleMgr::requestBattleRestore(const char* logId) {
    engine::logDebug("###### requestBattleRestore log=%s", logId ? logId : "");
    // The log id may be null, as isBattleCanRestore() returns null for an unlisted map. It is sent
    // as empty text instead.
    Network::instance()->requestBattleRestore(logId ? logId : "");
}

// Replaces the counters and the whole status list; a null list leaves both unchanged. Status
// pointers handed out earlier may no longer be valid afterwards.
void BattleMgr::handleResponseBattleShow(const pb::PbClassicBattleList* list) {
    if (!list) return;
    battleList_.clear();
    singleTimes_ = list->singletimes();
    multiTimes_ = list->multitimes();
    singleMaxTimes_ = list->singlemaxtimes();
    multiMaxTimes_ = list->multimaxtimes();
    singleMaxUse_ = list->singlemaxuse();
    multiMaxUse_ = list->multimaxuse();
    for (const pb::PbClassicBattleStatus& record : list->classicbattlestatus()) {
        engine::Ref<BattleStatus> status = BattleStatus::create();
        status->parseFrom(record);
        battleList_.push_back(status);
    }
    // Linked only once the list is complete, since a multi-player map may come before the map it
    // depends on.
    linkMultiMaps();
}

// A single-player map learns which multi-player map it opens.
void BattleMgr::linkMultiMaps() {
    for (const engine::Ref<BattleStatus>& status : battleList_) {
        if (status->getBattleType() != BattleStatus::kMulti) continue;
        const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(status->getMapId());
        if (!info) {
            engine::log("BattleClassicInfo is nil %d %s", status->getMapId(), "handleResponseBattleShow");
            continue;
        }
        BattleStatus* premise = getBattleStatus(info->premise);
        if (!premise) {
            engine::log("BattleStatus is nil %d %s", info->premise, "handleResponseBattleShow");
            continue;
        }
        // The link is stored on the premise map. If two multi-player maps name the same premise,
        // the later one in the list wins.
        premise->setBattleMultiMapId(status->getMapId());
    }
}

BattleStatus* BattleMgr::getBattleStatus(int mapId) const {
    for (const engine::Ref<BattleStatus>& status : battleList_)
        if (status->getMapId() == mapId) return status.get();
    return nullptr;
}

int BattleMgr::getUseTimesWithMap(int mapId) const {
    if (const BattleStatus* status = getBattleStatus(mapId)) return status->getTimes();
    engine::log("getUseTimesWithMap error mapid=%d", mapId);
    return kUnknownUseTimes;
}

bool BattleMgr::isBattleSingleTimesAvailable(int mapId) const {
    // Two limits apply: the single-player times overall and the uses of this map. With 2 times
    // left and a maximum of 3 uses, a map used twice is available and one used 3 times is not.
    return singleTimes_ > 0 && getUseTimesWithMap(mapId) < singleMaxUse_;
}

// The result is text, not a flag. A listed map with an empty log id still gives a non-null
// pointer, so a caller has to look at the text as well.
const char* BattleMgr::isBattleCanRestore(int mapId) const {
    const BattleStatus* status = getBattleStatus(mapId);
    return status ? status->getLastLogId().c_str() : nullptr;
}

const char* BattleMgr::isCurBattleCanRestore() const {
    engine::logDebug("#########  isCurBattleCanRestore id =%d", curMapId_);
    return isBattleCanRestore(curMapId_);
}

// Brings a running battle in line with the server's data by comparing the old lists with the new
// ones. New events and players are only stored here; initializeBattleModel() and
// initBattlePlayer() make their models.
void BattleMgr::handleResponseBattleStart(const pb::PbBattleClassicData& data,
                                          const std::vector<pb::PbPlayerInfos>& players) {
    // Must come before playerInfos_ is replaced below, because it looks for old players missing
    // from the new list.
    removeLeftPlayers(players);
    nowEvents_.assign(data.nowevent().begin(), data.nowevent().end());
    // Applied before the removals, so an event that has just ended and is also gone from the new
    // list is first set to stand and then, by flushModel(), to die.
    for (const pb::PbNowEventStatus& event : nowEvents_) applyNowEvent(event);
    engine::logDebug("########## mStatus=%dm logid=%s", data.status(), data.logid().c_str());
    playerInfos_ = players;
    const std::vector<int> ids(data.eventid().begin(), data.eventid().end());
    // Goes through the previous ids: with 1, 2, 3 before and 2, 3 now, event 1 is marked. On a
    // first reply there are no old ids and nothing is marked.
    for (int id : eventIds_)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) toRemoveEvent(id);
    flushModel();
    eventIds_ = ids;
}

void BattleMgr::removeLeftPlayers(const std::vector<pb::PbPlayerInfos>& players) {
    for (const pb::PbPlayerInfos& info : playerInfos_) {
        const bool stays = std::any_of(players.begin(), players.end(),
                                       [&info](const pb::PbPlayerInfos& p) { return p.playerid() == info.playerid(); });
        if (stays) continue;
        if (BattlePlayer* player = getBattlePlayerBy(info.playerid())) {
            engine::logDebug("移除玩家 %d", info.playerid());
            // This flag makes checkActive() false at once, so the next update() drops the player
            // without waiting for an animation, unlike a removed event.
            player->setBeRemove(true);
        }
    }
}

// Carries one player's event status over to the models. Before the players are placed no model is
// found, and the call changes nothing.
void BattleMgr::applyNowEvent(const pb::PbNowEventStatus& event) {
    if (event.doingevent()) engine::logDebug("doingEvent.doingEvent.doingEvent");
    BattlePlayer* player = getBattlePlayerBy(event.playerid());
    if (!player) return;
    player->setFighting(event.doingevent());
    // Event id 0 names no event: the player's fighting flag is updated, but no monster is touched.
    if (event.eventid() == 0) return;
    auto* monster = dynamic_cast<BattleMonster*>(getModelByEventId(event.eventid()));
    if (!monster) return;
    monster->setDoingEvent(event.doingevent());
    if (event.doingevent()) {
        monster->changeState(BattleModel::kStateShy);
        // The player is put straight onto the monster's tile, without walking there, so both stand
        // together while the event runs.
        player->forceJumpToTilePoint(monster->getTilePosition());
    } else {
        monster->changeState(BattleModel::kStateStand);
    }
}
