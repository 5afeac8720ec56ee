/*
 * Drives the world boss event from polled server messages. The town loop in update and the fight
 * loop in updateInGameStage share the poll timer, the damage list and the two end flags. A city
 * reply sets the starting state; later boss infos are compared with it, so that a lower HP becomes
 * queued damage and another monster id marks the current boss as dead. In a fight the attack
 * numbers bring the damage instead. Queued damage is summed and posted as one notification. Once
 * an end flag is set, the game is paused and the player is asked about leaving.
 */
#include "modes/boss/WorldBossMgr.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"

#include <chrono>
#include <cstdlib>

#include "app/profile/UserProfile.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "loading/GotoVillageScene.h"
#include "modes/boss/BossTown.h"
#include "net/Network.h"
#include "player/PlayerInfoBuffer.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"

namespace {

constexpr float kTick = 1.0f;

// A function-local static shared by setLeaveQuestion and showDeathPopup. It starts as an empty
// function, which showDeathPopup checks for before calling.
WorldBossMgr::LeaveQuestion& leaveQuestion() {
    static WorldBossMgr::LeaveQuestion question;
    return question;
}
constexpr float kUltraAttBase = 30.0f;
// The remainder is 0 to 9, so the ultra attack comes 30 to 39 seconds after it is scheduled.
constexpr long kUltraAttSpread = 10;

// The ultra attack's delay draws from one generator for the process, seeded from the time of day on first use.
long drawUltraAttDelay() {
    static long seed = -1;
    if (seed == -1) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
        // Whole seconds and the rest are both turned into milliseconds: 5250000 microseconds give
        // 5 * 1000 + 250 = 5250.
        seed = static_cast<long>((micros / 1000000) * 1000 + (micros % 1000000) / 1000);
        srand48(seed);
    }
    return lrand48() % kUltraAttSpread;
}

// One whole-second countdown with its own accumulator: at most one second goes per frame.
// Returns true when it took a second.
bool stepCountdown(int& value, float& timer, float dt) {
    // A finished countdown returns before the timer grows, so no time piles up for the next one.
    // Otherwise the fraction is kept: two frames of 0.6 make 1.2, which takes one second and
    // leaves 0.2.
    if (value < 1) return false;
    timer += dt;
    if (timer <= kTick) return false;
    --value;
    timer -= kTick;
    return true;
}

engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }

}  // namespace

WorldBossMgr* WorldBossMgr::instance() {
    static WorldBossMgr manager;
    return &manager;
}

WorldBossMgr::WorldBossMgr() {
    clean();
    load();
}

void WorldBossMgr::clean() {
    bossBornTime_ = 0;
    bossCloseTime_ = 0;
    bossNowHp_ = 0;
    bossMaxHp_ = 0;
    isCurBossDeadth_ = false;
    // The event's end belongs to the event left: the next one must not open on the "all dead" popup.
    isEnd_ = false;
    cityId_ = 0;
    // A finished cool-down is 0, so the reset value is the far end of the range until a boss info
    // brings the real seconds.
    cdTime_ = INT_MAX;
    bossId_ = -1;
    tops_.clear();
    topDesc_.clear();
    damageList_.clear();
    monsterTimes_.clear();
    deadInTown_ = false;
}

// A profile without the key reads as 0, which means the guide has not been shown. save writes the
// matching "1" or "0".
void WorldBossMgr::load() { guideShown_ = UserProfile::instance()->numberForKey(kGuideKey, 0) == 1; }

void WorldBossMgr::save() {
    UserProfile::instance()->saveKeyValue(kGuideKey, guideShown_ ? "1" : "0");
    UserProfile::instance()->writeToFile();
}

// --- the boss town --------------------------------------------------------------------------------------------------

