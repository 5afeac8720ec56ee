// Choosing, starting and ending attacks, and the mount points of attack animations.
#include <cmath>

#include "app/common/CommonUtil.h"
#include "app/sound/GameSound.h"
#include "app/text/TextFormat.h"
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/unit/ExtraStatus.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "player/item/Equip.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/SimpleAnimation.h"

namespace {

// A summon waits while this many monsters or more are alive.
constexpr int kMaxLivingForSummon = 20;
// Chance and draw id of a monster's skill attack when its skill names no cycle.
constexpr float kSkillChance = 0.3f;
constexpr int kSkillDrawId = 2;
constexpr float kSkillFreezeSeconds = 1.0f;
// Healing by a normal attack: the weapon's attack over 7.
constexpr int kNormalHealDivisor = 7;
constexpr float kAssistanceLeaveDelay = 1.0f;

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

bool isMultiShot(int type) {
    return type == UNIT_ATTACK_MULTI_1 || type == UNIT_ATTACK_MULTI_3 || type == UNIT_ATTACK_MULTI_40;
}

// Attack types 8, 9, 10 and 14 only spawn their object.
bool isSpawnOnly(int type) { return type == 8 || type == 9 || type == 10 || type == UNIT_ATTACK_SUMMON; }

// Type 42 heals too, but the AI does not seek a friend for it, and getMaxBeAttackCount() gives it
// 12 targets instead of 1.
bool isHealing(int type) {
    return type == UNIT_ATTACK_HEAL || type == UNIT_ATTACK_HEAL_41 || type == UNIT_ATTACK_HEAL_42;
}

}  // namespace

