/*
 * Keeps the player's own roster, a second roster for a viewed player, and copies of the battle
 * messages. Own records are created empty per job, given locked defaults, and then overwritten one
 * at a time by server updates; the defaults must come before the updates, because they lock a
 * record again. Both rosters go through the same find and store helpers, which keep one entry per
 * job in insertion order. Most queries filter the own roster through jobsWhere. Battle data that
 * belongs elsewhere is passed on to the ability, extra attribute and summoner managers.
 */
#include "player/PlayerInfoMgr.h"

#include "data/character/SummonerDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/SkillRecords.h"
#include "data/table/Truncate.h"

#include <algorithm>

#include "core/Log.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

PlayerInfoMgr* PlayerInfoMgr::instance() {
    static PlayerInfoMgr mgr;
    return &mgr;
}

// Constructor and destructor are defined here because the header just declares PbCharacterBuffer,
// and destroying the unique_ptr entries of buffers_ needs the complete type.
PlayerInfoMgr::PlayerInfoMgr() = default;
PlayerInfoMgr::~PlayerInfoMgr() = default;

PlayerInfo* PlayerInfoMgr::find(const Roster& roster, int job) {
    for (const auto& [key, info] : roster) {
        if (key == job) return info.get();
    }
    return nullptr;
}

// Replaces an existing entry in place, so the job keeps its position in the roster. The old record
// loses the roster's reference, so a raw pointer from an earlier find may dangle.
void PlayerInfoMgr::store(Roster& roster, const engine::Ref<PlayerInfo>& info) {
    for (auto& entry : roster) {
        if (entry.first == info->job) {
            entry.second = info;
            return;
        }
    }
    roster.emplace_back(info->job, info);
}

// The new records carry nothing but their job and are locked. The rebuild mark raised by
// cleanPlayerInfo is still up afterwards; setNeedsRebuild takes it down.
void PlayerInfoMgr::createNewPlayerInfo() {
    cleanPlayerInfo();
    for (int job : UserData::instance()->getJobArray()) {
        auto info = engine::make<PlayerInfo>();
        info->job = job;
        addPlayInfo(info);
    }
}

namespace {

// A locked character shows its job's player model (monster 60000 + job): its first attack entry, and the first skill
// attack of the model's skill when that skill is known.
bool lockedDefaultsOfModel(int job, PlayerInfo::LockedDefaults& out) {
    const MonsterData* model = MonsterDataMgr::instance().getMonster(MonsterDataMgr::kPlayerModelBase + job);
    if (!model) return false;
    out.level = model->mLevel;
    out.hp = model->mHp;
    out.velocityX = model->mVelocityX;
    out.gravity = model->mGravity;
    out.weapon = model->mWeapon;
    out.armor = model->mArmor;
    out.helmet = model->mHelmet;
    out.ring = model->mRing;
    out.shoe = model->mShoe;
    out.necklace = model->mNecklace;
    // The emptiness test must come first, since begin() of an empty container cannot be
    // dereferenced. A first entry of 37.9 becomes 37.
    out.attack = model->mAttack.empty() ? 0 : truncateToward0<int>(model->mAttack.begin()->second);
    out.defenseBasic = model->mDefenseBasic;
    const SkillData* skill = SkillDataMgr::instance().getSkillData(model->mSkill);
    out.hasSkillAttack = skill != nullptr;
    if (skill) out.skillAttack = skill->mAttack1;
    out.defensePower = model->mDefensePower;
    out.blockCoeff = model->mBlockCoeff;
    out.blockValue = model->mBlockValue;
    return true;
}

}  // namespace

// Goes over every job, unlocked or not, and setLockedDefaults clears the unlocked mark, so running
// this after server updates would lock those characters again.
void PlayerInfoMgr::initDefaultInfoForlockedPlayer() {
    const std::vector<int> jobs = UserData::instance()->getJobArray();
    for (int i = 0; i < static_cast<int>(jobs.size()); ++i) {
        PlayerInfo* info = getPlayerInfo(jobs[i]);
        if (!info) {
            engine::log("initDefaultInfoForlockedPlayer: error info is nil! job = %d", i);
            continue;
        }
        // A fresh model for each job keeps values of the previous one from leaking in when a
        // source fills just part of it.
        PlayerInfo::LockedDefaults model;
        bool found = false;
        // A source that was set replaces the model table entirely: when it returns false, the
        // table is not tried as a fallback.
        found = defaults_ ? defaults_(jobs[i], model) : lockedDefaultsOfModel(jobs[i], model);
        if (!found) {
            engine::log("initDefaultInfoForlockedPlayer: error data is nil! job = %d", i);
            continue;
        }
        info->setLockedDefaults(model);
    }
}

