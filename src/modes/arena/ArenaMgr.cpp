/*
 * Keeps the arena's state as the server last sent it: ranks, battle records, challenges left and
 * the reward countdown. parseFormData() fills the lists and then fetches the players it does not
 * know yet; ACTION_REFRESH_ARENA is posted once they are there. The cooldown and the team are kept
 * in UserData, not here. Requests that wait for an answer set a pending flag, and the matching
 * did... method ignores answers nobody waits for.
 */
#include "modes/arena/ArenaMgr.h"

#include <set>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/startup/GameFlag.h"
#include "core/Log.h"
#include "core/Value.h"
#include "net/Network.h"
#include "player/PlayerInfoBuffer.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"

namespace {

// A second of the reward countdown.
constexpr float kTick = 1.0f;

}  // namespace

PvpLog PvpLog::parseFromData(const pb::PbPvpLog& message) {
    PvpLog log;
    log.playerA = message.playera();
    log.playerB = message.playerb();
    log.win = message.win();
    log.rankA = message.ranka();
    log.rankB = message.rankb();
    log.changeStatus = message.changestatus();
    log.dataKey = message.datakey();
    return log;
}

ArenaMgr* ArenaMgr::instance() {
    static ArenaMgr manager;
    return &manager;
}

// Empties the lists and sets the rank to INT_MAX, behind any real one. The reward countdown and
// the pending flags are left as they are.
void ArenaMgr::clean() {
    rankEntries_.clear();
    playerLogs_.clear();
    numOneLogs_.clear();
    rankPlayerIds_.clear();
    topRankPlayerIds_.clear();
    rank_ = INT_MAX;
    challengeCount_ = 0;
}

void ArenaMgr::openArena() { Network::instance()->requestOpenArenaView(); }

// Appends to the lists without emptying them, so clean() has to run before a fresh status or
// entries will appear twice. A null status changes nothing.
void ArenaMgr::parseFormData(const pb::PbPvpStatus* status) {
    if (status == nullptr) return;
    for (const pb::ObjData& entry : status->playerids()) {
        rankEntries_.push_back(entry);
        // Flagged entries go first, so several of them end up in reverse order of arrival.
        if (entry.has_flag() && entry.flag())
            rankPlayerIds_.insert(rankPlayerIds_.begin(), entry.id());
        else
            rankPlayerIds_.push_back(entry.id());
    }
    rank_ = status->ranknum();
    for (const pb::PbPvpLog& log : status->ranknumonelog()) numOneLogs_.push_back(PvpLog::parseFromData(log));
    for (const pb::PbPvpLog& log : status->playerpvplog()) playerLogs_.push_back(PvpLog::parseFromData(log));
    UserData::instance()->mutableStatus().pvpCdTime = status->cdtime();
    challengeCount_ = status->challengecount();
    rewardGetTime_ = status->rewardgettime();
    // The countdown starts anew: no part of a second of the one before counts towards its first tick.
    rewardTimer_ = 0;
    rewardGetCoins_ = status->rewardgetcoins();
    rewardGetFaith_ = status->rewardgetfaith();
    hasLastDayRank_ = status->has_lastdayranknum();
    for (int id : status->toprankplayerids()) topRankPlayerIds_.push_back(id);
    // Has to follow the loops above, because it looks for unknown players in the lists they fill.
    refreshOtherPlayerInfo();
    UserData::instance()->setTeamList(status->characterstatus());
}

// Counts whole seconds down and carries the rest over: two frames of 0.6 make 1.2, which takes off
// one second and leaves 0.2. At most one second goes per call, so after a long frame the following
// calls catch up.
void ArenaMgr::update(float dt) {
    if (rewardGetTime_ < 1) return;
    rewardTimer_ += dt;
    if (rewardTimer_ > kTick) {
        --rewardGetTime_;
        rewardTimer_ -= kTick;
    }
}

// The answer does not depend on the opponent, so the argument is unnamed. The cooldown is tested
// first and blocks even a bought challenge.
int ArenaMgr::checkCanPK(int) const {
    if (UserData::instance()->status().pvpCdTime > 0) return kPkCoolingDown;
    return challengeCount_ > 0 || buyChallenge_ ? kPkAllowed : kPkNoChallengesLeft;
}

// Sends the team in slot order: the first kFightSlots entries fight, the following ones are
// reserves, and entries beyond kTeamSlots are dropped. Gems are used when no challenge is left.
void ArenaMgr::pk(int playerId, const std::vector<int>& team) {
    pb::PbPvpEnterObj enter;
    enter.set_usegem(challengeCount_ <= 0);
    enter.set_oplayerid(playerId);
    pb::CharacterStatus* status = enter.mutable_characterstatus();
    for (std::size_t i = 0; i < team.size() && i < UserData::kTeamSlots; ++i) {
        if (i < UserData::kFightSlots)
            status->add_fights(team[i]);
        else
            status->add_reserve(team[i]);
    }
    // A bought challenge is good for one battle, so it is used up as the request goes out.
    clearPendingChallenge();
    Network::instance()->requestStartPvpBattle(enter);
}