// Starts an attack when readyTime has run out, then follows its animation. lastMountFrame holds
// the last frame whose mount points were handled, so a frame fires once however many updates it
// stays on show. A lower frame number means the animation began again: after 0, 1, 2 a new 0 ends
// the attack. The next attack is chosen right then but starts when readyTime is spent.
void Model::doAttack(float dt) {
    World* world = World::instance();
    if (attack_.current.mAttackType == UNIT_ATTACK_SUMMON && world->countAliveMonster() >= kMaxLivingForSummon) return;
    if (attack_.readyTime <= 0) {
        // A waiting kind, such as a skill asked for by setPowerAttack(), is taken now; otherwise
        // the kind chosen at the end of the last attack stands.
        if (attack_.nextKind != CHARACTER_ATTACK_NORMAL) updateAttProp();
        initAttack();
        if (isMyPlayer()) HurtStatisticsMgr::instance()->addAtk();
        // Set after updateAttProp(), which can zero it through nextAttPropP().
        attack_.readyTime = getAtkFreq();
    }
    if (!isAttacking() || !sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    if (frame < attack_.lastMountFrame) {
        // Counted before updateAttProp(), because the skill cycle in isPowerAttackM() reads it.
        ++attack_.cycleCount;
        attackDone();
        updateAttProp();
        return;
    }
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Model::initAttack() {
    // Below any frame number, so that frame 0 counts as new and its mount points fire.
    attack_.lastMountFrame = -1;
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_SKILL:
            if (isMyPlayer()) {
                initAttackSkillPlayer();
            } else {
                initAttackSkillMonster();
            }
            attack_.uninterruptible = true;
            break;
        case CHARACTER_ATTACK_CRITICAL:
            initAttackExtra();
            break;
        default:
            initAttackNormal();
            break;
    }
    if (isMyPlayer()) increaseMP(static_cast<int>(getValuePlayer(MODEL_ATTR_MP_PER_ATTACK)));
    if (sprite_) sprite_->setCurrentFrameIndex(0);
    playAniSound();
}

// Screen y grows downwards, so above means a negative angle; the window is 120 degrees wide around
// -90. An offset of (50, -50) gives -45 and counts, while (100, -50) gives about -27 and does not.
bool Model::targetIsAbove() const {
    if (!nearEnemy_) return false;
    const engine::Point d = nearEnemy_->getPosition() - position_;
    const double angle = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * kRadToDeg;
    return angle >= -150.0 && angle <= -30.0;
}

void Model::initAttackNormal() {
    const bool upward = identity_.job == PLAYER_JOB_2 || identity_.job == PLAYER_JOB_11;
    changeAni(upward && targetIsAbove() ? MODEL_ANI_ATTACK_UP : MODEL_ANI_ATTACK);
}

void Model::initAttackExtra() {
    GameSound::instance()->playSound(SOUND_EXTRA_ATTACK);
    changeAni(isMyPlayer() ? MODEL_ANI_POWER : MODEL_ANI_ATTACK);
    if (isMyPlayer()) {
        playExtraSprite();
    } else {
        playExtraSpriteM();
    }
    const float boxHeight = sprite_ ? sprite_->getBoundingBox().size.height : 0;
    ModelAniMgr::instance().createPowerAttAni({position_.x, position_.y - boxHeight});
}

void Model::initAttackSkillPlayer() {
    World* world = World::instance();
    // All units are paused first and this one is released below, so that it can play its skill; in
    // the other order it would be held too. A time-pause point of value 1 or an attack-switch
    // point in the animation lets the rest go on.
    world->pauseAllModel(true);
    decreaseMp(activeSkill_ ? activeSkill_->mMpUse : 0);
    pauseAni(false);
    world->setBlackBackground(true);
    world->setBlackBackgroundModel(this);
    engine::logDebug("========黑屏 開始 %s", getObjName().c_str());
    playPowerSprite();
    changeAni(MODEL_ANI_SKILL);
    if (isOwnMember() && !identity_.assistance) attack_.skillCoolTime = kSkillCoolTime;
}

void Model::initAttackSkillMonster() {
    playPowerSpriteM();
    decreaseMp(activeSkill_ ? activeSkill_->mMpUse : 0);
    changeAni(sprite_ && sprite_->isAnimationIDExist(MODEL_ANI_POWER) ? MODEL_ANI_POWER : MODEL_ANI_ATTACK);
}

void Model::updateAttProp() {
    if (isMyPlayer()) {
        updateAttPropP();
    } else {
        updateAttPropM();
    }
}

void Model::updateAttPropP() {
    attack_.curKind = isBetrayPlayer() ? nextAttPropTP() : nextAttPropP();
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_CRITICAL:
            takeAttProp(attack_.critical);
            break;
        case CHARACTER_ATTACK_SKILL:
            takeAttProp(attack_.skill);
            break;
        default:
            if (attack_.skillAttackFlag) {
                takeAttProp(attack_.normal2);
            } else if (identity_.job == PLAYER_JOB_2) {
                if (nearEnemy_) takeAttProp(targetIsAbove() ? attack_.normal2 : attack_.normal);
            } else {
                takeAttProp(attack_.normal);
            }
            break;
    }
}

void Model::updateAttPropM() {
    attack_.curKind = nextAttPropM();
    // A monster's critical attack uses the normal attack's values; curKind alone marks it as
    // critical.
    takeAttProp(attack_.curKind == CHARACTER_ATTACK_SKILL ? attack_.skill : attack_.normal);
}

void Model::takeAttProp(const AttProp& prop) {
    // A unit without that attack (a monster without skill attack, say) keeps the one it has.
    if (prop.mId != 0) attack_.current = prop;
}

namespace {

int criticalOrNormal(Model& unit) {
    return unit.isExtraAttack(unit.getNearEnemy()) ? CHARACTER_ATTACK_CRITICAL : CHARACTER_ATTACK_NORMAL;
}

}  // namespace

// The waiting kind is used once. Zeroing readyTime lets it start on the next doAttack() instead of
// after the rest of the wait.
int Model::nextAttPropP() {
    if (attack_.nextKind != CHARACTER_ATTACK_NORMAL) {
        const int kind = attack_.nextKind;
        attack_.nextKind = CHARACTER_ATTACK_NORMAL;
        attack_.readyTime = 0;
        return kind;
    }
    return criticalOrNormal(*this);
}