void PlayerInfoMgr::cleanPlayerInfo() {
    rebuild_ = true;
    count_ = 0;
    own_.clear();
}

void PlayerInfoMgr::addPlayInfo(const engine::Ref<PlayerInfo>& info) {
    if (!info) return;
    // The search has to run before the store, which would make it succeed every time. Replacing
    // the record of a known job thus leaves the count alone.
    if (!find(own_, info->job)) ++count_;
    addPlayInfoWithoutCount(info);
}

// A new job added through here enlarges the roster but not getCount.
void PlayerInfoMgr::addPlayInfoWithoutCount(const engine::Ref<PlayerInfo>& info) {
    if (!info) return;
    engine::logDebug("addPlayInfo job = %d", info->job);
    store(own_, info);
}

PlayerInfo* PlayerInfoMgr::getPlayerInfo(int job) const { return find(own_, job); }

PlayerInfo* PlayerInfoMgr::getPlayerInfo(int status, int index) const {
    for (const auto& entry : own_) {
        const PlayerInfo& info = *entry.second;
        if (info.unlocked && info.teamStatus == status && info.teamIndex == index) return entry.second.get();
    }
    return nullptr;
}

// Updates the existing record in place, so pointers to it stay valid. A job missing from the
// roster is logged and refused, not added.
void PlayerInfoMgr::updatePlayerInfoBy(const pb::PlayerCharacterInfo* message) {
    if (!message) return;
    PlayerInfo* info = getPlayerInfo(message->characherid());
    if (!info) {
        engine::log("updatePlayerInfoBy:update character status error %d", message->characherid());
        return;
    }
    // Must be computed before copyFrom overwrites the level. Going from 12 to 13 sets it, but the
    // first update never does, since the level held until then is a default and not an earlier
    // server value.
    info->levelUp = info->level < message->level() && !info->firstUpdate;
    const int oldPower = info->combatPower;
    info->copyFrom(*message);
    // copyFrom leaves the equipment quality out, so it is taken over separately here.
    info->equipQuality = message->eququality();
    engine::logDebug("=== weaponid=%d, info->characherid()=%d", message->weaponid(), message->characherid());
    // A power of 1500 followed by 1620 gives a change of 120. With no earlier power to compare
    // with, the change keeps its value.
    if (oldPower > 0) info->combatPowerChange = message->charactervalue() - oldPower;
    info->firstUpdate = false;
    engine::logDebug(
        "PlayerInfoMgr:: updatePlayerInfoBy====level = %d blockValue = %d, grade = %d status = %d index = %d "
        "combatPower = %d",
        info->level, info->blockValue, info->grade, info->teamStatus, info->teamIndex, info->combatPower);
}

// Builds a new record each time instead of updating, so level-up and power change keep their
// defaults for a viewed player.
void PlayerInfoMgr::initOtherPlayerInfoBy(const pb::PlayerCharacterInfo* message) {
    if (!message) return;
    auto info = engine::make<PlayerInfo>();
    info->copyFrom(*message);
    store(other_, info);
}

// The new record replaces whatever the viewed roster held for this job, including the equipment
// and team place that initOtherPlayerInfoBy had stored.
void PlayerInfoMgr::updateOtherPlayerBuffer(const pb::PbCharacterBuffer* buffer) {
    if (!buffer) return;
    auto info = engine::make<PlayerInfo>();
    info->copyFrom(*buffer);
    store(other_, info);
}

void PlayerInfoMgr::addOtherPlayerInfo(const engine::Ref<PlayerInfo>& info) {
    if (info) store(other_, info);
}

PlayerInfo* PlayerInfoMgr::getOtherPlayerInfo(int job) const { return find(other_, job); }

std::vector<int> PlayerInfoMgr::getJobArray() const { return UserData::instance()->getJobArray(); }

// An unknown job counts as locked; the whole roster is logged first to help find the mismatch.
bool PlayerInfoMgr::isJobUnlocked(int job) const {
    if (PlayerInfo* info = getPlayerInfo(job)) return info->unlocked;
    for (const auto& entry : own_) engine::logDebug("jobid = %d, unlocked = %d", entry.first, entry.second->unlocked);
    engine::log("isJobUnlocked : error job = %d", job);
    return false;
}

