/*
 * Builds a unit, fills its numbers from player, monster or summoner data, and keeps its HP and MP
 * in range afterwards. The constructor resets the field records and creates the managers, then one
 * of the init methods gives the unit its identity, body and properties. Those stored properties
 * are the base; limits such as maximum HP are read back through getValue at the moment of use. HP
 * changes pass through changeHP, which clamps the result and then runs the death check, while
 * setModelMaxHp and recover write HP directly.
 */
#include "battle/unit/Model.h"

#include <algorithm>

#include "battle/attack/AttObj.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/unit/BuffMgr.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/SummonerDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/UserData.h"
#include "player/item/Equip.h"

namespace {

constexpr const char* kEffectSpriteFile = "att_6400.spr";
// The start jump: 200 and 300 points per second at 45 degrees upward.
constexpr float kJumpForceX = 200.0f, kJumpForceY = 300.0f, kJumpAngle = -0.7853982f;

// A failed load returns an empty reference, which the constructor stores unchanged, so an effect
// member can be null.
engine::Ref<Sprite> hiddenEffectSprite() {
    engine::Ref<Sprite> sprite = Sprite::createWithFile(kEffectSpriteFile);
    // Stopped until an attack plays it: a flash that is playing is not started again.
    if (sprite) {
        sprite->setVisible(false);
        sprite->setState(Sprite::State::kStopped);
    }
    return sprite;
}

}  // namespace

engine::Ref<Model> Model::create() { return engine::Ref<Model>(new Model()); }

Model::Model() {
    // Comes first because it replaces the whole motion and hurt records; run later, it would wipe
    // the values set below.
    initDefault();
    motion_.speed = {kDefaultWalkSpeed, kDefaultJumpSpeed};
    velocity_.x = motion_.speed.x;
    motion_.gravity = kDefaultGravity;
    motion_.movable = true;
    hurt_.speedScale = 1.0f;
    motion_.moveType = MODEL_MOVE_WALK;
    setJumpForceX(kJumpForceX, kJumpForceY, kJumpAngle);
    motion_.fallTarget = {-1, -1};
    effects_.extra = hiddenEffectSprite();
    effects_.power = hiddenEffectSprite();
    effects_.extraMonster = hiddenEffectSprite();
    effects_.powerMonster = hiddenEffectSprite();
    buffMgr_ = engine::make<BuffMgr>();
    // These two managers receive a plain pointer to the unit, which is why the destructor detaches
    // them.
    abilityMgr_ = engine::make<AbilityMgr>(this);
    statusMgr_ = engine::make<ExtraStatusMgr>(this);
}

Model::~Model() {
    // The managers outlive nothing of the unit, but their back references must not dangle meanwhile.
    if (abilityMgr_) abilityMgr_->unbind();
    if (statusMgr_) statusMgr_->initWithModel(nullptr);
}

// Assigning fresh records restores the header defaults, for example a shown HP of -1. Sprite,
// equipment, weapons, effects, attack chain and managers are not touched.
void Model::initDefault() {
    identity_ = Identity();
    vitals_ = Vitals();
    attack_ = Attack();
    motion_ = Motion();
    walk_ = WalkTarget();
    hurt_ = Hurt();
    storm_ = Storm();
    life_ = Life();
    property_.initDefault();
    curAni_ = MODEL_ANI_NONE;
    state_ = MODEL_STATE_NONE;
}

void Model::setEquip(Equip* equip) { equip_ = equip; }

void Model::setChapterBuffer(ChapterBuffer* buffer) { chapterBuffer_ = buffer; }

void Model::setStuckAttObj(AttObj* obj) { stuckTo_ = obj; }

void Model::setPosition(float x, float y) {
    // Both bases get the same point, so the battle object and the scene node stay in step.
    GameObj::setPosition(x, y);
    engine::Node::setPosition(engine::Point(x, y));
}

