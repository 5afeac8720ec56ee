/*
 * Builds units for the world from a monster row or from a player's job, and hands each back
 * without registering it in the world's unit map. Rows of ordinary monsters run through
 * createModel, which checks their weapon and attack data, allocates the class, gives it a sprite
 * and then its properties and first state. Rows of the player-like model type branch off to
 * createPVEPlayer, which turns the row into a character record and applies that to a player unit.
 * createBattlePlayerByJob takes its record from PlayerInfoMgr instead. The first two paths share
 * the counter units_.nextUnitId; a null result means that no unit was made.
 */
#include <climits>

#include "battle/monster/SawMonster.h"
#include "battle/unit/Lulu.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"

namespace {

constexpr int kPlayerLikeModelType = 5;
// A player-like row carries its job in the monster type, raised by this offset: type 13 is job 3.
constexpr int kBetrayJobOffset = 10;
constexpr int kLuluJob = 6;
constexpr int kCannotTurnBit = 8;
constexpr int kFlyerAppearType = 6;
constexpr float kFlyerTop = 100;
constexpr float kFlyerShareOfMap = 0.6f;
constexpr float kJumpSpeed = 400;
constexpr int kFirstPlayerModel = 60000, kLastPlayerModel = 70000;
// The dragon boss always stands here.
constexpr float kDragonX = 850;

// A row without attacks gives 0, as an empty container has no first element to read.
int firstAttack(const MonsterData& row) {
    if (row.mAttack.empty()) return 0;
    return static_cast<int>(row.mAttack.begin()->second);
}

// The character record a player-like fighter fights with, filled from its monster row.
engine::Ref<PlayerInfo> recordFromRow(const MonsterData& row, int job, int level, bool assistant) {
    auto info = engine::make<PlayerInfo>();
    info->job = job;
    info->defaultStats = true;
    info->level = level;
    info->hp = row.mHp;
    info->exp = 0;
    // With exp at 0 and the largest int as the requirement, the record stays short of a next
    // level.
    info->nextLevelReqExp = INT_MAX;
    info->moveSpeed = static_cast<float>(row.mVelocityX);
    info->gravity = row.mGravity;
    info->weapon = {row.mWeapon, 1};
    info->armor = {row.mArmor, 1};
    info->helmet = {row.mHelmet, 1};
    info->ring = {row.mRing, 1};
    info->shoe = {row.mShoe, 1};
    info->necklace = {row.mNecklace, 1};
    info->unlocked = true;
    info->teamStatus = 0;
    info->teamIndex = -1;
    info->attack = firstAttack(row);
    info->defense = row.mDefenseBasic;
    // An assistant takes both attack skills straight from the row's attack power. Any other
    // fighter takes them from the row's skill, and when that skill is not found both fields keep
    // what a new record holds.
    if (assistant) {
        info->attackSkill = info->attackSkill2 = row.mAttackPower;
    } else if (const SkillData* skill = SkillDataMgr::instance().getSkillData(row.mSkill)) {
        info->attackSkill = skill->mAttack1;
        info->attackSkill2 = skill->mAttack2;
    }
    info->defenseSkill = row.mDefensePower;
    info->csAttack = row.mAttackCs;
    info->csDefense = row.mDefenseCs;
    info->csCoe = row.mCsCoeff;
    info->csValue = row.mCsValue;
    info->mpResume = info->mpAttack = info->mpDefense = info->mpAddOnStart = 0;
    info->blockCoe = row.mBlockCoeff;
    info->blockValue = row.mBlockValue;
    return info;
}

}  // namespace

// The player's side set here for job 6 is not final: createPVEPlayer moves its unit to the
// monsters' side afterwards.
engine::Ref<Model> World::allocPlayer(int job) {
    if (job != kLuluJob) return Model::create();
    engine::Ref<Model> unit = Lulu::create();
    unit->setFaction(MODEL_CAMP_PLAYER);
    return unit;
}

engine::Ref<Model> World::createModel(int modelId, engine::Point point, int unitType, int subType) {
    return createModel(modelId, point, unitType, subType, MonsterDataMgr::instance().getMonster(modelId));
}