// Tests unlocked before calling the predicate, so the callers need not check it. The result
// follows roster order.
std::vector<int> PlayerInfoMgr::jobsWhere(const std::function<bool(const PlayerInfo&)>& test) const {
    std::vector<int> jobs;
    for (const auto& entry : own_) {
        if (entry.second->unlocked && test(*entry.second)) jobs.push_back(entry.first);
    }
    return jobs;
}

std::vector<int> PlayerInfoMgr::getUnlockedJobs() const {
    return jobsWhere([](const PlayerInfo&) { return true; });
}

std::vector<int> PlayerInfoMgr::getTeamJob() const {
    return jobsWhere([](const PlayerInfo& info) { return info.teamStatus == UserData::kTeamFighting; });
}

std::vector<int> PlayerInfoMgr::getRemainPointJob() const {
    return jobsWhere([](const PlayerInfo& info) { return info.leftUpgradePoint >= 1; });
}

bool PlayerInfoMgr::hasRemainPoint() const { return !getRemainPointJob().empty(); }

// Partners share a team index, one fighting and one in reserve: the fighter at index 1 is paired
// with the reserve at index 1. The result is -1 when the job is not in the roster, is outside the
// team, or has nobody opposite.
int PlayerInfoMgr::getPartner(int job, bool own) const {
    const Roster& roster = own ? own_ : other_;
    const PlayerInfo* self = find(roster, job);
    if (!self) return -1;
    if (self->teamStatus != UserData::kTeamFighting && self->teamStatus != UserData::kTeamReserve) {
        engine::logDebug("getPartner:111");
        return -1;
    }
    engine::logDebug("getParnter: self index = %d", self->teamIndex);
    const int wanted = self->teamStatus == UserData::kTeamFighting ? UserData::kTeamReserve : UserData::kTeamFighting;
    // Candidates come from the player's own job list even for the viewed roster, so the null check
    // skips jobs that roster lacks. The character cannot match itself, as the wanted status
    // differs from its own.
    for (int each : getJobArray()) {
        const PlayerInfo* other = find(roster, each);
        if (other && other->teamStatus == wanted && other->teamIndex == self->teamIndex) return each;
    }
    return -1;
}

void PlayerInfoMgr::print() const {
    for (const auto& entry : own_) engine::logDebug("======== job=%d flag =%d", entry.first, entry.second->unlocked);
}

// Clears before the null check, so a null fight leaves no buffers. The entries are copies and do
// not depend on the message's lifetime. Boss fights fill the same list, so the latest call of
// either kind wins.
void PlayerInfoMgr::setBattlePlayerBuffer(const pb::FightInfo* fight) {
    buffers_.clear();
    engine::logDebug("==============setBattlePlayerBuffer");
    if (!fight) return;
    for (const auto& buffer : fight->characterbuffer()) {
        buffers_.push_back(std::make_unique<pb::PbCharacterBuffer>(buffer));
        engine::logDebug("id=%d", buffer.id());
    }
}

void PlayerInfoMgr::setBattlePlayerBuffer2(const pb::PbBossFightInfo* fight) {
    buffers_.clear();
    if (!fight) return;
    for (const auto& buffer : fight->characterbuffer()) {
        buffers_.push_back(std::make_unique<pb::PbCharacterBuffer>(buffer));
    }
}

// The pointer belongs to buffers_ and becomes invalid with the next call that sets battle buffers.
const pb::PbCharacterBuffer* PlayerInfoMgr::getBattlePlayerBuffer(int job) const {
    for (const auto& buffer : buffers_) {
        if (buffer->id() == job) return buffer.get();
    }
    return nullptr;
}

void PlayerInfoMgr::updatePlayerBuffer(const pb::PbCharacterBuffer* buffer) {
    if (!buffer) return;
    const int job = buffer->id();
    // The ability manager is called even when the message has no ability, with null in its place.
    PlayerAbilityMgr::instance()->addAbility(buffer->has_activeskillability() ? &buffer->activeskillability() : nullptr,
                                             job);
    // These entries are appended, so handling the same buffer twice without cleaning that manager
    // doubles them.
    for (const auto& extra : buffer->extraatt()) PlayerExtraAttMgr::instance()->addPlayerExtraAtt(&extra, job);
    if (buffer->has_monsterbuffer()) SummonerDataMgr::instance().addSummonerData(buffer->monsterbuffer(), job);
}