void WorldBossMgr::loadBossCityWith(const pb::PbBossCity* city) {
    if (city == nullptr) return;
    bossBornTime_ = city->bossborntime();
    bossMaxHp_ = city->bossmaxhp();
    cityId_ = city->cityid();
    burn_ = city->burnlife();
    burnLifeUse_ = city->burnlifeuseheart();
    clearCdUse_ = city->clearcduse();
    burnLifeUseGem_ = city->burnlifeusegem();
    // The flag stays set until requestBossData runs, so a second city reply with the same key does
    // not lose a pending change.
    if (city->bossdatakey() != bossDataKey_) {
        bossDataKey_ = city->bossdatakey();
        dataKeyChanged_ = true;
    }
    sectionId_ = city->sectionid();
    // Loaded as initial, because the HP and monster id held so far are no base for a comparison:
    // no damage is queued and no death is concluded.
    loadBossInfoWith(city->bossinfo(), true);
    setBossLevel(city->bosslevel());
}

void WorldBossMgr::loadBossInfoWith(const pb::PbBossInfo& info, bool initial) {
    bossCloseTime_ = info.bosscolsetime();
    if (!initial) {
        // HP falling from 1000 to 940 queues 60 as damage to show. A boss whose HP rose or stayed
        // equal queues nothing.
        const std::int64_t drop = bossNowHp_ - info.bossnowhp();
        if (drop > 0) damageList_.push_back(drop);
    }
    bossNowHp_ = info.bossnowhp();
    // The end flag changes only when the message carries the field; otherwise the last known value
    // holds.
    if (info.has_isend()) isEnd_ = info.isend();
    cdTime_ = info.cdtimevalue();
    // The ids are appended, so refreshBossInfoWith empties the list first; without that each poll
    // would repeat the ranking.
    tops_.insert(tops_.end(), info.tops().begin(), info.tops().end());
    playerCount_ = info.playercount();
    // Must be compared before bossId_ is overwritten on the next line, or the change of boss would
    // go unnoticed.
    if (!initial && info.monsterid() != bossId_) isCurBossDeadth_ = true;
    bossId_ = info.monsterid();
    // The close and cool-down seconds have just been replaced, so a fraction left from the old
    // values must not shorten the new ones.
    closeTimer_ = 0;
    cdTimer_ = 0;
    needRefreshTops_ = isNeedRefreshTops();
}

void WorldBossMgr::requestBossData() {
    Network::instance()->refreshBossData();
    dataKeyChanged_ = false;
}

bool WorldBossMgr::isNeedRefreshTops() const {
    for (int id : tops_)
        if (PlayerInfoBuffer::instance()->getPlayerInfo(id) == nullptr) return true;
    return false;
}

// Asks only for ranked players missing from the buffer, and sends nothing when all are there.
// update calls it once per boss info that needs it.
void WorldBossMgr::refreshTops() {
    engine::Ref<engine::Array> ids = engine::Array::create();
    for (int id : tops_)
        if (PlayerInfoBuffer::instance()->getPlayerInfo(id) == nullptr) ids->add(engine::Integer::create(id).get());
    if (!ids->empty()) Network::instance()->loadPlayerInfo(ids.get());
}

void WorldBossMgr::update(float dt) {
    updateBossState();
    // Once the current boss is dead, polling, countdowns and damage display stop until the flag is
    // reset.
    if (isCurBossDeadth_) return;
    pollTimer_ += dt;
    if (pollTimer_ > kPollInterval) {
        pollTimer_ = 0;
        Network::instance()->requestBossInfo();
    }
    if (needRefreshTops_) {
        refreshTops();
        needRefreshTops_ = false;
    }
    // The old value is needed to notice the change from dead to alive, since the leader is raised
    // only on that change.
    const bool wasDead = deadInTown_;
    deadInTown_ = !isCDTimeOver();
    if (deadInTown_) {
        if (BossTown* town = BossTown::installed()) town->layLeaderDown();
    } else if (wasDead) {
        // A boss info that ends the cool-down before the countdown does revives the leader all the same.
        clearCD();
    }
    stepCountdowns(dt);
    handleBossDamageList(dt, true);
}