void Model::setDir(int dir) {
    if (!motion_.canTurn) return;
    // The direction is kept even when there is no sprite yet; only the mirroring is skipped then.
    GameObj::setDir(dir);
    if (!sprite_) {
        engine::log("setDir, sprite is nil");
        return;
    }
    // The art faces right when unflipped.
    sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

engine::Rect Model::getBoundingBoxInMap() {
    if (!sprite_) return {};
    engine::Rect box = sprite_->getBoundingBox();
    // The sprite's box is relative to the unit: an origin of (-28, 0) with the unit at (300, 120)
    // becomes (272, 120), with the size unchanged.
    box.origin = box.origin + position_;
    return box;
}

bool Model::tileCheckCondition() {
    return motion_.moveType == MODEL_MOVE_JUMP || state_ == MODEL_STATE_DRAG || state_ == MODEL_STATE_FALL;
}

// --- creation ---------------------------------------------------------------------------------------------------

void Model::initNewPlayer(int id, PLAYER_JOB job) {
    initNewPlayer(id, job, UserData::instance()->getPlayerGender(job));
}

void Model::initNewPlayer(int id, PLAYER_JOB job, int sex) {
    initWithID(id, objType_);
    setJob(job);
    // For other jobs the sex field keeps its earlier value, although the body below is still built
    // with the argument.
    if (job == PLAYER_JOB_0) setSex(sex);
    const MonsterData* row = MonsterDataMgr::instance().getMonster(kPlayerModelBase + job);
    // Without a row the unit has its id and job but no player type, equipment or body from here.
    if (!row) return;
    setObjName(row->mName);
    identity_.type = MODEL_TYPE_PLAYER;
    equip_ = Equip::create();
    engine::Ref<ModelSprite> body = ModelSprite::create();
    body->setName(getObjName());
    body->initDefaultSpr(job, sex);
    sprite_ = body.get();
    // Needs the sprite assigned above, otherwise the flip would not reach the body.
    setDir(OBJ_DIR_RIGHT);
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    sprite_->setVisible(true);
    identity_.camp = MODEL_CAMP_PLAYER;
    motion_.gravityScale = row->mGravity;
    // The row supplies the walk speed only; the jump speed is the shared default.
    motion_.speed = engine::Point(static_cast<float>(row->mVelocityX), kDefaultJumpSpeed);
    identity_.monsterCategory = row->mCategory;
}

void Model::initPlayerProperty(PlayerInfo* info) {
    if (!info) return;
    identity_.level = info->level;
    vitals_.curExp = info->exp;
    vitals_.reqExp = info->nextLevelReqExp;
    vitals_.hp = info->hp;
    // Maximum and current HP come from the same number, so the unit starts at full health.
    property_.maxHp = info->hp;
    motion_.speed = engine::Point(info->moveSpeed, kDefaultJumpSpeed);
    motion_.gravityScale = info->gravity;
    property_.attack = info->attack;
    property_.skillAttack = info->attackSkill;
    property_.skillAttack2 = info->attackSkill2;
    property_.defense = info->defense;
    property_.skillDefense = info->defenseSkill;
    property_.csAttack = info->csAttack;
    property_.csDefense = info->csDefense;
    property_.csCoeff = info->csCoe;
    property_.csValue = info->csValue;
    property_.mpPerSecond = info->mpResume;
    property_.mpPerAttack = info->mpAttack;
    property_.mpWhenHit = info->mpDefense;
    property_.mpAtStart = info->mpAddOnStart;
    property_.blockCoeff = info->blockCoe;
    property_.blockValue = info->blockValue;
}

void Model::initMonsterPropertyWithData(const MonsterData* data) {
    if (!data) return;
    // Current HP is left alone here. A new unit has 0 and counts as dead until HP is set
    // separately.
    property_.maxHp = data->mHp;
    // Cleared first so that weapons of an earlier row do not linger in the map.
    property_.weaponAttacks.clear();
    for (const auto& [itemId, attack] : data->mAttack) {
        engine::logDebug("init prop %s  %d-->%f", getObjName().c_str(), itemId, static_cast<double>(attack));
        // The fraction is cut off: an attack of 12.9 is stored as 12.
        property_.weaponAttacks[itemId] = static_cast<int>(attack);
    }
    property_.defense = data->mDefenseBasic;
    property_.skillDefense = data->mDefensePower;
    property_.csAttack = data->mAttackCs;
    property_.csDefense = data->mDefenseCs;
    property_.csValue = data->mCsValue;
    property_.csCoeff = data->mCsCoeff;
    property_.skillAttack = data->mAttackPower;
    property_.blockCoeff = data->mBlockCoeff;
    property_.blockValue = data->mBlockValue;
}

void Model::setModelPropWith(const SummonerData* data) {
    // Data for another monster id is ignored, leaving the unit as it was.
    if (!data || data->mMonsterId != identity_.monsterId) return;
    setModelMaxHp(data->mSummonerHP);
    // The summoner's attack is stored under the equipped weapon's item id, so without equipment or
    // a weapon it is not taken over.
    if (Item* weapon = equip_ ? equip_->getItemBySlot(Equip::kWeaponSlot) : nullptr) {
        property_.weaponAttacks[weapon->itemId] = data->mSummonerAtt;
    }
    property_.defense = data->mSummonerDef;
    property_.skillAttack = data->mSummonerSkillAtt;
    property_.skillAttack2 = data->mSummonerSkillAtt;
    property_.skillDefense = data->mSummonerSkillDef;
    vitals_.damagePercent = data->mSummonerAttackEff;
    property_.csAttack = data->mAttackCs;
    property_.csDefense = data->mDefenseCs;
    property_.csCoeff = data->mCsCoeff;
    property_.csValue = data->mCsValue;
    property_.blockCoeff = data->mBlockCoeff;
    property_.blockValue = data->mBlockValue;
}

void Model::setModelMaxHp(int64_t hp) {
    property_.maxHp = hp;
    vitals_.hp = hp;
}

void Model::setModelAttackBasic(int value) { property_.attack = value; }

void Model::setModelDefenseBase(int value) { property_.defense = value; }

void Model::setModelDefenseSkill(int value) { property_.skillDefense = value; }

void Model::setModelAttackSkill(int value, int value2) {
    property_.skillAttack = value;
    property_.skillAttack2 = value2;
}

void Model::setModelCS(int value) { property_.csAttack = value; }

// --- kinds and queries -------------------------------------------------------------------------------------------

bool Model::isBetrayPlayer() const {
    return identity_.betrayId >= kFirstBetrayId && identity_.betrayId <= kLastBetrayId;
}

bool Model::isTank() const {
    if (!isMyPlayer()) return false;
    switch (identity_.job) {
        case PLAYER_JOB_0:
        case PLAYER_JOB_1:
        case PLAYER_JOB_2:
        case PLAYER_JOB_5:
        case PLAYER_JOB_10:
            return true;
        default:
            return false;
    }
}

bool Model::isEnemy(const Model* other) const {
    if (!other) return false;
    const int a = identity_.camp, b = other->identity_.camp;
    // The test is symmetric, and a unit with no camp is nobody's enemy.
    return (a == MODEL_CAMP_PLAYER && b == MODEL_CAMP_MONSTER) || (a == MODEL_CAMP_MONSTER && b == MODEL_CAMP_PLAYER);
}

bool Model::isDie() const {
    if (isNpc() && identity_.neverDiesKind == kNeverDiesNpcKind) return false;
    return vitals_.hp <= 0;
}

// The maximum is truncated just as changeHP truncates its cap, so a unit healed to the limit
// compares equal: 1000.7 gives 1000 in both.
bool Model::isHPFull() { return vitals_.hp > 0 && vitals_.hp == static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)); }

