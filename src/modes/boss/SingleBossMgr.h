#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/boss/BossFightState.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbSBossInfo;
}  // namespace com::zelno::veltrane::kr5::protocol

// The single boss: a personal boss that the player fights alone, over as many fights as it takes, in a boss town of
// their own. The server keeps its HP between fights and the characters that fell against it; there is no shared
// event, no countdown, no ranking and no polling. The boss's HP moves only with the player's own hits. Main thread
// only.
class SingleBossMgr : public BossFightState {
public:
    // Both burn prices, whatever the enter reply says.
    static constexpr int kBurnPrice = 88;
    // Seconds into every fight at which the ultra attack is released.
    static constexpr float kUltraAttDelay = 6.0f;

    static SingleBossMgr* instance();
    ~SingleBossMgr() override;

    // The boss's state outlives the town: each enter reply overwrites it, so leaving keeps it.
    void clean() {}
    // A null reply leaves everything as it is.
    void handleBossEnter(const com::zelno::veltrane::kr5::protocol::PbSBossInfo* info);
    const com::zelno::veltrane::kr5::protocol::PbSBossInfo* getEnterInfo() const { return enterInfo_.get(); }
    void requestBossData();
    // A character that fell against this boss may not fight it again.
    bool isCharacterDead(int characterId) const;
    void resetBossUltraAtt() override { scheduleUltraAtt(kUltraAttDelay); }
    void updateInGameStage(float dt) override { handleWorldBossUltraAtt(dt); }
    void sendBattleHurtToServer() override;
    void cleanBattleResult() override { clearResultValues(); }

    virtual const std::string& getCityM2Name() const { return cityM2Name_; }
    virtual void setCityM2Name(const std::string& name) { cityM2Name_ = name; }

private:
    SingleBossMgr();

    std::vector<int> deadCharacters_;
    std::unique_ptr<com::zelno::veltrane::kr5::protocol::PbSBossInfo> enterInfo_;
    std::string cityM2Name_;
};
