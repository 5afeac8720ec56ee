/*
 * Answers questions about the units on the battlefield and applies group-wide changes to them. The
 * queries look at two collections in units_: the team slots in members, where a slot may be empty,
 * and the map of units keyed by object id. The aura checks build on each other, from one priest
 * and one unit up to the heal in addPlayerAruaHP, and depend on the aura and pause flags. random
 * seeds itself on first use and serves the target choice here. killAllCalledMonster and the two
 * side effects walk a copy of the unit map taken from getAllModel.
 */
#include <cmath>
#include <cstdlib>

#include "app/text/Language.h"
#include "app/util/TimeUtil.h"
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/map/Map.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/unit/ExtraStatus.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/table/Truncate.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"

namespace {

constexpr int kPriestJob = 9;
constexpr float kPriestAuraCentreUp = 84;
constexpr float kTargetBehindReach = 15;
constexpr int kInvulnerableKind = 1;
constexpr int kModelTypeSpecial = 3;
constexpr int kItemBlock = 30;

bool alive(const Model* unit) { return unit && !unit->isDie(); }

// The first id of each job's block of thirty in the 1000s; the 2000s and 4000s blocks start 1000 and 3000 higher.
int firstItemOfJob(int job) {
    // Job numbers do not follow the order of the blocks: job 9 sits between 3 and 4, and job 8
    // comes last. The 0 for other jobs tells canEquip that there is no block.
    switch (job) {
        case 1:
            return 1031;
        case 2:
            return 1061;
        case 3:
            return 1091;
        case 9:
            return 1121;
        case 4:
            return 1151;
        case 5:
            return 1181;
        case 6:
            return 1211;
        case 7:
            return 1241;
        case 10:
            return 1271;
        case 11:
            return 1301;
        case 8:
            return 1331;
        default:
            return 0;
    }
}

bool inBlock(int id, int first, int length) { return id >= first && id < first + length; }

}  // namespace

// Slots count from 1, so slot 3 is index 2. Other numbers give null, as does an empty slot.
Model* World::getMyModel(int slot) const {
    if (slot < 1 || slot > 3) return nullptr;
    return units_.members[static_cast<std::size_t>(slot - 1)];
}

Model* World::getExchangeModel(int slot) const {
    if (slot < 1 || slot > 3) return nullptr;
    return units_.reserves[static_cast<std::size_t>(slot - 1)];
}

bool World::isBattlePlayer(const Model* unit) const {
    if (!unit) return false;
    for (const auto& member : units_.members)
        if (member.get() == unit) return true;
    return false;
}

// Takes the first filled slot, whether or not that member is alive.
Model* World::getHeader() const {
    for (const auto& member : units_.members)
        if (member) return member;
    return nullptr;
}

Model* World::getModel(int id) const {
    auto it = units_.units.find(id);
    return it == units_.units.end() ? nullptr : it->second.get();
}

std::map<int, engine::Ref<Model>> World::getAllModel() const { return units_.units; }

Model* World::getModelByNpcID(int npcId) const {
    for (const auto& [id, unit] : units_.units)
        if (unit->identity().storyNpcId == npcId) return unit;
    return nullptr;
}

// Dead units still match while they stay in the map, and the lowest object id wins if several
// share the monster id.
Model* World::getMonster(int monsterId) const {
    if (monsterId <= 0) return nullptr;
    for (const auto& [id, unit] : units_.units)
        if (unit->getType() == MODEL_TYPE_MONSTER && unit->getMonsterID() == monsterId) return unit;
    return nullptr;
}

// Unlike countAliveMonster, this includes dead units and does not check the unit type.
int World::getMonsterCount(int monsterId) const {
    int count = 0;
    for (const auto& [id, unit] : units_.units)
        if (unit->getMonsterID() == monsterId) ++count;
    return count;
}

int World::countAliveMonster() const {
    int count = 0;
    for (const auto& [id, unit] : units_.units)
        if (unit->getType() == MODEL_TYPE_MONSTER && !unit->isDie()) ++count;
    return count;
}

bool World::isSpecialMonster(int monsterId) const {
    const MonsterData* row = MonsterDataMgr::instance().getMonster(monsterId);
    return row && row->mModelType == kModelTypeSpecial;
}

// With nobody alive the result is 99999 and getMaxXInsideTeam gives -99999, so a minimum above the
// maximum means there is no living member.
float World::getMinXInsideTeam() const {
    float x = 99999;
    for (const auto& member : units_.members)
        if (alive(member)) x = std::min(x, member->getPosition().x);
    return x;
}

float World::getMaxXInsideTeam() const {
    float x = -99999;
    for (const auto& member : units_.members)
        if (alive(member)) x = std::max(x, member->getPosition().x);
    return x;
}