engine::Ref<Model> World::createModel(int modelId, engine::Point point, int unitType, int subType,
                                      const MonsterData* row) {
    if (!row) return nullptr;
    // The given unit type and sub-type play no part for a player-like row. With monster type 16
    // the fighter is built for job 6, while betrayId keeps the full 16.
    if (row->mModelType == kPlayerLikeModelType) {
        engine::Ref<Model> fighter = createPVEPlayer(modelId, row->mMonsterType - kBetrayJobOffset, point, row, false);
        if (fighter) fighter->identity().betrayId = row->mMonsterType;
        return fighter;
    }
    // This check and the two after it come before an id is taken, so a row they reject leaves the
    // counter as it was.
    if (!ItemDataMgr::instance().getItemData(row->mWeapon)) {
        engine::log("create monster id=%d, itemdata is nil, item id =%d", modelId, row->mWeapon);
        return nullptr;
    }
    const MonsterItemSection* weapon = MonsterItemDataMgr::instance().getMonsterItemBy(row->mWeapon, modelId);
    const AttProp* attack = weapon ? AttDataMgr::instance().getAttProp(weapon->getAttAniID1()) : nullptr;
    if (!attack) {
        engine::log("create monster id=%d, attProp is nil, att id =%d", modelId, weapon ? weapon->getAttAniID1() : 0);
        return nullptr;
    }
    // An attack without an animation is accepted only for a row with an organ type.
    if (attack->mAttAniID == 0 && row->mOrganType == 0) {
        engine::log("create monster error: mAttAniID == 0, modelid =%d, attid=%d", modelId, attack->mId);
        return nullptr;
    }
    // Model ids 60000 to 69999 fix the unit id: model 60003 becomes unit 3. Other models take the
    // counter's value. The counter moves on in both cases.
    const int id =
        modelId >= kFirstPlayerModel && modelId < kLastPlayerModel ? modelId - kFirstPlayerModel : units_.nextUnitId;
    ++units_.nextUnitId;
    engine::Ref<Model> unit = allocModelWithModelID(modelId, subType, row);
    if (!unit) return nullptr;
    unit->initWithID(id, OBJ_TYPE_NONE);
    unit->setType(unitType);
    unit->setMonsterID(modelId);
    // A saw gets its speed and range of movement from its attack, not from the monster row.
    if (auto* saw = dynamic_cast<SawMonster*>(unit.get())) {
        saw->setMoveVelocity(attack->mVelocityX);
        saw->setMoveDir(OBJ_DIR_RIGHT);
        saw->setMoveRange(static_cast<float>(attack->mAttackRange));
    }
    unit->setPosition(point);
    if (unit->isBossDragon()) unit->setPosition(kDragonX, unit->getPosition().y);
    unit->initWeaponGroup(row->mWeapon);
    if (!initModelSprite(unit, modelId, row)) return nullptr;
    unit->setObjName(row->mName);
    unit->setLevel(row->mLevel);
    unit->setAttackProp(*attack);
    unit->initializeSkillAbility(row->mSkill);
    unit->newSkillExtraAtt(row->mSkill);
    Model::Motion& motion = unit->motion();
    unit->setMoveType(row->mMoveType);
    unit->identity().betrayId = row->mMonsterType;
    motion.sightRange = static_cast<float>(row->mSearchRange);
    motion.speed = {static_cast<float>(row->mVelocityX), kJumpSpeed};
    // An organ row overrides the unit type passed in, so this must follow the setType above.
    // Turning depends on one bit of the collision type: 12 contains 8 and forbids it, 5 does not.
    if (row->mOrganType != 0) {
        unit->identity().neverDiesKind = row->mOrganType;
        unit->setType(MODEL_TYPE_NPC);
        unit->identity().npcFlags = row->mCollType;
        motion.canTurn = (row->mCollType & kCannotTurnBit) == 0;
    }
    unit->initMonsterPropertyWithData(row);
    unit->setHP(row->mHp);
    // Decides movability from the move type, replacing the true that initModelSprite leaves on a
    // unit with a default sprite.
    motion.movable = motion.moveType != MODEL_MOVE_NONE;
    unit->resetMP();
    // A flyer keeps only the x of the given point. Its height is drawn from 100 up to, but not
    // including, 0.6 of the map height: 100 to 599 on a map 1000 high. On a map too low for that
    // range, random answers 100.
    if (unit->canFly())
        unit->setPosition(point.x,
                          static_cast<float>(random(static_cast<int>(kFlyerTop),
                                                    static_cast<int>(getMapSize().height * kFlyerShareOfMap))));
    unit->setDir(OBJ_DIR_LEFT);
    // A unit that cannot fly starts by falling, whatever its monster type; type 6 matters for
    // flyers only.
    const int first = !unit->canFly()                         ? MODEL_STATE_FALL
                      : row->mMonsterType == kFlyerAppearType ? MODEL_STATE_MISS
                                                              : MODEL_STATE_MOVE;
    unit->changeState(first);
    unit->changeAni(first);
    unit->initAttackProp();
    unit->identity().hpBarStyle = row->mHpBarStyle;
    unit->identity().monsterCategory = row->mCategory;
    if (Sprite* sprite = unit->getSprite()) sprite->setName(row->mName);
    return unit;
}

