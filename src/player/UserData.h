#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace com::zelno::veltrane::kr5::protocol {
class PlayerStatus;
class PbPlayerCityInfo;
class CharacterStatus;
class PlayerCharacterStatus;
class User;
}  // namespace com::zelno::veltrane::kr5::protocol

// The client's copy of the player's account-wide status, filled from the server's replies: the login reply, every
// status update and the town entry. Nothing in it is computed locally but the combat-power sums.
//
// Fields the server may leave out follow three rules, field by field: some take the message's default, some fall to
// -1 ("unknown"), and a few keep what they held, since the server only sends them when they change.
class UserData {
public:
    enum CurrencyType {
        kCurrencyCoin = 1,
        kCurrencyGem = 2,
        kCurrencyFaith = 3,
        kCurrencyRevival = 10,
        kCurrencyHonor = 11,
        kCurrencyEnergy = 13,
        kCurrencyGiftGem = 99,
    };
    enum TeamStatus { kTeamNone = 0, kTeamFighting = 1, kTeamReserve = 2 };
    static constexpr int kTeamSlots = 6;
    static constexpr int kFightSlots = 3;
    static constexpr int kTroopPoints = 8;
    static constexpr std::uint8_t kDefaultUnlockMask = 0x7f;
    static constexpr int kNone = -1;

    // The status as the messages carry it; every name mirrors its message field.
    struct Status {
        int playerId = kNone;
        int basicEnergy = 0, extraEnergy = 0, revivalNum = 0, chargeGem = 0, coin = 0, level = 0;
        int teamLeaderId = 0, lastCityId = 0;
        std::int64_t teamExp = 0;
        int vipLevel = 0;
        std::int64_t nextLevelReqExp = 0;
        int unionId = 0;
        std::string unionName;
        bool hasFastBattle = false;
        int notifyMsgCount = 0, faithNum = 0, honor = 0;
        int nextOLReward = kNone, nextOLRewardSecond = kNone;
        int updateEquCd = kNone;
        bool updateEquAllow = true;
        int levelPacksValue = kNone;
        bool dailyCheckFlag = false;
        int donateTimesLeft = 0, pvpTimesLeft = 0;
        bool showLearnVip = false;
        int nextVipReqGem = 0, transportTime = kNone;
        bool inBattleClassicRoom = false, showFirstCharge = false;
        int realVipLevel = 0, giftGem = 0, eneryBuyTimes = 0, alchemyTimes = 0;
        int transportRobbery = 0, transportMission = kNone, transportRobberyCd = 0, trainingRoomStatus = kNone;
        int runingsMissionTimes = kNone;
        bool runingsMissionStatus = false;
        int runingsMissionType = kNone, undeadTowerFreeReward = 0;
        bool petCardUnlock = false, skillLearn = false;
        int runningsMissionValue = kNone, runningsMissionFinish = kNone, traingRoomNowTime = kNone;
        bool freePet = false;
        int classicBattle = 0, classicBattleMulti = 0, maxEnergy = 0;
        std::vector<int> trainingList;
        int luckBoxFreeTime = kNone;
        bool achievement = false;
        int maxCharacterLevel = 0;
        // Only the town entry carries these.
        int pvpCdTime = 0;
        float fastBattleSecond = 0.0f;
        bool opItemShowOpen = false;
    };

    static UserData* instance();

    void clean();
    // The name, gender and ids of the login reply; its status goes through parseUserData.
    void parseUser(const com::zelno::veltrane::kr5::protocol::User& user);
    void parseUserData(const com::zelno::veltrane::kr5::protocol::PlayerStatus* status);
    void refreshDataGotoVillage(const com::zelno::veltrane::kr5::protocol::PbPlayerCityInfo* info);
    std::string getPlayerStatusDesc(const com::zelno::veltrane::kr5::protocol::PlayerStatus* status) const;

    const Status& status() const { return status_; }
    // The town's one-second countdowns and the leader's last city are kept here between replies.
    Status& mutableStatus() { return status_; }
    int getPlayerId() const { return status_.playerId; }
    void setPlayerId(int id) { status_.playerId = id; }
    void setTeamLeaderId(int job) { status_.teamLeaderId = job; }
    void setDonateTimesLeft(int count) { status_.donateTimesLeft = count; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getGender() const { return gender_; }
    const std::string& getAccountId() const { return accountId_; }
    const std::string& getPlatformId() const { return platformId_; }
    int getLevel() const { return status_.level; }
    int getUnionId() const { return status_.unionId; }
    const std::vector<int>& getFollowMonsterIds() const { return followMonsterIds_; }
    // The account of a social-network login, shown by the server list; clean() leaves it.
    const std::string& getFacebookAccount() const { return facebookAccount_; }
    void setFacebookAccount(std::string account) { facebookAccount_ = std::move(account); }

    int getCurrencyValue(int type) const;
    bool hasEnoughCurrency(int type, int amount) const;
    // All three give charged plus gift gems.
    int getAllGem() const { return status_.chargeGem + status_.giftGem; }
    int getGem() const { return getAllGem(); }
    int getGiftGem() const { return getAllGem(); }
    int getTotalEnergy() const { return status_.basicEnergy + status_.extraEnergy; }
    // Every real job (1 and up) is built with gender 0; only job 0 has the stored gender.
    int getPlayerGender(int job) const { return job != 0 ? 0 : gender_; }

    bool isLegal(int job) const;
    int getJobIndex(int job) const;
    std::vector<int> getJobArray() const { return jobs_; }
    void addJob(int job) { jobs_.push_back(job); }
    bool isInTraining(int job) const;

    bool isUnlockPoint(int n) const;
    // Opens (or closes) team point n, 1 to 8.
    void setUnlockPoint(int n, bool open);
    void setTroopStatus(const com::zelno::veltrane::kr5::protocol::PlayerCharacterStatus& status);
    void setTeamList(const com::zelno::veltrane::kr5::protocol::CharacterStatus& status);
    int getTeamSlot(int slot) const;
    void setTeamSlot(int slot, int job);
    bool canTransportMission() const;

    int getChapterFastBattleSecond() const { return chapterFastBattleSecond_; }
    void setChapterFastBattleSecond(int seconds) { chapterFastBattleSecond_ = seconds; }

    int getMaxCombatPower(int& job) const;
    int getTeamCombatPower();

private:
    UserData();

    Status status_;
    std::string name_, platformId_, accountId_;
    int gender_ = 0;
    std::vector<int> followMonsterIds_;
    std::string facebookAccount_;
    std::vector<int> jobs_;
    std::array<int, kTeamSlots> team_{};
    std::uint8_t unlockMask_ = kDefaultUnlockMask;
    int chapterFastBattleSecond_ = 0;
    int teamCombatPower_ = 0;
};