// A single empty slot gives null at once. With three members, two dead and one alive, the living
// one is returned; with none, one or all three dead the result is null.
Model* World::onlyAlivePlayer() const {
    int dead = 0;
    Model* living = nullptr;
    for (const auto& member : units_.members) {
        if (!member) return nullptr;
        if (member->isDie())
            ++dead;
        else
            living = member;
    }
    return dead == 2 ? living : nullptr;
}

// Empty slots count as fallen. Besides answering, it raises flags_.allPlayersDead, which
// checkAllPlayerDie reads.
bool World::isAllPlayerDie() {
    for (const auto& member : units_.members)
        if (alive(member)) return false;
    flags_.allPlayersDead = true;
    return true;
}

// Goes from the monster row to its weapon and on to the weapon's first attack; a gap anywhere
// gives range 0.
float World::getMonsterAtkRange(int monsterId) const {
    const MonsterData* row = MonsterDataMgr::instance().getMonster(monsterId);
    if (!row) return 0;
    const MonsterItemSection* weapon = MonsterItemDataMgr::instance().getMonsterItemBy(row->mWeapon, monsterId);
    if (!weapon) return 0;
    const AttProp* attack = AttDataMgr::instance().getAttProp(weapon->getAttAniID1());
    return attack ? static_cast<float>(attack->mAttackRange) : 0;
}

// Appends count picks to out and keeps what it already holds. The picks are independent, so one
// enemy may appear several times and count may exceed the number of candidates. False means
// nothing was added.
bool World::getRandomMonsterByCount(int count, Model* unit, std::vector<int>& out) const {
    if (count < 1 || !unit) return false;
    std::vector<int> candidates;
    const float x = unit->getPosition().x;
    for (const auto& [id, other] : units_.units) {
        if (!unit->isEnemy(other) || other->isDie()) continue;
        // An NPC of this kind is left out even when it is an enemy, so no pick is spent on it.
        if (other->getType() == MODEL_TYPE_NPC && other->identity().neverDiesKind == kInvulnerableKind) continue;
        const float ox = other->getPosition().x;
        // The reach also covers enemies slightly behind: at x = 100, facing left accepts ox up to
        // 115, and any other direction accepts ox from 85.
        const bool ahead = unit->getDir() == OBJ_DIR_LEFT ? ox <= x + kTargetBehindReach : ox >= x - kTargetBehindReach;
        if (ahead) candidates.push_back(id);
    }
    if (candidates.empty()) return false;
    // random is not const because its first call may seed the generator, hence the cast. Its end
    // is exclusive, so passing the size yields valid indexes only.
    World* self = const_cast<World*>(this);
    for (int i = 0; i < count; ++i)
        out.push_back(candidates[static_cast<std::size_t>(self->random(0, static_cast<int>(candidates.size())))]);
    return true;
}

engine::Size World::getMapSize() const { return units_.map ? units_.map->getMapSize() : engine::Size(); }

std::string World::getFailDescByType(int type) const {
    static constexpr const char* kKeys[] = {"GAME_INOF_5", "GAME_INOF_6", "GAME_INOF_7", "GAME_INOF_8"};
    // Types 1 to 4 map to GAME_INOF_5 to GAME_INOF_8; the check keeps the index inside kKeys.
    if (type < 1 || type > 4) return {};
    return Language::instance()->getText(kKeys[type - 1], kKeys[type - 1]);
}

bool World::canEquip(int itemId, int job) const {
    // firstItemOfJob has no block for job 0, so its ranges depend on gender. Gender 0 gets 1001 to
    // 1030, 2001 to 2030 and 4001 to 4030; otherwise it is 4001 to 4030, 2361 to 2366 and 1361 to
    // 1366.
    if (job == 0) {
        if (UserData::instance()->getGender() == 0)
            return inBlock(itemId, 1001, kItemBlock) || inBlock(itemId, 2001, kItemBlock) ||
                   inBlock(itemId, 4001, kItemBlock);
        return inBlock(itemId, 4001, kItemBlock) || inBlock(itemId, 2361, 6) || inBlock(itemId, 1361, 6);
    }
    const int first = firstItemOfJob(job);
    if (first == 0) return false;
    // Job 1, for example, starts at 1031 and so gets 1031 to 1060, 2031 to 2060 and 4031 to 4060.
    return inBlock(itemId, first, kItemBlock) || inBlock(itemId, first + 1000, kItemBlock) ||
           inBlock(itemId, first + 3000, kItemBlock);
}