// Without an animation id in the row, the sprite is the default one of a player job, read from the
// model id: 60003 gives job 3, with the gender the user has for it. False makes createModel drop
// the unit.
bool World::initModelSprite(Model* unit, int modelId, const MonsterData* row) {
    if (!unit || !row) return false;
    if (row->mAniId >= 1) {
        unit->setModelAniID(row->mAniId);
        if (!unit->getSprite()) return false;
        unit->setMonsterEquipWithWeaponID(row->mWeapon);
        return true;
    }
    const int job = modelId - kFirstPlayerModel;
    auto sprite = ModelSprite::create();
    sprite->initDefaultSpr(job, UserData::instance()->getPlayerGender(job));
    unit->setSprite(sprite);
    unit->motion().movable = true;
    return true;
}

engine::Ref<Model> World::createPVEPlayer(int modelId, int job, engine::Point point, const MonsterData* row,
                                          bool assistant) {
    // The id is taken before the job is checked, so a refused job still uses one up.
    const int id = units_.nextUnitId++;
    if (!UserData::instance()->isLegal(job)) return nullptr;
    engine::Ref<Model> unit = allocPlayer(job);
    if (assistant)
        unit->initNewPlayer(id, static_cast<PLAYER_JOB>(job), 0);
    else
        unit->initNewPlayer(id, static_cast<PLAYER_JOB>(job));
    unit->identity().pveMark = true;
    unit->setMonsterID(modelId);
    if (!row) {
        engine::log("======= data is null =%s", "createPVEPlayer");
        return nullptr;
    }
    // The level comes from the unit, not the row, so the record can be filled only after
    // initNewPlayer.
    engine::Ref<PlayerInfo> record = recordFromRow(*row, job, unit->getLevel(), assistant);
    unit->updateBetrayPlayer(record, false);
    unit->setPosition(point);
    // Must come after allocPlayer, which puts job 6 on the player's side.
    unit->setFaction(MODEL_CAMP_MONSTER);
    unit->changeState(MODEL_STATE_MOVE);
    // Sets the position again with the model's height from the ground added to y.
    unit->setPosition(point.x, point.y + unit->getModelHeightFromGround());
    return unit;
}

// The caller chooses the id and the shared counter stays untouched. An illegal job gives null.
engine::Ref<Model> World::createBattlePlayerByJob(int job, int id) {
    if (!UserData::instance()->isLegal(job)) return nullptr;
    engine::Ref<Model> unit = allocPlayer(job);
    unit->setMonsterID(MonsterDataMgr::getMonsterIdByJobId(job));
    unit->initNewPlayer(id, static_cast<PLAYER_JOB>(job));
    unit->updateMyPlayer(PlayerInfoMgr::instance()->getBattlePlayerBuffer(job));
    return unit;
}