void ArenaMgr::pk(int playerId) {
    std::vector<int> team;
    for (int slot = 0; slot < UserData::kTeamSlots; ++slot) team.push_back(UserData::instance()->getTeamSlot(slot));
    pk(playerId, team);
}

// Keeps the order of rankPlayerIds_, flagged players first. Players not in the buffer yet are left
// out, so the list can be shorter than the ranking.
std::vector<engine::Ref<ServerPlayerInfo>> ArenaMgr::getArenaPlayerInfoList() const {
    std::vector<engine::Ref<ServerPlayerInfo>> players;
    for (int id : rankPlayerIds_)
        if (ServerPlayerInfo* info = PlayerInfoBuffer::instance()->getPlayerInfo(id)) players.emplace_back(info);
    return players;
}

// The result points into rankEntries_, so do not keep it across clean() or another
// parseFormData().
const pb::ObjData* ArenaMgr::getPlayerRank(int playerId) const {
    for (const pb::ObjData& entry : rankEntries_)
        if (entry.id() == playerId) return &entry;
    return nullptr;
}

float ArenaMgr::getCdTime() const { return static_cast<float>(UserData::instance()->status().pvpCdTime); }

bool ArenaMgr::getPreBattleResult() const {
    const PvpLog* last = getPreBattleLog();
    if (last == nullptr) return false;
    const int self = UserData::instance()->getPlayerId();
    // The record's win flag is told from player A's side, so it is inverted when the player was
    // side B.
    if (last->playerA == self) return last->win;
    if (last->playerB == self) return !last->win;
    engine::log("getPreBattleResult: the last record names neither side as the player");
    return false;
}

void ArenaMgr::setPendingChallenge(int playerId) {
    buyChallenge_ = true;
    pendingTarget_ = playerId;
}

void ArenaMgr::clearPendingChallenge() {
    buyChallenge_ = false;
    pendingTarget_ = 0;
}

// Returns false and sends nothing when no cooldown is running. The cooldown itself is cleared only
// when didSuccessClearCD() is called.
bool ArenaMgr::requestClearCD() {
    if (UserData::instance()->status().pvpCdTime < 1) return false;
    Network::instance()->refreshUse(REFRESH_ARENA_COOLDOWN);
    clearCdPending_ = true;
    return true;
}

// Asks for the price first, unless the flag to skip the confirmation is set; then the clearing
// request goes out at once.
bool ArenaMgr::requestClearCDPrice() {
    if (UserData::instance()->status().pvpCdTime < 1) return false;
    if (GameFlag::instance()->skipArenaClearCdConfirm())
        requestClearCD();
    else
        Network::instance()->loadRefreshUseMoney(REFRESH_ARENA_COOLDOWN);
    return true;
}

void ArenaMgr::clearCD() { UserData::instance()->mutableStatus().pvpCdTime = 0; }

void ArenaMgr::didSuccessClearCD() {
    if (!clearCdPending_) return;
    clearCD();
    clearCdPending_ = false;
}

// Player data may also arrive for other requests; only an answer this class waits for refreshes
// the arena.
void ArenaMgr::didReceivePlayerInfo() {
    if (!playerInfoPending_) return;
    playerInfoPending_ = false;
    sendRefreshRequest();
}

void ArenaMgr::refreshOtherPlayerInfo() {
    // A set, since the same player can appear in the ranking and in several records but needs to
    // be requested once.
    std::set<int> missing;
    auto want = [&missing](int id) {
        if (PlayerInfoBuffer::instance()->getPlayerInfo(id) == nullptr) missing.insert(id);
    };
    for (int id : rankPlayerIds_) want(id);
    for (const PvpLog& log : playerLogs_) {
        want(log.playerA);
        want(log.playerB);
    }
    for (const PvpLog& log : numOneLogs_) {
        want(log.playerA);
        want(log.playerB);
    }
    for (int id : topRankPlayerIds_) want(id);
    // With everyone known there is no answer to wait for, so the refresh is posted right away.
    if (missing.empty()) return sendRefreshRequest();
    engine::Ref<engine::Array> ids = engine::Array::create();
    for (int id : missing) ids->add(engine::Integer::create(id).get());
    Network::instance()->loadPlayerInfo(ids.get());
    playerInfoPending_ = true;
}

void ArenaMgr::sendRefreshRequest() { ActionManager::instance()->addAction(ACTION_REFRESH_ARENA); }
