#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "player/PlayerInfo.h"

namespace com::zelno::veltrane::kr5::protocol {
class PlayerCharacterInfo;
class PbCharacterBuffer;
class FightInfo;
class PbBossFightInfo;
}  // namespace com::zelno::veltrane::kr5::protocol

// The player's characters, one per job in job-list order, rebuilt once per login and then updated one by one from
// the server; beside it the roster of another player being viewed, and the server's battle values of the next
// fight, kept as copies of their messages.
class PlayerInfoMgr {
public:
    using Roster = std::vector<std::pair<int, engine::Ref<PlayerInfo>>>;
    // The model values of a locked character of that job (player model 60000 + job); false when the table lacks it.
    using DefaultsSource = std::function<bool(int job, PlayerInfo::LockedDefaults& out)>;

    static PlayerInfoMgr* instance();

    void createNewPlayerInfo();
    void initDefaultInfoForlockedPlayer();
    // Where locked defaults come from; unset, the monster table is not asked yet.
    void setDefaultsSource(DefaultsSource source) { defaults_ = std::move(source); }
    void cleanPlayerInfo();
    bool needsRebuild() const { return rebuild_; }
    void setNeedsRebuild(bool value) { rebuild_ = value; }

    void addPlayInfo(const engine::Ref<PlayerInfo>& info);
    void addPlayInfoWithoutCount(const engine::Ref<PlayerInfo>& info);
    PlayerInfo* getPlayerInfo(int job) const;
    PlayerInfo* getPlayerInfo(int status, int index) const;
    int getCount() const { return count_; }
    void updatePlayerInfoBy(const com::zelno::veltrane::kr5::protocol::PlayerCharacterInfo* info);

    void initOtherPlayerInfoBy(const com::zelno::veltrane::kr5::protocol::PlayerCharacterInfo* info);
    void updateOtherPlayerBuffer(const com::zelno::veltrane::kr5::protocol::PbCharacterBuffer* buffer);
    void addOtherPlayerInfo(const engine::Ref<PlayerInfo>& info);
    PlayerInfo* getOtherPlayerInfo(int job) const;
    void cleanOtherPlayerInfo() { other_.clear(); }
    void setOtherPlayerName(const std::string& name) { otherName_ = name; }
    const std::string& getOtherPlayerName() const { return otherName_; }
    void setOtherPlayerId(int id) { otherId_ = id; }
    int getOtherPlayerId() const { return otherId_; }
    void setOtherPlayerGender(int gender) { otherGender_ = gender; }
    int getOtherPlayerGender() const { return otherGender_; }

    std::vector<int> getJobArray() const;
    bool isJobUnlocked(int job) const;
    std::vector<int> getUnlockedJobs() const;
    std::vector<int> getTeamJob() const;
    std::vector<int> getRemainPointJob() const;
    bool hasRemainPoint() const;
    std::vector<int> getCanUnlockJob() const { return {}; }
    bool hasCanUnlockJob() const { return false; }
    int getPartner(int job, bool own) const;
    void print() const;

    void setBattlePlayerBuffer(const com::zelno::veltrane::kr5::protocol::FightInfo* fight);
    void setBattlePlayerBuffer2(const com::zelno::veltrane::kr5::protocol::PbBossFightInfo* fight);
    const com::zelno::veltrane::kr5::protocol::PbCharacterBuffer* getBattlePlayerBuffer(int job) const;
    void updatePlayerBuffer(const com::zelno::veltrane::kr5::protocol::PbCharacterBuffer* buffer);

private:
    PlayerInfoMgr();
    ~PlayerInfoMgr();
    static PlayerInfo* find(const Roster& roster, int job);
    static void store(Roster& roster, const engine::Ref<PlayerInfo>& info);
    std::vector<int> jobsWhere(const std::function<bool(const PlayerInfo&)>& test) const;

    Roster own_;
    int count_ = 0;
    Roster other_;
    int otherId_ = -1;
    int otherGender_ = 0;
    std::string otherName_;
    bool rebuild_ = false;
    DefaultsSource defaults_;
    std::vector<std::unique_ptr<com::zelno::veltrane::kr5::protocol::PbCharacterBuffer>> buffers_;
};
