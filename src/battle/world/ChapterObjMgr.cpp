/*
 * Turns the section's round tables into units in the world. After initSubChapter has copied the
 * tables, nextRoundMonster is the one step that moves a channel on, called at once for channels
 * without delay and from update for the others and for each round that is gone. Death
 * notifications only feed the per-channel counts; the end of a round is read from the units'
 * removed mark instead. Followers take their own path: prepareNpc stores them, initNPC makes the
 * units and addNPC puts them into the world. Numeric keys and follower places need the born-point
 * table to be filled beforehand.
 */
#include "battle/world/ChapterObjMgr.h"

#include <algorithm>

#include "app/util/StringUtil.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleTown.h"
#include "battle/world/Camera.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/drop/DropDataMgr.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

constexpr const char* kModelDie = "NOTIFICATION_NAME_MODEL_DIE";
// The monster type whose experience is halved.
constexpr int kHalfExpMonsterType = 4;
// The spawner's chance of key "d" and "g" drawing the left side.
constexpr float kLeftSideChance = 0.5f;
// The follower NPC types and the unit sub-types they are made as; type 5 makes nothing.
constexpr std::pair<int, int> kFollowerSubTypes[] = {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {6, 15}, {7, 16}, {8, 17}};
// The tutorial's chapter guides, and which of its monsters (1 to 3) is born at which key.
constexpr int kGuideOne = 1, kGuideTwo = 2;
// A row applies only when guide and key both match: key 18 is slot 3 under the first guide but
// slot 2 under the second.
struct GuideMonster {
    int guide;
    int key;
    int slot;
};
constexpr GuideMonster kGuideMonsters[] = {
    {kGuideOne, 12, 1}, {kGuideOne, 15, 2}, {kGuideOne, 18, 3}, {kGuideTwo, 13, 1}, {kGuideTwo, 18, 2}};

// Gives -1 for a type outside the table, on which addMonsterNpc makes nothing. The sub-types skip
// 14, so they can't be computed as type plus 9 with the gap closed: type 6 is 15.
int followerSubType(int npcType) {
    for (const auto& [type, subType] : kFollowerSubTypes)
        if (type == npcType) return subType;
    return -1;
}

}  // namespace

ChapterObjMgr& ChapterObjMgr::instance() {
    // Never deleted, so no destructor releases the held units while other static objects are being
    // torn down at exit.
    static ChapterObjMgr* manager = new ChapterObjMgr();
    return *manager;
}

void ChapterObjMgr::initSubChapter() {
    const FightRules& rules = World::instance()->rules();
    const SubChapter* sub = rules.currentSection();
    // Without a section the previous channels, times and observer stay as they were.
    if (sub == nullptr) return;
    curSubChapterType_ = sub->mType;
    roundTime_ = 0;
    remainTime_ = static_cast<float>(sub->mTimeLimit);
    // A limit of 0 means the sub-chapter has no time limit, and update then never counts the
    // remaining time down.
    isTimeLimit_ = remainTime_ > 0;
    channels_.clear();
    for (const RoundChannelData* table : rules.sectionChannels()) {
        RoundChannelData copy;
        // The fight writes state, round index and death counts into its channels, so it works on
        // copies and leaves the rules' tables unchanged.
        copy.copyRoundChannelData(*table);
        // Gives each monster id one entry holding its total for the channel and no deaths yet;
        // signDeathNum can only count ids entered here.
        for (const auto& [monsterId, total] : calculateMosntersInChannel(copy))
            copy.mMonsterNumStatus.push_back({monsterId, total, 0});
        channels_.push_back(std::move(copy));
    }
    engine::logDebug("initSubChapter mCurAllChannel count =%ld", static_cast<long>(channels_.size()));
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    // Removed first because this runs for every sub-chapter; a second registration would count
    // each death twice.
    center.removeObserver(this, kModelDie);
    center.addObserver(this, kModelDie, [this](engine::Object* object) { peopleDie(object); });
}

