#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "world/BagRecord.h"
#include "world/BoardGame.h"
#include "world/BossProgress.h"
#include "world/CampaignRun.h"
#include "world/CheckinRecord.h"
#include "world/FightRecord.h"
#include "world/PetRecord.h"
#include "world/RewardRecord.h"
#include "world/SkillRecord.h"
#include "world/SocialRecord.h"
#include "world/SpendRecord.h"
#include "world/UnionRecord.h"

namespace standin::world {

class WorldStore;

// The classic battle's single plays a role has at the start of a day.
inline constexpr int kClassicSinglePlays = 5;

// A role of one account on this server. What of it the store keeps is listed in RoleRecord.cpp: a new member is kept
// once it has its line there.
struct Role {
    int playerId = 0;
    std::string accountId;
    std::string name;
    int gender = 0;
    pb::PlayerStatus status;
    std::vector<pb::PlayerCharacterInfo> characters;
    std::vector<std::int64_t> completedMissions;
    std::vector<int> defaultCityIds;
    std::vector<bool> troopStatus;
    // Mission id to the player's state of it (samplecities::MissionState); missions not listed are unknown to him.
    std::map<int, int> missionStates;
    // The system mails waiting to be taken, and the promotion codes the role has redeemed.
    std::vector<pb::PbSystemMailBox> mails;
    std::set<std::string> redeemedCodes;
    // The fight given by the last fight start and not yet closed by its upload, and the chapters won so far.
    std::optional<FightRecord> fight;
    std::set<int> wonChapters;
    int fightsStarted = 0;
    // Section id to the best grade the role cleared it with (1 to 4); sections not listed are not cleared.
    std::map<int, int> sectionGrades;
    // Sweep cards owned, and the rounds of the last sweep started, which the next check reports whole.
    int fastCards = 0;
    std::vector<pb::FightItem> sweepRounds;
    std::vector<int> sweepSections;
    bool sweepInstance = false;
    bool sweepReported = true;
    // The role's place in the arena: its rank below the sample's ranked players, challenges left today (which its
    // status carries too, for the town's reminder) and its fight records, newest first; the server's second of its
    // next ranking reward, 0 until it first opens the arena; the day (since the epoch) its challenges are counted for,
    // 0 before the first count.
    int arenaRank = 6;
    int arenaChallengesLeft = 5;
    std::vector<pb::PbPvpLog> arenaLogs;
    std::int64_t arenaRewardAt = 0;
    int arenaDay = 0;
    // The classic battle: the unfinished battle of each map by map id (its log id), and the single plays left.
    std::map<int, std::string> classicLogs;
    int classicSinglePlays = kClassicSinglePlays;
    int classicBattles = 0;
    CampaignRun campaign;
    // The boss modes as this role sees them.
    BossProgress boss;
    CheckinRecord checkin;
    RewardRecord rewards;
    SpendRecord spending;
    // The free lucky boxes drawn: each box's id with the server's second of its last free draw, from which it cools
    // down; and the server's second from which a free draw is ready again (0: it is), of which the status tells the
    // seconds left at each look, for the town's reminder.
    std::map<int, std::int64_t> luckyBoxesDrawn;
    std::int64_t freeDrawAt = 0;
    // The fragments the role holds of each hero it may hire at the pub, by job (a job not listed holds none); draws
    // add to them. A role made from the sample holds the sample's.
    std::map<int, int> pubFragments{{11, 3}, {2, 10}, {3, 4}, {4, 2}, {6, 6}, {7, 1}};
    BoardGame board;
    // The undead tower, which the town shows only as a reminder: the floor the role has reached, the stars it holds
    // of each of the six kinds (0 to 5) and the points each character (by job) has spent in the tower.
    int undeadFloor = 1;
    std::map<int, int> undeadStars;
    std::map<int, int> undeadPoints;
    BagRecord bag;
    SocialRecord social;
    SkillRecord skills;
    PetRecord pets;
    // The characters' training and grades: the re-rollable values of each character looked at (made at the first
    // look), the fragments each holds towards its next grade, the results of the last re-roll and their group (offered
    // until one is saved) and the count of re-rolls, which varies the results.
    std::vector<pb::PbUpgradeValue> upgradeValues;
    std::map<int, int> gradeFragments;
    std::vector<pb::PbUpgradeValue> rerollOffers;
    int rerollGroup = 0;
    int rerolls = 0;
    UnionRecord unionRecord;
};

// The server's memory: accounts with their roles and the open sessions. Just enough for replies to agree with each
// other. The countdowns a role's status carries are brought to the server's clock whenever the role is looked at or
// changed. Every role made or changed goes to the store the state resumed from, if any, before the change returns;
// sessions end with the process. Safe to use from every connection thread.
class GameState {
public:
    // The id of the one game server the stand-in is, as its server list names it.
    static constexpr int kServerId = 1;