int Model::nextAttPropTP() {
    if (attack_.nextKind != CHARACTER_ATTACK_NORMAL) return nextAttPropP();
    if (isPowerAttackM()) return CHARACTER_ATTACK_SKILL;
    return criticalOrNormal(*this);
}

int Model::nextAttPropM() {
    // isPowerAttackM() changes state: it may reset cycleCount or take a random draw even for a
    // unit without a skill attack, so swapping the two tests would alter the skill cycle and the
    // draws made.
    if (isPowerAttackM() && haveSkillAttack()) {
        vitals_.mp = 0;
        return CHARACTER_ATTACK_SKILL;
    }
    return criticalOrNormal(*this);
}

// The skill's mMp serves as the length of a cycle in attacks. With 3, cycleCount rises to 1, 2 and
// 3, the third finished attack is followed by the skill, and counting restarts from 0. Below 1
// there is no cycle and chance decides.
bool Model::isPowerAttackM() {
    const int cycle = attack_.skill.mMp;
    if (cycle < 1) return World::instance()->fightRandom(kSkillChance, kSkillDrawId);
    if (attack_.cycleCount < cycle) return false;
    attack_.cycleCount = 0;
    return true;
}

// Passing false does nothing; it does not cancel a waiting skill. Assistance units skip the
// cooldown and readiness tests, but a twined unit is refused in any case. The skill starts at the
// next doAttack(), which finds readyTime spent and nextKind set.
void Model::setPowerAttack(bool on) {
    if (!on || hurt_.twine) return;
    if (!identity_.assistance && (attack_.skillCoolTime > 0 || !isPowerAttackReady())) return;
    ++World::instance()->stats().skillCount;
    attack_.readyTime = 0;
    attack_.nextKind = CHARACTER_ATTACK_SKILL;
}

AttProp Model::getAttPropByMPValue(int value) { return value == 1 ? attack_.skill2 : attack_.skill; }

void Model::setAttackProp(const AttProp& prop) {
    // Must be set first, as the preload and the collision box below both read attack_.current.
    attack_.current = prop;
    preloadAttAndColSpr();
    if (prop.mAttackType == UNIT_ATTACK_MELEE) setNormalAttackCollProp();
}

// Without the sprite the former box stays. Width and height lose 5 points each: edges at -10 and
// 85 give a width of 90. The AI's skipAsEnemy() reads collY from here.
void Model::setNormalAttackCollProp() {
    engine::Ref<Sprite> sprite =
        Sprite::createWithFile(TextFormat::format("att_%d.spr", {static_cast<long long>(attack_.current.mAttAniID)}));
    if (!sprite) return;
    const engine::Rect box = sprite->getBoundingBox();
    attack_.collX = box.minX();
    attack_.collY = box.minY();
    attack_.collW = box.maxX() - box.minX() - 5;
    attack_.collH = box.maxY() - box.minY() - 5;
    engine::logDebug("---111%s mAtkCollX=%f, mAtkCollY=%f, mAtkCollW=%f, mAtkCollH=%f", getObjName().c_str(),
                     static_cast<double>(attack_.collX), static_cast<double>(attack_.collY),
                     static_cast<double>(attack_.collW), static_cast<double>(attack_.collH));
}

void Model::preloadAttAndColSpr() {
    const AttProp& p = attack_.current;
    auto preload = [](const char* pattern, int id) {
        if (id != 0) ResourceManager::instance().spriteData().getSpriteData(TextFormat::format(pattern, {id}));
    };
    preload("att_%d.spr", p.mAttAniID);
    preload("att_%d.spr", p.mAttAniID2);
    preload("col_%d.spr", p.mCollAniID);
    preload("col_%d.spr", p.mCollAniID2);
    for (int kind : {p.mExtraType, p.mExtraType2}) {
        const std::string file = ExtraStatus::getSpriteID(kind);
        if (!file.empty()) ResourceManager::instance().spriteData().getSpriteData(file);
    }
}

float Model::getHitTime() {
    engine::logDebug("%s hittime=%f", getObjName().c_str(), static_cast<double>(attack_.current.mExtraParam));
    return attack_.current.mExtraParam;
}