// Brings in the first round of undelayed channels without waiting for update. nextRoundMonster
// takes them out of the waiting state, so update does not start them again.
void ChapterObjMgr::initPreRoundMonster() {
    for (RoundChannelData& channel : channels_) {
        if (channel.mState == RoundChannelData::kWaiting && channel.mStartDelay == 0) nextRoundMonster(&channel);
    }
}

void ChapterObjMgr::update(float dt) {
    World* world = World::instance();
    if (world->isGameOver()) return;
    // The countdown stands still once everything is cleared, so a won section can't time out
    // afterwards.
    if (isTimeLimit_ && !world->flags().allCleared) {
        remainTime_ -= dt;
        if (isLimitChapterGameOver()) return;
    }
    roundTime_ += dt;
    // nextRoundMonster works on the element through a pointer, so nothing it calls may add or
    // remove channels while this loop runs.
    for (RoundChannelData& channel : channels_) {
        switch (channel.mState) {
            case RoundChannelData::kWaiting:
                // The first round makes the channel active, or finishes a channel without rounds.
                if (roundTime_ >= static_cast<float>(channel.mStartDelay)) nextRoundMonster(&channel);
                break;
            case RoundChannelData::kActive: {
                // True for an empty list too, so a round that put no unit on the channel is
                // followed by the next one on the next frame instead of stalling the channel.
                const bool allGone =
                    std::all_of(channel.mMonsters.begin(), channel.mMonsters.end(),
                                [](const auto& obj) { return isGone(engine::cast<Model>(obj.get())); });
                if (allGone) {
                    // The old units have to go before the new round is added, so that the list
                    // holds just the units of the round being waited for.
                    channel.clearChannelMonsters();
                    nextRoundMonster(&channel);
                }
                break;
            }
            default:
                break;
        }
    }
}

// Dead with its death played out, or released by the world: both end with the removed mark.
bool ChapterObjMgr::isGone(const Model* unit) { return unit == nullptr || unit->isRemoved(); }

// Advances the channel by one round and creates its monsters. The index moves on before any check,
// so a round that can't be made is passed over rather than tried again. With three rounds, indexes
// 0 to 2 make monsters and index 3 finishes the channel.
void ChapterObjMgr::nextRoundMonster(RoundChannelData* channel) {
    if (channel == nullptr || channel->mState == RoundChannelData::kFinished) return;
    if (channel->mState == RoundChannelData::kWaiting) channel->mState = RoundChannelData::kActive;
    ++channel->mCurRoundIndex;
    const auto index = static_cast<std::size_t>(channel->mCurRoundIndex);
    if (index >= channel->mRoundIds.size()) {
        // Set before the world is asked for a result, so that isNoMoreEnemy already counts this
        // channel as finished.
        channel->mState = RoundChannelData::kFinished;
        engine::logDebug("channel.mCurRoundIndex >= channel.mRoundIds.count!!! mChannelIndex=%d",
                         channel->mChannelIndex);
        World::instance()->checkBattleResult();
        return;
    }
    if (channel->mLocationIds.empty()) {
        engine::log("channel.mLocationIds count is zero id=%d", channel->mChannelIndex);
        return;
    }
    const std::vector<CommonData> monsters = getRoundMonster(channel->mRoundIds[index]);
    if (monsters.empty()) return;
    // A list shorter than the rounds falls back to its first key: with three rounds and the keys
    // "a" and "12", the third round uses "a" again.
    const std::string& key =
        index < channel->mLocationIds.size() ? channel->mLocationIds[index] : channel->mLocationIds[0];
    // Stays 0 for the letter keys, which matches no row of the guide table.
    int numericKey = 0;
    for (const CommonData& monster : monsters) {
        const engine::Point point = bornPointOf(key, monster.mMonsterId, numericKey);
        // The town's boss is not made from the rounds. Skipping it here also leaves the monster
        // counter alone, so it takes up no drop index.
        if (isBossTown() && isTownBoss(monster.mMonsterId)) continue;
        if (Model* unit = addMonster(monster.mMonsterId, point, channel)) handToGuide(unit, numericKey, point);
        // The second of a monster's two counter steps. It also runs when addMonster returned null,
        // so a monster that could not be made usually moves the counter by one only.
        ++monsterCounter_;
    }
    // Counted after the loop, so all monsters of a round share one money drop index. Rounds that
    // returned early above are not counted.
    ++roundCounter_;
}