void WorldBossMgr::stepCountdowns(float dt) {
    stepCountdown(bossBornTime_, bornTimer_, dt);
    stepCountdown(bossCloseTime_, closeTimer_, dt);
    // Reacts only in the frame that takes the last second, from 1 to 0. A cool-down already at 0
    // takes no step and does not raise the leader again.
    if (stepCountdown(cdTime_, cdTimer_, dt) && cdTime_ == 0) clearCD();
}

void WorldBossMgr::refreshBossInfoWith(const pb::PbBossInfo* info) {
    if (info == nullptr) return;
    tops_.clear();
    loadBossInfoWith(*info, false);
    infoRefreshed_ = true;
}

void WorldBossMgr::refreshTopDesc(const pb::PbAttackDesc* desc) {
    if (desc == nullptr) return;
    topDesc_.clear();
    for (const pb::PbAttackCount& count : desc->attackcount()) {
        AttackDesc row;
        row.playerId = count.playerid();
        row.name = count.name();
        row.attackValue = count.attackvalue();
        // The division is done in double before narrowing: 250 damage on a boss with 1000 maximum
        // HP gives 25. A maximum of 0, as after clean, gives 0 instead of dividing by it.
        row.percent =
            bossMaxHp_ != 0
                ? static_cast<float>(static_cast<double>(row.attackValue) / static_cast<double>(bossMaxHp_) * 100.0)
                : 0.0f;
        topDesc_.push_back(row);
    }
}

void WorldBossMgr::requestClearCD() { Network::instance()->requestClearBossBattleCD(); }

void WorldBossMgr::clearCD() {
    cdTime_ = 0;
    cdTimer_ = 0;
    // Dropping the flag here keeps the next update from seeing a dead-to-alive change and raising
    // the leader twice.
    deadInTown_ = false;
    if (BossTown* town = BossTown::installed()) town->raiseLeader();
}

void WorldBossMgr::setBossLevel(int level) {
    // A negative level is ignored and the last one stays.
    if (level >= 0) bossLevel_ = level;
}

// --- the fight ------------------------------------------------------------------------------------------------------

void WorldBossMgr::resetBossUltraAtt() { scheduleUltraAtt(kUltraAttBase + static_cast<float>(drawUltraAttDelay())); }

void WorldBossMgr::updateInGameStage(float dt) {
    updateBossState();
    if (isCurBossDeadth_) return;
    pollTimer_ += dt;
    if (pollTimer_ > kPollInterval) {
        pollTimer_ = 0;
        // The request carries the sequence id of the last attack numbers, which loadBossDamage
        // stores from each reply.
        Network::instance()->requestBossAttackNum(seqId_);
    }
    if (Model* boss = World::instance()->getWorldBoss()) {
        // The model gets the HP held here each frame, before this frame's queued damage is taken
        // off, so that damage reaches the model one frame later.
        boss->setHP(bossNowHp_);
        boss->checkDie();
    } else {
        engine::log("error!!!! 找不到世界boss");
    }
    handleBossDamageList(dt, false);
    handleWorldBossUltraAtt(dt);
}

void WorldBossMgr::loadBossDamage(const pb::PbAttackNums* nums) {
    if (nums == nullptr) return;
    seqId_ = nums->seqid();
    if (nums->has_isend()) isEnd_ = nums->isend();
    damageList_.insert(damageList_.end(), nums->attack().begin(), nums->attack().end());
    // Unlike a boss info, this leaves bossId_ as it is and only marks the boss as dead.
    if (nums->monsterid() != bossId_) isCurBossDeadth_ = true;
}

std::int64_t WorldBossMgr::getTotalDamage() const {
    std::int64_t sum = 0;
    for (std::int64_t damage : damageList_) sum += damage;
    return sum;
}

