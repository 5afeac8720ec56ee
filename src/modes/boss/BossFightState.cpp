/*
 * Keeps one boss fight's state for both boss modes and turns server messages into the data the
 * fight runs on. handleWorldBossData fills the static tables and the start delays, and
 * handleWorldBossChapterData then builds the spawn channels from those delays, so the data import
 * has to come first. During the fight the frame step counts the ultra attack down while hits add
 * to the own damage. At the end battleResult packs that damage with the world's statistics, and
 * the server's answer is stored until it is cleared.
 */
#include "modes/boss/BossFightState.h"

#include <chrono>
#include <cstdlib>
#include <map>

#include "battle/attack/AttObjMgr.h"
#include "battle/attack/boss/WBAttObj.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/boss/BossTableRows.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/table/Truncate.h"
#include "modes/boss/BossTown.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/BossProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

// The super attack is kept xor-ed with this, so that a memory scan for the shown value finds nothing.
constexpr int kSuperAttackMask = 0x5A3C96E1;
const char* const kBossLocation = "b";

// Joins a monster to its value by id with a linear search. The first match counts, and null tells
// the caller to skip the monster.
const pb::PbBossMonsterValue* valueOf(const pb::PbBossData& data, int monsterId) {
    for (const pb::PbBossMonsterValue& value : data.monstervalue())
        if (value.id() == monsterId) return &value;
    return nullptr;
}

// The lists run in parallel, so each gets exactly one entry. Index 2 gives round id 30002, the id
// that the channel with the same index refers to.
RoundData bossRound(int index, int monsterId) {
    RoundData round;
    round.mRoundId = BossFightState::kBossRoundBase + index;
    round.mMonsterIds = {monsterId};
    round.mMonsterCounts = {1};
    round.mList3 = {0};
    round.mList4 = {0};
    return round;
}

}  // namespace

void BossFightState::handleWorldBossData(const pb::PbBossData& data) {
    for (const pb::PbBossMonster& monster : data.monster()) {
        const pb::PbBossMonsterValue* value = valueOf(data, monster.id());
        if (value == nullptr) {
            engine::log("boss monster %d has no value, skipped", monster.id());
            continue;
        }
        MonsterDataMgr::instance().addMonsterData(BossTableRows::monster(monster, *value));
    }
    for (const pb::PbBossItem& item : data.item()) ItemDataMgr::instance().addItemData(BossTableRows::item(item));
    for (const pb::PbBossItemValue& value : data.itemvalue())
        ItemDataMgr::instance().addItemValue(BossTableRows::itemValue(value));
    for (const pb::PbBossAttack& attack : data.attack())
        AttDataMgr::instance().addAttProp(BossTableRows::attack(attack));
    for (const pb::PbBossSkill& skill : data.skill())
        SkillDataMgr::instance().addSkillData(BossTableRows::skill(skill));
    setSuperAttack(data.superattack());
    // The length of this list decides how many channels and rounds handleWorldBossChapterData
    // handles, so an empty list leaves the section without spawns.
    monsterTimes_.assign(data.monstertimes().begin(), data.monstertimes().end());
}

void BossFightState::handleWorldBossChapterData(const RepeatedInts* monsterIds) {
    ChapterMgr& chapters = ChapterMgr::instance();
    // The sub-chapter is looked up only when the section itself exists; the enter reply must have
    // set sectionId_ before this.
    SubChapter* sub = chapters.getChapterData(sectionId_) ? chapters.getSubChapterData(sectionId_, 0) : nullptr;
    if (sub == nullptr) {
        engine::log("boss section %d has no first sub-chapter", sectionId_);
        return;
    }
    std::map<int, RoundChannelData> old;
    // The swap empties the sub-chapter's channels, so only those put back below remain. With five
    // old channels and three start delays, channels 3 and 4 are gone.
    old.swap(sub->mChannels);
    chapters.setCurChapter(sectionId_);
    const int count = static_cast<int>(monsterTimes_.size());
    for (int i = 0; i < count; ++i) {
        auto found = old.find(i);
        if (found == old.end()) continue;
        RoundChannelData& channel = found->second;
        // The channel object is reused, so monsters, counts and progress of an earlier fight must
        // be wiped. Round index -1 means that no round has started.
        channel.clearChannelMonsters();
        channel.mMonsterNumStatus.clear();
        channel.mState = RoundChannelData::kWaiting;
        channel.mCurRoundIndex = -1;
        channel.mStartDelay = monsterTimes_[static_cast<std::size_t>(i)];
        channel.mLocationIds = {kBossLocation};
        channel.mRoundIds = {kBossRoundBase + i};
        chapters.addChannelData(&channel, sub);
    }
    for (int i = 0; i < count; ++i) {
        // With three delays and two ids, the third round gets monster id 0. The bounds check also
        // covers a reply without a list.
        const int monsterId = monsterIds != nullptr && i < monsterIds->size() ? monsterIds->Get(i) : 0;
        chapters.addMonsterRoundData(bossRound(i, monsterId));
    }
    if (BossTown* town = BossTown::installed()) town->reloadTables();
}