void Model::updateAttReadyTime(float dt) {
    if (attack_.readyTime > 0) attack_.readyTime -= dt;
}

int Model::getMaxBeAttackCount() const {
    const int type = attack_.current.mAttackType;
    return type == UNIT_ATTACK_HEAL || type == UNIT_ATTACK_HEAL_41 ? 1 : 12;
}

// Time-pause and earthquake points act without counting as shots. A multi-shot type stops after
// mTimes firing points, so 5 points with mTimes 3 fire 3, and mTimes 0 still fires 1; other types
// fire from each point. The limit is fixed before the loop, so if a switch point turns a
// single-shot attack into a multi-shot one, it stays at 1.
void Model::handleAttackMountPoint() {
    if (!sprite_) return;
    const int count = sprite_->getCurrentDirPointCount();
    if (count == 0) return;
    const int type = attack_.current.mAttackType;
    int limit = isMultiShot(type) ? std::max(attack_.current.mTimes, 1) : 1;
    // A negative mCount silences the whole frame, pauses and earthquakes included.
    if (attack_.current.mCount < 0) return;
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = sprite_->getCurrentDirPointByIndex(i);
        if (!point) continue;
        switch (point->type) {
            case MOUNT_POINT_TIME_PAUSE:
                handleTimePause(point->value);
                continue;
            case MOUNT_POINT_EARTHQUAKE:
                engine::NotificationCenter::instance().post("EARTH_QUAKE", engine::make<engine::Integer>(point->value));
                continue;
            case MOUNT_POINT_ATTACK_SWITCH:
                attack_.current = getAttPropByMPValue(point->value);
                if (attack_.current.mId == 0) return;
                // The units held by the skill are released before the new attack fires from this
                // same point.
                if (World::instance()->getBlackBackground()) World::instance()->pauseAllModel(false);
                break;
            default:
                break;
        }
        handleAttackPoint(*point);
        if (isMultiShot(attack_.current.mAttackType) && --limit <= 0) return;
    }
}

// Value 0 starts a freeze, 1 lets the units go again, and other values are ignored. As in
// initAttackSkillPlayer(), this unit is released after the general pause.
void Model::handleTimePause(int value) {
    engine::logDebug("EMT_TIME_PAUSE begain......");
    World* world = World::instance();
    if (value != 0) {
        if (value == 1) world->pauseAllModel(false);
        return;
    }
    world->pauseAllModel(true);
    pauseAni(false);
    engine::NotificationCenter::instance().post("NOTI_PLAYER_SKILL_START", this);
    world->setFreezeTimer(kSkillFreezeSeconds);
    engine::logDebug("mDefender NOTI_PLAYER_SKILL_START model id = %d ", objId_);
}

void Model::handleAttackPoint(const DirectedPosition& point) {
    const AttProp& prop = attack_.current;
    switch (prop.mAttackType) {
        case UNIT_ATTACK_PAUSING:
            attack_.pauseTime = prop.mDuration;
            break;
        case UNIT_ATTACK_DIRECT_HIT:
            hitTargetDirectly();
            return;
        default:
            break;
    }
    const int type = prop.mAttackType;
    AttObj* obj = AttObjMgr::instance().addObj(this, &point, false);
    // Summons, storms and the like spawn only; a point that made no object gives nothing more.
    if (!obj || isSpawnOnly(type)) return;
    if (isHealing(type)) obj->setRetrieveValue(restoreAmount());
    if (attack_.curKind == CHARACTER_ATTACK_SKILL) addTempAbility(this);
}

void Model::hitTargetDirectly() {
    Model* target = nearEnemy_.get();
    if (!target) return;
    target->underAttack(this, attack_.current.mId, attack_.curKind);
    // The sprite's half height is taken off the y of the feet, which puts the hit effect at
    // mid-body: feet at 300 and a height of 120 give 240.
    const float half = target->getSprite() ? static_cast<float>(target->getSprite()->getSpriteMaxHeight()) / 2 : 0;
    CollObjMgr::instance().addObj(this, target, dir_, {target->getPosition().x, target->getPosition().y - half},
                                  attack_.current.mCollAniID);
}