bool World::isUnlockWithType(int system, int site, int job) const {
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(system, site);
    if (!row) {
        engine::log("mission is nil...... type=%d site=%d", system, site);
        return false;
    }
    // The row decides which test applies, and job matters only for the level test and the default
    // one.
    switch (row->unlockType) {
        case UnlockReqData::KIND_CHARACTER_LEVEL: {
            const PlayerInfo* character = PlayerInfoMgr::instance()->getPlayerInfo(job);
            // A character without a record counts as locked.
            return character && character->level >= row->unlockValue;
        }
        case UnlockReqData::KIND_MISSION:
            // Mission id 0 reads as not completed, so such a row stays locked.
            if (row->missionId != 0 && MissionMgr::instance()->isCompletedMission(row->missionId)) return true;
            engine::logDebug("任务未完成 %d", row->missionId);
            return false;
        default:
            return UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(system), site, job);
    }
}

// Draws from a up to but not including b: random(0, 3) gives 0, 1 or 2. The sequence is that of
// lrand48, which the whole process shares, and it is seeded from the clock unless seedRandom ran
// first.
int World::random(int a, int b) {
    if (!randomSeeded_) seedRandom(static_cast<long>(TimeUtil::currentTimeMillis()));
    // An empty or reversed range has only its start.
    if (b <= a) return a;
    // The subtraction is done in long, so where long is wider than int a range such as -2000000000
    // to 2000000000 does not overflow.
    const long span = static_cast<long>(b) - a;
    return a + static_cast<int>(lrand48() % span);
}

void World::seedRandom(long seed) {
    srand48(seed);
    randomSeeded_ = true;
}

bool World::hasAlivePriest() const {
    for (const auto& member : units_.members)
        if (alive(member) && member->getJob() == kPriestJob) return true;
    return false;
}

bool World::isInPriestAruaRange(Model* priest, Model* unit) const {
    if (!flags_.auraOn || flags_.paused || !alive(priest) || !alive(unit)) return false;
    if (priest->getJob() != kPriestJob) return false;
    // A living priest is covered by its own aura without a distance test.
    if (priest == unit) return true;
    // The range is a full width, so half of it is the radius. With a range of 400 the radius is
    // 200, and a unit 120 across and 160 down from the centre lies at exactly 200, which is
    // outside because the comparison is strict.
    const float r = priest->getPriestAruaRangeX() * 0.5f;
    const engine::Point centre = priest->getPosition() - engine::Point(0, kPriestAuraCentreUp);
    float half = 0;
    // Without a sprite, half stays 0 and the unit's own position is measured.
    if (Sprite* sprite = unit->getSprite()) half = sprite->getBoundingBox().size.height / 2;
    const engine::Point target = unit->getPosition() - engine::Point(0, half);
    const float dx = centre.x - target.x;
    const float dy = centre.y - target.y;
    return dx * dx + dy * dy < r * r;
}

// Returns 0 outside every aura, 1 inside one, and 2 as soon as a covering priest has the HP aura.
// A 1 does not end the loop, because a later member may still give 2.
int World::isInPriestAruaRange(Model* unit) const {
    int result = 0;
    for (const auto& member : units_.members) {
        if (!isInPriestAruaRange(member, unit)) continue;
        if (member->hasHPAura()) return 2;
        result = 1;
    }
    return result;
}

void World::addPlayerAruaHP(Model* unit, long long hp) {
    if (!unit || !unit->isMyPlayer() || unit->isHPFull() || unit->isDie()) return;
    // Any result other than 0 is enough to heal, 1 as well as 2.
    if (isInPriestAruaRange(unit) == 0) return;
    unit->changeHP(hp);
    NumObjMgr::instance().addAuraHPEffObj(static_cast<int>(hp), unit);
}

int World::getTotalAuraHPPercent(Model* unit) const {
    (void)isInPriestAruaRange(unit);
    return 0;
}

void World::pauseGame(PAUSE_STATE state) {
    engine::logDebug("pauseGame %d", state);
    // This flag also switches off the aura tests, so addPlayerAruaHP heals nobody until
    // resumeGame.
    flags_.paused = true;
    flags_.pauseState = state;
}

void World::resumeGame() {
    flags_.paused = false;
    flags_.pauseState = PAUSE_STATE_NONE;
}

void World::pauseAllModel(bool pause) {
    for (const auto& [id, unit] : units_.units) unit->pauseAni(pause);
}

void World::pauseAllEnemy(bool pause, Model* unit) {
    if (!unit) return;
    for (const auto& [id, other] : units_.units)
        if (unit->isEnemy(other)) other->pauseAni(pause);
}

void World::setAllModelNotAttack() {
    for (const auto& [id, unit] : units_.units) {
        unit->attack().noAttack = true;
        unit->motion().movable = false;
    }
}