// Called once per monster, so a round with a random key can spread its monsters over several
// points, while a numeric key puts them all on one.
engine::Point ChapterObjMgr::bornPointOf(const std::string& key, int monsterId, int& numericKey) {
    // Kept as a lambda so that the attack range is looked up for the letter keys only.
    const auto range = [monsterId] { return World::instance()->getMonsterAtkRange(monsterId); };
    if (key == "a") return getDynamicBornPoint(kBetweenTeam, range());
    if (key == "b" || key == "e") return getDynamicBornPoint(kLeftOfTeam, range());
    if (key == "c" || key == "f") return getDynamicBornPoint(kRightOfTeam, range());
    if (key == "d" || key == "g") {
        const bool left = World::instance()->fightRandom(kLeftSideChance, 0);
        return getDynamicBornPoint(left ? kLeftOfTeam : kRightOfTeam, range());
    }
    numericKey = StringUtil::intValue(key.c_str(), 0);
    return getLocation(numericKey);
}

// Tutorial fights take some of their monsters by the place they are born at, and hold them there.
void ChapterObjMgr::handToGuide(Model* unit, int numericKey, engine::Point point) {
    const int guide = tutorialGuide();
    const int slot = guideMonsterSlot(guide, numericKey);
    // Most births match no row, and such a unit stays free to move.
    if (slot == 0) return;
    if (slot == 1 && guide == kGuideOne) {
        engine::logDebug("初始化新手引导怪物1, mCurChaperGuide = %d, modelid = %d", guide, unit->getMonsterID());
    } else if (guide == kGuideOne) {
        engine::logDebug(slot == 2 ? "初始化新手引导怪物2, point(%.f, %.f)" : "初始化新手引导怪物3, point(%.f, %.f)",
                         static_cast<double>(point.x), static_cast<double>(point.y));
    } else {
        engine::logDebug(slot == 1 ? "初始化新手引导怪物1" : "初始化新手引导怪物2");
    }
    World::instance()->rules().tutorialMonster(slot, unit);
    unit->motion().movable = false;
}

int ChapterObjMgr::tutorialGuide() { return World::instance()->rules().tutorialStage(); }

// Outside a tutorial the guide is 0, which no row has, so the answer is 0 for every key.
int ChapterObjMgr::guideMonsterSlot(int guide, int numericKey) {
    for (const GuideMonster& monster : kGuideMonsters)
        if (monster.guide == guide && monster.key == numericKey) return monster.slot;
    return 0;
}

bool ChapterObjMgr::isTownBoss(int monsterId) {
    const std::optional<int> bossId = World::instance()->rules().townBossId();
    return bossId && *bossId == monsterId;
}

// Writes out the counts as single entries in table order: ids 7 and 9 with counts 2 and 1 give 7,
// 7, 9. An unknown round or one whose counts don't match gives an empty list, which
// nextRoundMonster takes as a round without monsters.
std::vector<CommonData> ChapterObjMgr::getRoundMonster(int roundId) const {
    std::vector<CommonData> monsters;
    const RoundData* round = World::instance()->rules().round(roundId);
    if (round == nullptr) return monsters;
    if (!round->countsMatch()) {
        engine::log("getRoundMonster 数量不一致！！ ");
        return monsters;
    }
    for (std::size_t i = 0; i < round->mMonsterIds.size(); ++i) {
        // The sequence list may be shorter than the ids; entries without one carry -1. All copies
        // of an entry share its sequence.
        const int64_t seq = i < round->mMonsterSeqs.size() ? round->mMonsterSeqs[i] : -1;
        for (int n = 0; n < round->mMonsterCounts[i]; ++n) monsters.push_back({round->mMonsterIds[i], seq});
    }
    return monsters;
}

