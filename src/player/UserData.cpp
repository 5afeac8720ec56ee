/*
 * Holds the player's account, status, job list, team slots and troop unlock bits in one shared
 * instance, and answers questions about currency, membership and power from them. parseUser and
 * parseUserData load account and status, and refreshDataGotoVillage later updates part of that
 * status. Optional message fields follow one of two policies when absent: become kNone, or keep
 * the held value. Characters live in PlayerInfoMgr, so the combat power methods walk the job list
 * here and look up each record there. That roster is itself built from this object's getJobArray,
 * so the jobs must be known before it is created.
 */
#include "player/UserData.h"

#include <algorithm>

#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {
// Bounds for types without a balance here, both ends included: 4 to 9 and 14 to 25, with 12
// standing alone. They choose which debug line getCurrencyValue writes.
enum CurrencyRange {
    kFirstUnusedCurrency = 4,
    kLastUnusedCurrency = 9,
    kFirstTemporaryCurrency = 14,
    kLastTemporaryCurrency = 25,
    kTemporaryCurrency = 12,
};
}  // namespace

UserData* UserData::instance() {
    static UserData data;
    return &data;
}

UserData::UserData() { clean(); }

// Must run before another account's data is parsed: parseUserData keeps some held values when the
// message omits them, and they would otherwise carry over from the previous player. Empty team
// slots are kNone, the same mark setTeamList uses.
void UserData::clean() {
    status_ = Status{};
    name_.clear();
    platformId_.clear();
    accountId_.clear();
    gender_ = 0;
    jobs_.clear();
    team_.fill(kNone);
    unlockMask_ = kDefaultUnlockMask;
    chapterFastBattleSecond_ = 0;
    teamCombatPower_ = 0;
}

void UserData::parseUser(const pb::User& user) {
    name_ = user.name();
    gender_ = user.gender();
    platformId_ = user.platmformid();
    accountId_ = user.accountid();
}