// The earlier state is not remembered: a unit whose movement was already off before
// setAllModelNotAttack can move after this.
void World::resetAllModelNotAttack() {
    for (const auto& [id, unit] : units_.units) {
        unit->attack().noAttack = false;
        unit->motion().movable = true;
    }
}

void World::onOffMoveState(Model* unit) {
    if (unit) unit->motion().movable = !unit->motion().movable;
}

void World::setLastTouchedModel(Model* unit, bool withTimer, float time) {
    if (!unit || !unit->isMyPlayer()) return;
    timers_.lastTouchedId = unit->getObjId();
    // Without withTimer, a highlight time that is already set stays as it is.
    if (withTimer) timers_.touchHighlightTimer = time;
}

// The copied map holds references that keep the units alive, so a removal during checkDie would
// not upset the loop. HP goes to 0 first, so that checkDie meets a unit with none left.
void World::killAllCalledMonster(int callerId) {
    for (const auto& [id, unit] : getAllModel()) {
        if (unit->identity().summonerId != callerId) continue;
        unit->setHP(0);
        unit->checkDie();
    }
}

// Leaves each living unit of the monster camp at 1 HP instead of killing it; killOur does the same
// to the team.
void World::killThem() {
    for (const auto& [id, unit] : units_.units)
        if (unit->getCamp() == MODEL_CAMP_MONSTER && !unit->isDie()) unit->setHP(1);
}

void World::killOur() {
    for (const auto& member : units_.members)
        if (alive(member)) member->setHP(1);
}

// Only the sprites of the unit's attack objects are stopped; this method does not take the objects
// off the manager's list.
void World::removeAttObjByModel(Model* unit) {
    if (!unit) return;
    for (const auto& obj : AttObjMgr::instance().getAttObjList()) {
        Model* owner = obj->getOwner();
        if (owner && owner->getObjId() == unit->getObjId() && obj->getSprite())
            obj->getSprite()->setState(Sprite::State::kStopped);
    }
}

void World::removeModel(Model* unit) {
    if (!unit) return;
    auto it = units_.units.find(unit->getObjId());
    // The id alone is not enough: if the map holds a different unit under it, that one must stay.
    if (it == units_.units.end() || it->second.get() != unit) return;
    // Erasing the entry may drop the last other reference, so this one keeps the unit alive
    // through requestRelease.
    engine::Ref<Model> held = it->second;
    units_.units.erase(it);
    held->requestRelease();
}

void World::removeAllModel() {
    // The map is emptied before the first release request, so code run by requestRelease finds no
    // units there and cannot disturb this loop. The clear is needed because a moved-from map has
    // unspecified content.
    auto units = std::move(units_.units);
    units_.units.clear();
    for (auto& [id, unit] : units) unit->requestRelease();
}

namespace {

// The side effects' arrays: the camp, the rate in per cent, the stay and the value.
struct SideEffect {
    int camp = 0;
    float rate = 0;
    float stay = 0;
    float value = 0;
};

// With fewer than four values effect is left untouched, and values past the fourth are ignored.
// {1, 30, 5, 20} reads as camp 1, rate 30, stay 5 and value 20.
bool readSideEffect(const std::vector<float>& values, SideEffect& effect) {
    if (values.size() < 4) return false;
    effect = {static_cast<int>(values[0]), values[1], values[2], values[3]};
    return true;
}

}  // namespace

void World::slowDownPeople(const std::vector<float>& values) {
    SideEffect effect;
    if (!readSideEffect(values, effect)) return;
    // The camp is compared first, so units of other camps take no roll.
    for (const auto& [id, unit] : getAllModel())
        if (unit->getCamp() == effect.camp && UnitRandom::teamEffectRoll(effect.rate))
            unit->addExtStatus(EXTRA_STATUS_CRIPPLE, effect.value, effect.stay);
}

void World::attackUpPeople(const std::vector<float>& values) {
    static constexpr int kAttackUpSprite = 1613;
    SideEffect effect;
    if (!readSideEffect(values, effect) || effect.rate < 0) return;
    for (const auto& [id, unit] : getAllModel()) {
        if (unit->getCamp() != effect.camp || !UnitRandom::teamEffectRoll(effect.rate)) continue;
        // A unit without an ability manager has already taken its roll and simply gets no bonus.
        // Stay and value lose their fractions, so 7.9 becomes 7.
        if (AbilityMgr* abilities = unit->getAbilityMgr())
            abilities->addTempAbilityWithType(TEMP_ABILITY_ATTACK_PERCENT, truncateToward0<int>(effect.stay),
                                              truncateToward0<int>(effect.value), true, unit.get(), kAttackUpSprite);
    }
}
