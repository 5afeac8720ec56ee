#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/repeated_field.h>

namespace com::zelno::veltrane::kr5::protocol {
class NumCmdObj;
class PbAttackBossLog;
class PbBossData;
class PbBossFightInfo;
class PbBossResult;
}  // namespace com::zelno::veltrane::kr5::protocol

// What both boss modes keep of their boss and of the fight against it: the boss's id, level and HP, the town and
// section it is fought in, the burn bonus, and per fight the battle key, the own damage, the item drops, the ultra
// attack's countdown and the result the server returned. It also imports the boss data that the server sends in
// place of table rows, and builds the spawn channels of the boss section. Main thread only.
class BossFightState {
public:
    using RepeatedInts = google::protobuf::RepeatedField<std::int32_t>;

    // The round ids given to the boss section's extra monsters, one per spawn channel.
    static constexpr int kBossRoundBase = 30000;
    // The burn value that gives no bonus.
    static constexpr int kBurnBase = 100;

    virtual ~BossFightState() = default;

    // The state of the current town's boss: the world boss's in a world-boss town, the single boss's in a
    // single-boss town, else null.
    static BossFightState* current();

    // The fight's frame step, the ultra attack's scheduling at fight start, the result upload at fight end and the
    // clearing of the result after the result screen differ by mode.
    virtual void updateInGameStage(float dt) = 0;
    virtual void resetBossUltraAtt() = 0;
    virtual void sendBattleHurtToServer() = 0;
    virtual void cleanBattleResult() = 0;

    // Writes the server's monsters, items, item values, attacks and skills into the static tables, replacing rows
    // with the same id, then takes the super attack and the spawn channels' start delays. A monster without a
    // value of the same id is skipped.
    void handleWorldBossData(const com::zelno::veltrane::kr5::protocol::PbBossData& data);
    // Gives sub-chapter 0 of the boss section one channel per start delay, each spawning one round of one monster
    // (monster id i of the fight, 0 past the list) at location "b". Nothing without the section's sub-chapter.
    void handleWorldBossChapterData(const RepeatedInts* monsterIds);
    // The drops of the fight's monsters, by monster index; the previous fight's are dropped first.
    void handleWorldBossItemDrops(const com::zelno::veltrane::kr5::protocol::PbBossFightInfo* info);
    const std::vector<int>& getItemDrops() const { return itemDrops_; }
    // The map style of the boss section's first sub-chapter; 0 without one.
    int getBattleStyleId() const;

    // The player's own damage in this fight; only in a boss town and only positive damage counts.
    void addBattleHurt(int damage);
    int getHurt() const { return hurt_; }
    void resetBattleHurt() { hurt_ = 0; }
    // The HP may go below 0; fromServer only marks the log line.
    void decreaseBossHp(std::int64_t damage, bool fromServer);

    // Counts the ultra attack down and releases it once per fight on the battle world's boss.
    void handleWorldBossUltraAtt(float dt);
    bool isUltraAttFired() const { return ultraAttFired_; }
    float getUltraAttTime() const { return ultraAttTime_; }

    void setSuperAttack(int value);
    int getSuperAttack() const;

    // Takes a burn reply; true when the burn grew.
    bool setBurn(const com::zelno::veltrane::kr5::protocol::NumCmdObj* value);
    // The fight's result message: key, own damage, whole seconds played and the items picked up.
    com::zelno::veltrane::kr5::protocol::PbBossResult battleResult() const;
    void setBattleResult(const com::zelno::veltrane::kr5::protocol::PbAttackBossLog* log);

    void setBossBattleKey(const std::string& key) { battleKey_ = key; }
    const std::string& getKey() const { return battleKey_; }
    void setBossNowHp(std::int64_t hp) { bossNowHp_ = hp; }
    void setBossMaxHp(std::int64_t hp) { bossMaxHp_ = hp; }
    std::int64_t getBossNowHp() const { return bossNowHp_; }
    std::int64_t getBossMaxHp() const { return bossMaxHp_; }
    int getBossId() const { return bossId_; }
    int getCityId() const { return cityId_; }
    int getBossLevel() const { return bossLevel_; }
    int getBossSectionId() const { return sectionId_; }
    int getBurn() const { return burn_; }
    int getBurnLifeUse() const { return burnLifeUse_; }
    int getBurnLifeUseGem() const { return burnLifeUseGem_; }
    const std::vector<int>& getMonsterTimes() const { return monsterTimes_; }
    int getAttackValue() const { return attackValue_; }
    int getCoinValue() const { return coinValue_; }
    int getReputationValue() const { return reputationValue_; }
    int getExpValue() const { return expValue_; }

protected:
    void scheduleUltraAtt(float seconds);
    void clearResultValues();

    std::vector<int> monsterTimes_;
    std::vector<int> itemDrops_;
    float ultraAttTime_ = 0;
    bool ultraAttFired_ = false;
    int maskedSuperAttack_ = 0;
    int hurt_ = 0;
    int cityId_ = 0;
    int sectionId_ = 0;
    int bossId_ = -1;
    int bossLevel_ = 0;
    std::int64_t bossNowHp_ = 0;
    std::int64_t bossMaxHp_ = 0;
    int burn_ = 0;
    int burnLifeUse_ = 0;
    int burnLifeUseGem_ = 0;
    std::string battleKey_;
    int attackValue_ = 0, coinValue_ = 0, reputationValue_ = 0, expValue_ = 0;
};