    enum class NewAccounts {
        GetSampleRole,  // an unknown account logs in as a copy of the sample role
        MustRegister,   // an unknown account is told to register a role first
    };
    enum class Registration { Created, NameTaken, AlreadyHasRole };

    explicit GameState(NewAccounts newAccounts = NewAccounts::GetSampleRole) : newAccounts_(newAccounts) {}

    void setNewAccounts(NewAccounts policy);
    // Takes over the roles the store kept and hands it every role made or changed from now on; the store outlives
    // the state.
    void resume(WorldStore& store);
    // The account's role, created from the sample when the policy says so; nullopt when it must register.
    std::optional<Role> roleForLogin(const std::string& account);
    // A name that a role or one of the town's other players (its walkers, the tutorial's friend) carries is taken.
    Registration registerRole(const std::string& account, const std::string& name, int gender);
    std::optional<Role> role(const std::string& account) const;
    // Starts the account's role over with its name, gender and ids: a new role as this server makes one (as
    // registered when accounts must register). False when the account has none.
    bool resetRole(const std::string& account);
    // Changes the account's role under the lock; false when it has none.
    bool updateRole(const std::string& account, const std::function<void(Role&)>& change);

    // A fresh session of the account; earlier sessions of the same account end.
    std::string openSession(const std::string& account);
    std::optional<std::string> accountOfSession(const std::string& sid) const;
    void closeSession(const std::string& sid);

    // The server's date, which tests may fix; unset, the machine's local date.
    void setToday(std::optional<std::chrono::year_month_day> day);
    std::chrono::year_month_day today() const;
    // The server's clock in whole seconds since 1970, which tests may set; unset, the machine's clock, so that the
    // times a role keeps hold across restarts. Not to be asked from inside updateRole.
    void setSeconds(std::optional<std::int64_t> seconds);
    std::int64_t seconds() const;
    // The server's dice: a whole number from 0 to bound - 1 (0 for a bound below 2). Seeded from the machine, or
    // with the seed a test gives, so that its throws are the same on every run. May be asked from inside updateRole.
    void seedDice(std::uint32_t seed);
    int roll(int bound);

private:
    Role makeRole(const std::string& account);
    static Role sampleRoleOf(int playerId, std::string accountId);
    // What a registered role lacks of the sample role.
    static void startAsRegistered(Role& role);
    bool nameTaken(const std::string& name) const;
    // Hands the role to the store; called with the mutex held.
    void keep(const std::string& account, const Role& role);
    // The clock and the status's countdowns set by it; called with the mutex held.
    std::int64_t secondsHeld() const;
    void countDown(Role& role) const;

    mutable std::mutex mutex_;
    WorldStore* store_ = nullptr;
    NewAccounts newAccounts_;
    std::map<std::string, Role> roles_;            // by account
    std::map<std::string, std::string> sessions_;  // sid to account
    int nextPlayerId_ = 10001;
    int nextAccountNumber_ = 1;
    std::optional<std::chrono::year_month_day> today_;
    std::optional<std::int64_t> seconds_;
    std::mutex diceMutex_;
    std::mt19937 dice_{std::random_device{}()};
};

}  // namespace standin::world