// --- HP and MP ---------------------------------------------------------------------------------------------------

void Model::changeHP(int64_t delta) {
    if (isMyPlayer() && delta < 0) World::instance()->stats().teamHurt = true;
    const auto maxHp = static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP));
    // Saturating, so that a huge heal or hit cannot wrap the 64-bit HP.
    int64_t hp = vitals_.hp;
    // The room left is compared instead of the sum, which could itself overflow. With HP 100 and a
    // delta of INT64_MAX the room is 0, so HP saturates.
    if (delta > 0 && hp > INT64_MAX - delta) {
        hp = INT64_MAX;
    } else if (delta < 0 && hp < INT64_MIN - delta) {
        hp = INT64_MIN;
    } else {
        hp += delta;
    }
    // 120 HP with a delta of -200 ends at 0; 950 with +100 and a maximum of 1000 ends at 1000.
    vitals_.hp = std::min(std::max<int64_t>(hp, 0), maxHp);
    // Must follow the store, because death is judged from the clamped HP.
    checkDie();
}

void Model::retrieveHPByPercent(float percent) {
    const float p = std::clamp(percent, 0.0f, 1.0f);
    const auto maxHp = static_cast<float>(static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)));
    // A percent of 0.25 on a maximum of 1000 heals 250. Going through changeHP keeps the cap.
    changeHP(static_cast<int>(maxHp * p));
}

void Model::recover() { vitals_.hp = static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)); }

void Model::revive() {
    // HP returns before the state changes, so the unit no longer counts as dead when it stands up.
    recover();
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    vitals_.mp = static_cast<int>(getValue(MODEL_ATTR_MP_AT_START));
    if (sprite_) sprite_->setVisible(true);
}

// Holds only the upper limit; decreaseMp holds the lower one at 0.
void Model::increaseMP(int n) { vitals_.mp = std::min(vitals_.mp + n, vitals_.maxMp); }

void Model::decreaseMp(int n) {
    engine::logDebug("decreaseMp=%d", n);
    vitals_.mp = std::max(vitals_.mp - n, 0);
}

// Without an active skill the answer is false; MP exactly equal to the cost is enough.
bool Model::isPowerAttackReady() { return activeSkill_ && vitals_.mp >= activeSkill_->mMpUse; }

void Model::updateModelMP(float dt) {
    // Both conditions are needed: a unit at 0 HP that has not entered the die state still gains
    // MP.
    if (state_ == MODEL_STATE_DIE && vitals_.hp <= 0) return;
    // Taken before this call's gain, so MP that completes the cost shows in the flag on the next
    // call.
    vitals_.powerAttackReady = isPowerAttackReady();
    vitals_.mpTimer += dt;
    if (vitals_.mpTimer >= 1.0f) {
        increaseMP(static_cast<int>(getValue(MODEL_ATTR_MP_PER_SECOND)));
        // The excess is dropped, not carried over: 0.99 plus 0.03 pays one gain and restarts at 0.
        // A long frame also pays only once.
        vitals_.mpTimer = 0;
    }
}