// The timer runs only while damage is queued, so hits arriving within one interval are shown as a
// single number. Hits of 30, 50 and 20 become one of 100.
void WorldBossMgr::handleBossDamageList(float dt, bool inTown) {
    if (damageList_.empty()) return;
    damageTimer_ += dt;
    if (damageTimer_ <= kDamageInterval) return;
    const std::int64_t sum = getTotalDamage();
    damageList_.clear();
    if (sum > 0) {
        // The amount is posted as a negative int. A sum of 3000000000 would not fit and is held at
        // INT_MIN, while the HP below loses the full 64-bit sum.
        createBossDamageEffect(static_cast<int>(std::max<std::int64_t>(-sum, INT_MIN)));
        // In town the boss info has already set the new HP, so taking the sum off again would
        // count it twice. In a fight the attack numbers bring only hits, so the HP must be lowered
        // here.
        if (!inTown) decreaseBossHp(sum, true);
    }
    damageTimer_ = 0;
}

void WorldBossMgr::createBossDamageEffect(int amount) {
    engine::Ref<engine::Integer> value = engine::Integer::create(amount);
    engine::NotificationCenter::instance().post(kDamageNotification, value.get());
}

void WorldBossMgr::updateBossState() {
    engine::Scene* scene = runningScene();
    // Both loops call this each frame; a popup already in the scene, found by its tag, stops a
    // second one from being stacked on it.
    if (scene != nullptr && (scene->getChildByTag(kTagAllBossDead) || scene->getChildByTag(kTagCurBossDead))) return;
    // The end of the whole event goes first: when both flags are set, the player is asked about
    // going to the village, not to the next boss.
    if (isEnd_)
        didAllBossDeath();
    else if (isCurBossDeadth_)
        didCurBossDeath();
}

void WorldBossMgr::didAllBossDeath() { showDeathPopup(kTagAllBossDead); }

void WorldBossMgr::didCurBossDeath() { showDeathPopup(kTagCurBossDead); }

void WorldBossMgr::setLeaveQuestion(LeaveQuestion question) { leaveQuestion() = std::move(question); }

// Pauses the world before asking; leaveAnswered resumes it. The answer carries the tag, which
// tells later which of the two deaths was asked about.
void WorldBossMgr::showDeathPopup(int tag) {
    World::instance()->pauseGame(PAUSE_STATE_GUIDE);
    Language* texts = Language::instance();
    const LeaveQuestion& question = leaveQuestion();
    engine::Ref<engine::Node> popup =
        question ? question(texts->getText("BOSS_INFO_8", ""), texts->getText("BOSS_INFO_9", ""),
                            [tag](bool confirmed) { WorldBossMgr::instance()->leaveAnswered(tag, confirmed); })
                 : nullptr;
    if (!popup) return;
    popup->setTag(tag);
    if (engine::Scene* scene = runningScene()) scene->addChild(popup.get());
    confirmView_ = popup.get();
}

void WorldBossMgr::leaveAnswered(int tag, bool confirmed) {
    confirmView_ = nullptr;
    if (tag != kTagAllBossDead && tag != kTagCurBossDead) return;
    World::instance()->resumeGame();
    // Declining clears neither end flag, so updateBossState asks again once no tagged popup is in
    // the scene.
    if (!confirmed) return;
    if (tag == kTagAllBossDead) {
        // The town to return to is set before the scene change, so the village scene can load the
        // player's last city.
        if (BossTown* town = BossTown::installed()) town->setTownId(UserData::instance()->status().lastCityId);
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    } else {
        SceneMgr::instance()->gotoScene(GotoBossScene::create().get());
    }
}

void WorldBossMgr::sendBattleHurtToServer() {
    const pb::PbBossResult result = battleResult();
    Network::instance()->sendBossFightResult(&result);
}

void WorldBossMgr::cleanBattleResult() {
    clearResultValues();
    // The sequence id belongs to one fight's polling; back at -1, the next fight does not continue
    // from the old id.
    seqId_ = -1;
}