// Adds up the same id over all rounds, so 2 of monster 7 in one round and 3 in another give 5. It
// leaves out the same rounds that getRoundMonster refuses, so those don't inflate the totals.
std::map<int, int> ChapterObjMgr::calculateMosntersInChannel(const RoundChannelData& channel) const {
    std::map<int, int> totals;
    for (int roundId : channel.mRoundIds) {
        const RoundData* round = World::instance()->rules().round(roundId);
        if (round == nullptr) continue;
        if (!round->countsMatch()) {
            engine::log("calculateMosntersInChannel 回合数量和回合id的数量不一致！！！ ");
            continue;
        }
        for (std::size_t i = 0; i < round->mMonsterIds.size(); ++i)
            totals[round->mMonsterIds[i]] += round->mMonsterCounts[i];
    }
    return totals;
}

double ChapterObjMgr::systemUniform() {
    // The division is done in double because a float would round the largest value, 4294967295 /
    // 4294967296, up to 1 and break the open upper end.
    constexpr double kTwoTo32 = 4294967296.0;
    return static_cast<double>(static_cast<uint32_t>(systemRandom_())) / kTwoTo32;
}

// Places a monster relative to the team's outermost members, at the height of member 1, or at
// height 0 when there is no such member. Beside the team it stands its attack range away from the
// nearest edge; if that leaves the allowed band, the distance is measured inwards from the same
// edge instead, and only then clamped.
engine::Point ChapterObjMgr::getDynamicBornPoint(int kind, float range) {
    if (kind != kBetweenTeam && kind != kLeftOfTeam && kind != kRightOfTeam) return {0, 0};
    World* world = World::instance();
    const Camera& camera = Camera::instance();
    const float left = camera.getVisualAreaLeft() + kBornMargin;
    const float right = camera.getVisualAreaRight() - kBornMargin;
    const Model* first = world->getMyModel(1);
    const float y = first != nullptr ? first->getPosition().y : 0;
    const float minX = world->getMinXInsideTeam();
    const float maxX = world->getMaxXInsideTeam();
    float x = 0;
    if (kind == kBetweenTeam) {
        // Cut to a whole number: a team from 400 to 700 with a draw of 0.5 gives 550. The max
        // keeps the span at 0 when the team's right edge lies left of its left edge.
        x = static_cast<float>(static_cast<int>(minX + systemUniform() * (std::max(maxX, minX) - minX)));
    } else if (kind == kLeftOfTeam) {
        x = minX - range;
        // With the visible area starting at 192 the limit is 292: minX 400 and range 200 would
        // give 200, so the monster goes to 600.
        if (x < left) {
            x = minX + range;
            if (x > right) x = right;
        }
    } else {
        x = maxX + range;
        // The mirror case: with the area ending at 2208 the limit is 2108, so maxX 2000 and range
        // 300 would give 2300 and the monster goes to 1700.
        if (x > right) {
            x = maxX - range;
            if (x < left) x = left;
        }
    }
    return {x, y};
}

// Makes one monster and enters it both in the world and in the channel: the world runs it, and the
// channel waits for it before the next round. Null means neither list got it.
Model* ChapterObjMgr::addMonster(int monsterId, engine::Point point, RoundChannelData* channel) {
    if (channel == nullptr) {
        engine::log("addMonster channel == nil...");
        return nullptr;
    }
    World* world = World::instance();
    engine::Ref<Model> unit = world->createModel(monsterId, point, MODEL_TYPE_MONSTER, 0);
    if (!unit) return nullptr;
    unit->setFaction(MODEL_CAMP_MONSTER);
    // The tag by which peopleDie finds the channel again when the unit dies.
    unit->identity().channelIndex = channel->mChannelIndex;
    const MonsterData* data = MonsterDataMgr::instance().getMonster(monsterId);
    if (data == nullptr) {
        engine::log("addMonster fatal error: monster id=%d", monsterId);
        // The unit has not been handed to the world or the channel yet, so it is simply dropped
        // with its reference.
        return nullptr;
    }
    const int exp = DropDataMgr::instance().getSectionDropExp(0);
    // Integer division, so an odd reward loses its half: 15 becomes 7.
    unit->vitals().expReward = data->mMonsterType == kHalfExpMonsterType ? exp / 2 : exp;
    const engine::Size map = world->getMapSize();
    const engine::Point& at = unit->getPosition();
    // Units born outside the map get no appearance effect. The position is read back from the
    // unit, not taken from the point passed in.
    if (at.x >= 0 && at.x <= map.width && at.y >= 0 && at.y <= map.height && unit->shouldInitAppearSprite()) {
        unit->initAppearSprite();
        unit->playAppearSpr();
    }
    unit->makeFlyMonsterSmart();
    unit->vitals().moneyDropIndex = roundCounter_;
    // Both indexes are taken before the counters move, so the first monster of a fight gets 0 for
    // each.
    unit->vitals().itemDropIndex = monsterCounter_;
    world->addModel(unit);
    channel->addChannelMonsters(unit);
    ++monsterCounter_;
    return unit;
}