void BossFightState::handleWorldBossItemDrops(const pb::PbBossFightInfo* info) {
    // Clearing before the null check means that a missing reply leaves no drops rather than those
    // of the last fight.
    itemDrops_.clear();
    if (info == nullptr) return;
    itemDrops_.assign(info->itemdrops().begin(), info->itemdrops().end());
}

int BossFightState::getBattleStyleId() const {
    if (sectionId_ < 1) return 0;
    const SubChapter* sub = ChapterMgr::instance().getSubChapterData(sectionId_, 0);
    return sub ? sub->mBattleStyleId : 0;
}

// Only the own total grows here; the boss's HP moves separately through decreaseBossHp.
void BossFightState::addBattleHurt(int damage) {
    BossTown* town = BossTown::installed();
    if (!town || town->kind() == BossTown::kOtherTown || damage <= 0) return;
    hurt_ += damage;
}

void BossFightState::decreaseBossHp(std::int64_t damage, bool fromServer) {
    bossNowHp_ -= damage;
    engine::logDebug("boss - hp=%lld  服务器：%d", static_cast<long long>(damage), fromServer ? 1 : 0);
}

// Must run before the fight's first frame step: the members start as 0 and false, which would
// release the attack at once.
void BossFightState::scheduleUltraAtt(float seconds) {
    ultraAttTime_ = seconds;
    ultraAttFired_ = false;
}

void BossFightState::handleWorldBossUltraAtt(float dt) {
    if (ultraAttFired_) return;
    ultraAttTime_ -= dt;
    if (ultraAttTime_ > 0) return;
    // The flag is set before the attack is made, so the release is tried once per scheduling even
    // if no attack object comes back. The screen animation starts in either case.
    ultraAttFired_ = true;
    World* world = World::instance();
    if (engine::Ref<WBAttObj> attack = WBAttObj::createWithModel(world->getWorldBoss()))
        AttObjMgr::instance().addAttObj(attack.get());
    world->startRedBlackAni();
}

// Xor with the same mask undoes itself, so the setter and getter must share one mask.
void BossFightState::setSuperAttack(int value) { maskedSuperAttack_ = value ^ kSuperAttackMask; }

int BossFightState::getSuperAttack() const { return maskedSuperAttack_ ^ kSuperAttackMask; }

bool BossFightState::setBurn(const pb::NumCmdObj* value) {
    if (value == nullptr) return false;
    // The new burn is stored even when it is lower. Going from 100 to 120 answers true, and a
    // second 120 answers false.
    const int previous = burn_;
    burn_ = value->numvalue();
    return burn_ > previous;
}

pb::PbBossResult BossFightState::battleResult() const {
    const BattleStatistics& stats = World::instance()->stats();
    pb::PbBossResult result;
    result.set_fightvalue(battleKey_);
    result.set_attacknum(hurt_);
    // Part seconds are cut off, so 75.9 seconds played are sent as 75.
    result.set_attacksecond(truncateToward0<std::int32_t>(stats.playTime));
    for (int id : stats.pickedItemIds) result.add_dropitemids(id);
    return result;
}

void BossFightState::setBattleResult(const pb::PbAttackBossLog* log) {
    if (log == nullptr) return;
    attackValue_ = log->attackvalue();
    coinValue_ = log->coinvalue();
    reputationValue_ = log->faithvalue();
    expValue_ = log->expvalue();
}

void BossFightState::clearResultValues() {
    // The own damage and the battle key stay; the damage has its own reset.
    attackValue_ = coinValue_ = reputationValue_ = expValue_ = 0;
    itemDrops_.clear();
}
