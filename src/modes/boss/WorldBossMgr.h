#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "modes/boss/BossFightState.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbAttackDesc;
class PbAttackNums;
class PbBossCity;
class PbBossInfo;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Node;
}  // namespace engine

// One row of the full damage ranking.
struct AttackDesc {
    int playerId = 0;
    std::string name;
    std::int64_t attackValue = 0;
    // Share of the boss's maximum HP, in percent; 0 while the maximum is unknown.
    float percent = 0;
};

// The world boss as this client sees it: a boss that every player of the server fights at once from a shared boss
// town. The server owns its HP, birth and close times, the ranking and the player count; this holds the last word
// of the server, counts the countdowns down between replies, replays the other players' damage into the HP, polls
// in town and in the fight, keeps the player's cool-down and the fight's own damage, and shows the popup that
// leads on when the boss or the whole event is over. Main thread only.
class WorldBossMgr : public BossFightState {
public:
    // Makes the question that leads on when the boss or the event is over: the message and the confirm button's
    // title, and the answer, true for the confirm button. The screens install it; without one nothing is asked.
    using LeaveQuestion = std::function<engine::Ref<engine::Node>(
        const std::string& message, const std::string& confirmTitle, std::function<void(bool confirmed)> answer)>;
    static void setLeaveQuestion(LeaveQuestion question);

    // Tags of the boss-death popup on the running scene.
    enum PopupTag { kTagAllBossDead = 2, kTagCurBossDead = 3 };
    // Seconds between two polls, and between two replays of the damage queue.
    static constexpr float kPollInterval = 5.0f;
    static constexpr float kDamageInterval = 2.0f;
    static constexpr const char* kDamageNotification = "NOTI_BOSS_DAMAGE_EFFECT";
    static constexpr const char* kGuideKey = "WorldBossGuide";

    static WorldBossMgr* instance();

    void clean();
    void load();
    void save();
    bool isGuideShown() const { return guideShown_; }
    void setGuideShown(bool shown) { guideShown_ = shown; }

    // Entering the boss town; a null reply leaves everything as it is.
    void loadBossCityWith(const com::zelno::veltrane::kr5::protocol::PbBossCity* city);
    void requestBossData();
    bool isDataKeyChanged() const { return dataKeyChanged_; }
    const std::string& getBossDataKey() const { return bossDataKey_; }
    void cleanBossDataKey() { bossDataKey_.clear(); }

    // The ranking's players without a cached record are asked for; nothing is sent when all are cached.
    void refreshTops();
    bool isNeedRefreshTops() const;
    bool needsTopsRefresh() const { return needRefreshTops_; }
    std::vector<int> getTops() const { return tops_; }
    bool isInfoRefreshed() const { return infoRefreshed_; }
    void setInfoRefreshed(bool value) { infoRefreshed_ = value; }

    // The boss town's frame step.
    void update(float dt);
    void refreshBossInfoWith(const com::zelno::veltrane::kr5::protocol::PbBossInfo* info);
    void refreshTopDesc(const com::zelno::veltrane::kr5::protocol::PbAttackDesc* desc);
    const std::vector<AttackDesc>& getTopDesc() const { return topDesc_; }
    void cleanTopDesc() { topDesc_.clear(); }

    void requestClearCD();
    // Ends the cool-down and revives the town leader.
    void clearCD();
    bool isStart() const { return bossBornTime_ < 1; }
    bool canStartBossBattle() const { return cdTime_ <= 0 && bossBornTime_ <= 0 && bossCloseTime_ >= 0; }
    bool isCDTimeOver() const { return cdTime_ < 1; }
    bool isDeadInTown() const { return deadInTown_; }

    int getCDTime() const { return cdTime_; }
    int getBossBornTime() const { return bossBornTime_; }
    int getBossCloseTime() const { return bossCloseTime_; }
    int getClearCdUse() const { return clearCdUse_; }
    int getPlayerCount() const { return playerCount_; }
    bool bossHaveIsEnd() const { return isEnd_; }
    bool isCurBossDeadth() const { return isCurBossDeadth_; }
    void setCurBossDeadth(bool dead) { isCurBossDeadth_ = dead; }
    std::int64_t getSeqId() const { return seqId_; }
    void setSeqId(std::int64_t id) { seqId_ = id; }
    void cleanSeqId() { seqId_ = -1; }
    // Levels below 0 are ignored.
    void setBossLevel(int level);

    // The fight.
    void resetBossUltraAtt() override;
    void updateInGameStage(float dt) override;
    void loadBossDamage(const com::zelno::veltrane::kr5::protocol::PbAttackNums* nums);
    std::int64_t getTotalDamage() const;
    void removeAllDamage() { damageList_.clear(); }
    const std::vector<std::int64_t>& getDamageList() const { return damageList_; }
    // Replays the other players' damage every two seconds while there is some; in town only as numbers.
    void handleBossDamageList(float dt, bool inTown);
    void createBossDamageEffect(int amount);
    void updateBossState();
    void didAllBossDeath();
    void didCurBossDeath();
    // The player's answer to the question shown under the tag.
    void leaveAnswered(int tag, bool confirmed);
    engine::Node* getConfirmView() const { return confirmView_.get(); }
    void sendBattleHurtToServer() override;
    void cleanBattleResult() override;

private:
    WorldBossMgr();
    void loadBossInfoWith(const com::zelno::veltrane::kr5::protocol::PbBossInfo& info, bool initial);
    void stepCountdowns(float dt);
    void showDeathPopup(int tag);

    int bossBornTime_ = 0;
    int bossCloseTime_ = 0;
    bool isEnd_ = false;
    int cdTime_ = INT_MAX;
    std::vector<int> tops_;
    int playerCount_ = 0;
    std::string bossDataKey_;
    float pollTimer_ = 0;
    float bornTimer_ = 0, closeTimer_ = 0, cdTimer_ = 0;
    bool infoRefreshed_ = false;
    bool needRefreshTops_ = false;
    bool dataKeyChanged_ = false;
    std::vector<AttackDesc> topDesc_;
    std::int64_t seqId_ = -1;
    std::vector<std::int64_t> damageList_;
    float damageTimer_ = 0;
    bool isCurBossDeadth_ = false;
    int clearCdUse_ = 0;
    bool deadInTown_ = false;
    bool guideShown_ = false;
    engine::Weak<engine::Node> confirmView_;
};