// Makes a follower from a monster model, then turns it to the player's side. The unit is only kept
// in followers_ here; it joins the fight when addNPC runs.
Model* ChapterObjMgr::addMonsterNpc(int npcId, int npcType, engine::Point point) {
    if (npcId < 1) return nullptr;
    const int subType = followerSubType(npcType);
    if (subType < 0) return nullptr;
    engine::Ref<Model> unit = World::instance()->createModel(npcId, point, MODEL_TYPE_MONSTER, subType);
    if (!unit) return nullptr;
    // Replaces the id it was created with by one built from its type, so type 6 is found as 106.
    unit->initWithID(npcType + kFollowerIdBase, unit->getObjType());
    unit->setFaction(MODEL_CAMP_PLAYER);
    unit->setDir(OBJ_DIR_RIGHT);
    unit->motion().movable = true;
    unit->identity().follower = true;
    followers_.push_back(unit);
    return unit;
}

// Rebuilds the followers from the prepared list. The first one stands at place 3, which is key 4
// of the born-point table, right after the three team places.
void ChapterObjMgr::initNPC() {
    followers_.clear();
    for (std::size_t i = 0; i < preparedFollowers_.size(); ++i) {
        const PbFollowInfo& follower = preparedFollowers_[i];
        const int slot = static_cast<int>(i);
        engine::logDebug("跟随npc %d id=%d, npcType=%d", slot + 1, follower.id(), follower.npctype());
        if (follower.id() >= 0)
            addMonsterNpc(follower.id(), follower.npctype(), getPlayerLocation(slot + kFollowerSlotBase));
    }
    // Used up here, so another call without a new prepareNpc leaves the fight with no followers.
    preparedFollowers_.clear();
}

void ChapterObjMgr::addNPC() {
    for (std::size_t i = 0; i < followers_.size(); ++i) {
        // The place follows from the position in followers_, not in the prepared list: if an entry
        // made no unit, the ones after it move up. It is looked up again here, so it uses the born
        // points as they are now.
        followers_[i]->setPosition(getPlayerLocation(static_cast<int>(i) + kFollowerSlotBase));
        World::instance()->addModel(followers_[i]);
    }
}

// A key without an entry gives (0, 0), which a caller can't tell from a point stored there.
engine::Point ChapterObjMgr::getLocation(int key) const {
    const auto found = locations_.find(key);
    return found == locations_.end() ? engine::Point{0, 0} : found->second;
}

void ChapterObjMgr::printAllMonsterBornPoint() const {
    engine::logDebug("printAllMonsterBornPoint start !!");
    for (const auto& [key, point] : locations_)
        engine::logDebug("%d point(%f, %f)", key, static_cast<double>(point.x), static_cast<double>(point.y));
    engine::logDebug("printAllMonsterBornPoint end !!");
}

void ChapterObjMgr::peopleDie(engine::Object* object) {
    const Model* unit = engine::cast<Model>(object);
    if (unit == nullptr) return;
    for (RoundChannelData& channel : channels_) {
        // Units whose tag fits no channel are ignored; only the first channel with a matching
        // index gets the death.
        if (channel.mChannelIndex != unit->identity().channelIndex) continue;
        signDeathNum(channel, unit->getMonsterID(), 1);
        return;
    }
}