// For fields where absence must stay visible: a missing one becomes kNone, not the protobuf
// default that the plain getter would return. It reads a local variable named status.
#define UNKNOWN_UNLESS(field) (status->has_##field() ? status->field() : kNone)
// For fields the server may omit when they have not changed: the held value survives. It expands
// to a bare if, so an else written after it would attach to that if. It needs locals named status
// and s.
#define KEEP_UNLESS(member, field) \
    if (status->has_##field()) s.member = status->field()

// Fields assigned directly are overwritten even when the message lacks them, then with the
// protobuf default. When adding a field, choose between that and the two macros by what absence
// has to mean. A null message changes nothing.
void UserData::parseUserData(const pb::PlayerStatus* status) {
    if (!status) return;
    Status& s = status_;
    s.playerId = status->playerid();
    s.basicEnergy = status->basicenergy();
    s.extraEnergy = status->extraenergy();
    s.revivalNum = status->revivalnum();
    s.chargeGem = status->chargegem();
    s.coin = status->coin();
    s.level = status->level();
    s.teamLeaderId = status->teamleaderid();
    s.lastCityId = status->lastcityid();
    s.teamExp = status->teamexp();
    s.vipLevel = status->viplevel();
    s.nextLevelReqExp = status->nextlevelreqexp();
    s.unionId = status->unionid();
    s.unionName = status->unionname();
    s.hasFastBattle = status->hasfastbattle();
    s.notifyMsgCount = status->notifymsgcount();
    s.faithNum = status->faithnum();
    s.honor = status->honor();
    s.nextOLReward = UNKNOWN_UNLESS(nextolreward);
    s.nextOLRewardSecond = UNKNOWN_UNLESS(nextolrewardsecond);
    s.updateEquCd = status->updateequcd();
    s.updateEquAllow = status->updateequallow();
    s.levelPacksValue = UNKNOWN_UNLESS(levelpacksvalue);
    KEEP_UNLESS(dailyCheckFlag, dailycheckflag);
    KEEP_UNLESS(donateTimesLeft, donatetimesleft);
    KEEP_UNLESS(pvpTimesLeft, pvptimesleft);
    s.showLearnVip = status->showlearnvip();
    KEEP_UNLESS(nextVipReqGem, nextvipreqgem);
    s.transportTime = UNKNOWN_UNLESS(transporttime);
    s.inBattleClassicRoom = status->inbattleclassicroom();
    s.realVipLevel = status->realviplevel();
    s.giftGem = status->giftgem();
    s.eneryBuyTimes = status->enerybuytimes();
    s.alchemyTimes = status->alchemytimes();
    s.transportRobbery = UNKNOWN_UNLESS(transportrobbery);
    s.transportMission = UNKNOWN_UNLESS(transportmission);
    KEEP_UNLESS(transportRobberyCd, transportrobberycd);
    s.trainingRoomStatus = UNKNOWN_UNLESS(trainingroomstatus);
    s.runingsMissionTimes = UNKNOWN_UNLESS(runingsmissiontimes);
    KEEP_UNLESS(runingsMissionStatus, runingsmissionstatus);
    s.runingsMissionType = UNKNOWN_UNLESS(runingsmissiontype);
    s.undeadTowerFreeReward = UNKNOWN_UNLESS(undeadtowerfreereward);
    KEEP_UNLESS(petCardUnlock, petcardunlock);
    KEEP_UNLESS(skillLearn, skilllearn);
    s.runningsMissionValue = UNKNOWN_UNLESS(runningsmissionvalue);
    s.runningsMissionFinish = UNKNOWN_UNLESS(runningsmissionfinish);
    s.traingRoomNowTime = UNKNOWN_UNLESS(traingroomnowtime);
    KEEP_UNLESS(freePet, freepet);
    KEEP_UNLESS(classicBattle, classicbattle);
    KEEP_UNLESS(classicBattleMulti, classicbattlemulti);
    // assign replaces the whole list, so a message without entries empties it; the training list
    // below works the same way.
    followMonsterIds_.assign(status->followmonsterid().begin(), status->followmonsterid().end());
    for (int id : followMonsterIds_) engine::logDebug("======= %d", id);
    s.maxEnergy = status->maxenergy();
    s.trainingList.assign(status->trainingcharacter().begin(), status->trainingcharacter().end());
    for (int job : s.trainingList) engine::logDebug("mTrainingList ======= %d", job);
    s.luckBoxFreeTime = UNKNOWN_UNLESS(luckboxfreetime);
    s.achievement = status->achievement();
    s.maxCharacterLevel = status->maxcharacterlevel();
    engine::logDebug("mRunningsMissionFinish = %d, mRunningsMissionValue = %d", s.runningsMissionFinish,
                     s.runningsMissionValue);
}

#undef KEEP_UNLESS
// Same policy as before, but reading from info, the message of the function below.
#define KEEP_UNLESS(member, field) \
    if (info->has_##field()) s.member = info->field()

// Absence can mean something else here than in parseUserData: transportTime, trainingRoomStatus
// and traingRoomNowTime are kept when missing, where the full status sets them to kNone.
void UserData::refreshDataGotoVillage(const pb::PbPlayerCityInfo* info) {
    if (!info) return;
    Status& s = status_;
    // Written out because UNKNOWN_UNLESS reads from status, which does not exist in this function.
    s.nextOLReward = info->has_nextolreward() ? info->nextolreward() : kNone;
    s.nextOLRewardSecond = info->has_nextolrewardsecond() ? info->nextolrewardsecond() : kNone;
    s.updateEquCd = info->updateequcd();
    s.updateEquAllow = info->updateequallow();
    KEEP_UNLESS(pvpCdTime, pvpcdtime);
    KEEP_UNLESS(transportTime, transporttime);
    KEEP_UNLESS(transportRobberyCd, transportrobberycd);
    KEEP_UNLESS(traingRoomNowTime, traingroomnowtime);
    KEEP_UNLESS(trainingRoomStatus, trainingroomstatus);
    if (info->has_fastbattlesecond()) s.fastBattleSecond = static_cast<float>(info->fastbattlesecond());
    // A missing flag counts as false, so an earlier true does not survive a message that omits it.
    s.opItemShowOpen = info->has_opitemshowopen() && info->opitemshowopen();
    engine::logDebug("22 mNextOlreward = %d", s.nextOLReward);
    engine::logDebug("22 mNextOlrewardSecond = %d, mUpdateEquAllow=%d", s.nextOLRewardSecond, s.updateEquAllow);
}

#undef KEEP_UNLESS
#undef UNKNOWN_UNLESS

// Prints held and incoming values side by side, so it has to be called before parseUserData stores
// the same message; afterwards both sides would match. With 100 coins held and 150 sent, the line
// reads Coin:100->150.
std::string UserData::getPlayerStatusDesc(const pb::PlayerStatus* m) const {
    if (!m) return {};
    using Args = std::vector<TextFormat::Arg>;
    const Status& s = status_;
    // Widens both numbers to long long, so one helper serves the int fields as well as the
    // experience totals.
    auto pair = [](const char* pattern, long long held, long long sent) {
        return TextFormat::format(pattern, Args{held, sent});
    };
    std::string out = TextFormat::format("playerID:%d\n", Args{static_cast<long long>(m->playerid())});
    out += pair("BasicEnergy:%d->%d\n", s.basicEnergy, m->basicenergy());
    out += pair("ExtraEnergy:%d->%d\n", s.extraEnergy, m->extraenergy());
    out += pair("Life:%d->%d\n", s.revivalNum, m->revivalnum());
    out += pair("Money:%d->%d\n", s.chargeGem, m->chargegem());
    out += pair("Coin:%d->%d\n", s.coin, m->coin());
    out += pair("PlayerLevel:%d->%d\n", s.level, m->level());
    out += pair("TeamLeaderId:%d->%d\n", s.teamLeaderId, m->teamleaderid());
    out += pair("TeamExp:%lld->%lld\n", s.teamExp, m->teamexp());
    out += pair("TeamExpNextLevel:%lld->%lld\n", s.nextLevelReqExp, m->nextlevelreqexp());
    out += pair("LastCityId:%d->%d\n", s.lastCityId, m->lastcityid());
    out += pair("VipLevel:%d->%d\n", s.vipLevel, m->viplevel());
    out += pair("UnionID:%d->%d\n", s.unionId, m->unionid());
    out += TextFormat::format("UnionName:%s->%s\n", Args{s.unionName, m->unionname()});
    return out;
}

// A type without a balance here gives 0, which a caller cannot tell from an empty balance.
int UserData::getCurrencyValue(int type) const {
    switch (type) {
        case kCurrencyCoin:
            return status_.coin;
        case kCurrencyGem:
            return status_.chargeGem;
        case kCurrencyFaith:
            return status_.faithNum;
        case kCurrencyRevival:
            return status_.revivalNum;
        case kCurrencyHonor:
            return status_.honor;
        case kCurrencyEnergy:
            return status_.basicEnergy;
        case kCurrencyGiftGem:
            return status_.giftGem;
        default:
            break;
    }
    if (type >= kFirstUnusedCurrency && type <= kLastUnusedCurrency) {
        engine::logDebug("未使用的货币类型 type = %d", type);
    } else if (type == kTemporaryCurrency || (type >= kFirstTemporaryCurrency && type <= kLastTemporaryCurrency)) {
        engine::logDebug("一些临时货币，登录时没有获取 type = %d", type);
    }
    return 0;
}

// Covers fewer types than getCurrencyValue: revival and gift gems have no case here, so they are
// logged as unknown and refused whatever the amount.
bool UserData::hasEnoughCurrency(int type, int amount) const {
    switch (type) {
        case kCurrencyCoin:
            return status_.coin >= amount;
        case kCurrencyGem:
            // Compares the result of getAllGem, whereas getCurrencyValue reports chargeGem for the
            // same type.
            return getAllGem() >= amount;
        case kCurrencyFaith:
            return status_.faithNum >= amount;
        case kCurrencyHonor:
            return status_.honor >= amount;
        case kCurrencyEnergy:
            return status_.basicEnergy >= amount;
        default:
            engine::log("未知货币类型%d", type);
            return false;
    }
}

bool UserData::isLegal(int job) const { return std::find(jobs_.begin(), jobs_.end(), job) != jobs_.end(); }

// An unknown job gives 0, the same as the first job in the list; isLegal tells the two apart.
int UserData::getJobIndex(int job) const {
    auto at = std::find(jobs_.begin(), jobs_.end(), job);
    return at == jobs_.end() ? 0 : static_cast<int>(at - jobs_.begin());
}

bool UserData::isInTraining(int job) const {
    const auto& list = status_.trainingList;
    return std::find(list.begin(), list.end(), job) != list.end();
}

// Point 0 is open whatever the mask says, and point n is bit n - 1. With mask 5, binary 101,
// points 1 and 3 are open and point 2 is locked.
bool UserData::isUnlockPoint(int n) const {
    if (n == 0) return true;
    if (n < 0 || n > kTroopPoints) return false;
    return (unlockMask_ >> (n - 1)) & 1u;
}

void UserData::setUnlockPoint(int n, bool open) {
    // Point 0 has no bit, and shifting by n - 1 would be undefined for it, so it is turned away
    // together with numbers past the end.
    if (n < 1 || n > kTroopPoints) return;
    const auto bit = static_cast<std::uint8_t>(1u << (n - 1));
    // The operands are promoted to int, so the complement also sets high bits, and the cast drops
    // them. Closing point 3 in mask 5 computes 5 & ~4 and leaves 1.
    unlockMask_ = static_cast<std::uint8_t>(open ? (unlockMask_ | bit) : (unlockMask_ & ~bit));
}

// A list shorter than eight leaves the missing positions locked.
void UserData::setTroopStatus(const pb::PlayerCharacterStatus& status) {
    // Built from zero, so the message replaces every earlier unlock, including those made by
    // setUnlockPoint. Flags true, false, true give mask 5.
    std::uint8_t mask = 0;
    // Entries beyond the last point are ignored; their bits would not fit the mask.
    const int count = std::min(status.troopstatus_size(), kTroopPoints);
    for (int k = 0; k < count; ++k) {
        if (status.troopstatus(k)) mask = static_cast<std::uint8_t>(mask | (1u << k));
    }
    unlockMask_ = mask;
}

// A short list leaves its missing slots empty (-1).
void UserData::setTeamList(const pb::CharacterStatus& status) {
    team_.fill(kNone);
    for (int i = 0; i < kFightSlots && i < status.fights_size(); ++i) team_[i] = status.fights(i);
    // Reserves start at kFightSlots, so reserve i sits exactly kFightSlots places after fighter i,
    // even when fewer fighters were sent.
    for (int i = 0; i < kFightSlots && i < status.reserve_size(); ++i) team_[kFightSlots + i] = status.reserve(i);
}

int UserData::getTeamSlot(int slot) const { return slot >= 0 && slot < kTeamSlots ? team_[slot] : kNone; }

void UserData::setTeamSlot(int slot, int job) {
    if (slot >= 0 && slot < kTeamSlots) team_[slot] = job;
}

// An unknown mission value answers false before the robbery value is looked at. With mission 0, a
// robbery value of 2 gives true and 0 gives false.
bool UserData::canTransportMission() const {
    return status_.transportMission != kNone && (status_.transportMission != 0 || status_.transportRobbery != 0);
}

// job is written only when an unlocked character has a power above 0; otherwise the function
// returns 0 and the caller's value stays, so initialize it beforehand. On a tie the earlier job in
// the list wins, because the comparison is strict.
int UserData::getMaxCombatPower(int& job) const {
    int best = 0;
    for (int each : jobs_) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(each);
        if (!info) {
            engine::log("addPlayerHeader: error info == NULL jobID = %d", each);
            continue;
        }
        if (info->unlocked && info->combatPower > best) {
            best = info->combatPower;
            job = each;
        }
    }
    return best;
}

int UserData::getTeamCombatPower() {
    engine::logDebug("job count = %lu", static_cast<unsigned long>(jobs_.size()));
    // The sum is built in a member, so it must be reset or a second call would add to the first
    // result.
    teamCombatPower_ = 0;
    for (int each : jobs_) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(each);
        if (!info) {
            engine::log("addPlayerHeader: error info == NULL jobID = %d", each);
            continue;
        }
        // Fighters and reserves both count in full: 1200 fighting, 800 in reserve and 500 outside
        // the team make 2000.
        if (info->unlocked && (info->teamStatus == kTeamFighting || info->teamStatus == kTeamReserve)) {
            teamCombatPower_ += info->combatPower;
        }
    }
    return teamCombatPower_;
}