int Model::restoreAmount() {
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_NORMAL: {
            const Item* weapon = equip_ ? equip_->getItemBySlot(Equip::kWeaponSlot) : nullptr;
            // Whole-number division: a weapon attack of 75 restores 10. Having no weapon restores
            // 0, as does a critical attack below.
            return weapon && weapon->value ? weapon->value->attack / kNormalHealDivisor : 0;
        }
        case CHARACTER_ATTACK_SKILL:
            return skillRestoreAmount();
        default:
            return 0;
    }
}

// Assistance units heal by a table, with the job as its id and supportSkillLevel as an index from
// 0. A level outside the table gives 0, not the nearest entry.
int Model::skillRestoreAmount() {
    if (!identity_.assistance) return activeSkill_ ? activeSkill_->mAttack1 : 0;
    const AssistantSkillData* data = AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(identity_.job);
    if (!data) {
        engine::log("====== AssistantSkillData is nil =%d", identity_.job);
        return 0;
    }
    const int level = attack_.supportSkillLevel;
    const int value = level >= 0 && level < static_cast<int>(data->mAttPower.size()) ? data->mAttPower[level] : 0;
    engine::logDebug("====== retriveValue=%d", value);
    return value;
}

// An assistance unit leaves the battle when its skill's object ends: at once as a rule, after a
// delay for job 11, and not from here for job 1. Objects of other attack kinds, and of other
// units, are ignored.
void Model::attObjDidInActive(AttObj* obj) {
    if (!obj || obj->getOwnerAtkId() != CHARACTER_ATTACK_SKILL || !identity_.assistance) return;
    World* world = World::instance();
    if (identity_.job == PLAYER_JOB_11) {
        // The captured Ref keeps the unit alive until the delayed action runs.
        engine::Ref<Model> self(this);
        CommonUtil::delayAction(kAssistanceLeaveDelay, [self] { World::instance()->removeAssistance(self); });
    } else if (identity_.job != PLAYER_JOB_1) {
        world->removeAssistance(this);
    }
}

void Model::playAniSound() {
    const int model = isMyPlayer() ? kPlayerModelBase + identity_.job : identity_.monsterId;
    const int voice = GameSound::instance()->getVoiceIdByMosterID(model, curAni_);
    if (voice >= 1) GameSound::instance()->playSound(static_cast<SOUND_ID>(voice));
}

// A loop of 0 does nothing, -1 repeats for ever, and other values play the pose once. Standing is
// set before the pose goes straight to the sprite, since a later changeAni() would replace it.
void Model::showFace(int aniId, [[maybe_unused]] int times, int loop) {
    if (loop == 0) return;
    life_.pauseAni = false;
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    attack_.showFaceLoopForever = loop == -1;
    attack_.showFaceAniId = aniId;
    nearEnemy_ = findNearEnemy();
    // A story pose holds its last frame unless it loops for ever.
    if (sprite_) sprite_->setCurrentAnimation(aniId, loop == -1, Sprite::kHoldLastFrame);
    setShowFaceAttProp(aniId);
}

// Keeps attack_.current in step with the pose. The power animation means the critical attack for
// players but the skill for monsters, which use it in initAttackSkillMonster(). Animations not
// listed leave the attack as it was.
void Model::setShowFaceAttProp(int aniId) {
    if (isMyPlayer()) {
        if (aniId == MODEL_ANI_ATTACK || aniId == MODEL_ANI_ATTACK_UP) {
            attack_.current = attack_.normal;
        } else if (aniId == MODEL_ANI_POWER) {
            attack_.current = attack_.critical;
        } else if (aniId >= MODEL_ANI_SKILL) {
            attack_.current = attack_.skill;
        }
        return;
    }
    if (aniId == MODEL_ANI_ATTACK) {
        attack_.current = attack_.normal;
    } else if (aniId == MODEL_ANI_POWER) {
        attack_.current = attack_.skill;
    }
}