void ChapterObjMgr::signDeathNum(RoundChannelData& channel, int monsterId, int n) {
    for (MonsterNumStatus& status : channel.mMonsterNumStatus)
        if (status.mMonsterId == monsterId) status.mDead += n;
}

// Also true when there are no channels at all, as before the first initSubChapter or after clean.
bool ChapterObjMgr::isNoMoreEnemy() const {
    return std::all_of(channels_.begin(), channels_.end(),
                       [](const RoundChannelData& c) { return c.mState == RoundChannelData::kFinished; });
}

// Ends the fight only once the time is below 0; exactly 0 still plays on. With 0.01 seconds left,
// a 1/30 second frame goes to about -0.023 and ends it. The result true makes update skip that
// frame's spawning.
bool ChapterObjMgr::isLimitChapterGameOver() {
    if (remainTime_ >= 0) return false;
    if (curSubChapterType_ == kSurviveType) {
        World::instance()->winGame();
    } else {
        World::instance()->loseGame(GAME_FAIL_TIME_OUT);
        engine::logDebug("关卡  超时 ！！！！");
    }
    return true;
}

// Appends, so several calls add up until initNPC uses the list.
void ChapterObjMgr::prepareNpc(const FightInfo* fightInfo) {
    if (fightInfo == nullptr) return;
    preparedFollowers_.insert(preparedFollowers_.end(), fightInfo->follow().begin(), fightInfo->follow().end());
}

// Takes the jobs only from a reply that has all three; a shorter one leaves the reserves as they
// were. The used marks are not touched, unlike in setReserve, which clears its slot's mark.
void ChapterObjMgr::parseReserve(const CharacterStatus* status) {
    if (status == nullptr || status->reserve_size() < kTeamSlots) return;
    for (int i = 0; i < kTeamSlots; ++i) reserves_[static_cast<std::size_t>(i)].job = status->reserve(i);
    engine::logDebug("parseReserve 候补1 %d 候补2 %d 候补3 %d", reserves_[0].job, reserves_[1].job, reserves_[2].job);
}

// Slots count from 1 while the array counts from 0. A slot out of range reads as having no
// reserve, and the setters ignore it.
int ChapterObjMgr::getReserveJob(int slot) const {
    return slot >= 1 && slot <= kTeamSlots ? reserves_[static_cast<std::size_t>(slot - 1)].job : -1;
}

bool ChapterObjMgr::isReserveUsed(int slot) const {
    return slot >= 1 && slot <= kTeamSlots && reserves_[static_cast<std::size_t>(slot - 1)].used;
}

void ChapterObjMgr::setReserveUsed(int slot, bool used) {
    if (slot >= 1 && slot <= kTeamSlots) reserves_[static_cast<std::size_t>(slot - 1)].used = used;
}

void ChapterObjMgr::setReserve(int slot, int job) {
    if (slot < 1 || slot > kTeamSlots) return;
    reserves_[static_cast<std::size_t>(slot - 1)] = {job, false};
}

// Puts every slot back to job -1 and not used.
void ChapterObjMgr::cleanExchangeData() { reserves_.fill({}); }

// Clears only the type and the clocks; channels, born points and both drop counters stay.
void ChapterObjMgr::reset() {
    curSubChapterType_ = 0;
    roundTime_ = 0;
    remainTime_ = 0;
    isTimeLimit_ = false;
}

void ChapterObjMgr::cleanAfterSectionComplete() {
    monsterCounter_ = 0;
    roundCounter_ = 0;
}

// Also lets go of the references to the channels' units and the followers.
void ChapterObjMgr::clearAllRoundData() {
    reset();
    channels_.clear();
    locations_.clear();
    followers_.clear();
}

// The drop counters are left alone: they run over the whole fight and only the result scene zeroes them.
void ChapterObjMgr::clean() {
    // The prepared followers and the reserves are kept, so they carry over into the next
    // sub-chapter. The death observer stays registered too, but finds no channel to count for
    // until initSubChapter fills the list again.
    cleanLoactionData();
    clearAllRoundData();
    assistanceCleared1_ = false;
    assistanceCleared2_ = false;
}
