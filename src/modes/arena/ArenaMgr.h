#pragma once

#include <climits>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "protocol/DataProto.pb.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPvpLog;
class PbPvpStatus;
}  // namespace com::zelno::veltrane::kr5::protocol

class ServerPlayerInfo;

// One arena fight record: who challenged whom, who won and how the ranks moved.
struct PvpLog {
    int playerA = 0;   // the challenger
    int playerB = 0;   // the challenged player
    bool win = false;  // the challenger won
    int rankA = 0;
    int rankB = 0;
    bool changeStatus = false;  // the ranks changed
    std::string dataKey;

    static PvpLog parseFromData(const com::zelno::veltrane::kr5::protocol::PbPvpLog& message);
};

// The arena as the server last reported it: the challenge list, the player's rank, the challenges left, the reward
// countdown and the fight records. It answers the arena screens and sends the arena requests (open, challenge,
// cool-down clear). The state is rebuilt from scratch by each status; the arena cool-down itself lives in the player
// state. Main thread only.
class ArenaMgr {
public:
    // What checkCanPK answers.
    enum PkCheck { kPkCoolingDown = -1, kPkNoChallengesLeft = -2, kPkAllowed = 1 };

    static ArenaMgr* instance();

    void clean();
    void openArena();
    // A null status leaves the state as it is.
    void parseFormData(const com::zelno::veltrane::kr5::protocol::PbPvpStatus* status);
    // Counts the reward countdown down, at most one second per frame.
    void update(float dt);

    int checkCanPK(int) const;
    // Sends a challenge with the team slots (three fighting, three reserve); challenges with gems when none is
    // left. A held challenge is dropped: it is for this fight only.
    void pk(int playerId, const std::vector<int>& team);
    // A challenge with the player's current team.
    void pk(int playerId);

    // The cached records of the challenge list, in display order, players without a record left out.
    std::vector<engine::Ref<ServerPlayerInfo>> getArenaPlayerInfoList() const;
    const com::zelno::veltrane::kr5::protocol::ObjData* getPlayerRank(int playerId) const;
    int getRank() const { return rank_; }
    int getChallengeCount() const { return challengeCount_; }
    void addChallengeTimes(int n) { challengeCount_ += n; }
    float getCdTime() const;
    std::vector<PvpLog> getPlayerPvpLog() const { return playerLogs_; }
    std::vector<PvpLog> getNumOnePvpLog() const { return numOneLogs_; }
    const std::vector<int>& getTopRankPlayerIds() const { return topRankPlayerIds_; }
    const std::vector<int>& getRankPlayerIds() const { return rankPlayerIds_; }
    const PvpLog* getPreBattleLog() const { return playerLogs_.empty() ? nullptr : &playerLogs_.front(); }
    bool getPreBattleResult() const;
    std::string getRewardDes() const { return {}; }
    int getRewardGetTime() const { return rewardGetTime_; }
    int getRewardGetCoins() const { return rewardGetCoins_; }
    int getRewardGetFaith() const { return rewardGetFaith_; }
    bool hasLastDayRank() const { return hasLastDayRank_; }

    // A challenge held while one more challenge is bought for gems: the opponent fought once it is bought.
    void setPendingChallenge(int playerId);
    void clearPendingChallenge();
    bool hasPendingChallenge() const { return buyChallenge_; }
    int getPendingTarget() const { return pendingTarget_; }

    bool requestClearCD();
    bool requestClearCDPrice();
    void clearCD();
    void didSuccessClearCD();
    bool isClearCdPending() const { return clearCdPending_; }
    void didReceivePlayerInfo();
    void refreshOtherPlayerInfo();
    void sendRefreshRequest();
    bool isPlayerInfoPending() const { return playerInfoPending_; }

private:
    ArenaMgr() = default;

    std::vector<int> rankPlayerIds_;
    std::vector<int> topRankPlayerIds_;
    int rank_ = INT_MAX;
    std::vector<com::zelno::veltrane::kr5::protocol::ObjData> rankEntries_;
    std::vector<PvpLog> playerLogs_;
    std::vector<PvpLog> numOneLogs_;
    int challengeCount_ = 0;
    bool playerInfoPending_ = false;
    bool clearCdPending_ = false;
    float rewardTimer_ = 0;
    int rewardGetTime_ = 0;
    int rewardGetCoins_ = 0;
    int rewardGetFaith_ = 0;
    bool buyChallenge_ = false;
    int pendingTarget_ = 0;
    bool hasLastDayRank_ = false;
};
