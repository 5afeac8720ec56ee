/*
 * Runs a character and the eagle she owns as a pair. Each frame updates her, then the eagle, then
 * decides in updateEagle whether she mounts or has landed. Riding is a single flag,
 * attack_.skillAttackFlag, which swapPlayerStatus changes together with her movement and normal
 * attack; animations, critical attacks and the skill button all depend on it. When the eagle
 * cannot be loaded she fights on without it, which is why its uses are guarded.
 */
#include "battle/unit/Lulu.h"

#include <algorithm>

#include "battle/touch/ModelTouchHandler.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/item/Item.h"
#include "ui/sprite/Frame.h"

engine::Ref<Lulu> Lulu::create() {
    engine::Ref<Lulu> unit(new Lulu());
    unit->initEagle();
    return unit;
}

// The observer added in initEagle captures this, so it must be gone before the object is.
Lulu::~Lulu() { engine::NotificationCenter::instance().removeObserver(this, kTouchEndNotification); }

void Lulu::initEagle() {
    eagle_ = Eagle::initWithSprID(kEagleSprite);
    if (!eagle_) {
        engine::log("init eagle error, is nil");
    } else {
        eagle_->initWithID(Eagle::kEagleId, OBJ_TYPE_NONE);
        eagle_->setObjName(Eagle::kEagleName);
        eagle_->setMonsterID(Eagle::kEagleMonsterId);
        eagle_->setType(MODEL_TYPE_FOLLOWER);
        eagle_->setFollower(this);
        eagle_->resetEaglePosiont();
        eagle_->setCamp(getCamp());
    }
    engine::NotificationCenter::instance().addObserver(this, kTouchEndNotification,
                                                       [this](engine::Object* payload) { modelTouchEnd(payload); });
}

void Lulu::setFaction(int camp) {
    setCamp(camp);
    if (eagle_) eagle_->setCamp(camp);
}

// Only leaves a mark; updateEagle acts on it in the next frame, so mounting happens at one fixed
// place in the update.
void Lulu::modelTouchEnd(engine::Object*) {
    touchEnded_ = true;
    engine::logDebug("mTouchingModelEnd = YES");
}

// --- frame --------------------------------------------------------------------------------------------------------

void Lulu::update(float dt) {
    Model::update(dt);
    if (eagle_) eagle_->update(dt);
    updateEagle(dt);
}

void Lulu::draw() {
    // Drawn first, so that she appears in front of the eagle.
    if (eagle_) eagle_->draw();
    Model::draw();
}

// The order matters: landing is handled first, then the lock that follows it, and only then a new
// mount. Without the lock, a touch ending just as she lands could put her straight back on the
// eagle.
void Lulu::updateEagle(float dt) {
    if (!eagle_) return;
    if (isRiding() && checkLuLuOffEagle()) {
        swapLuluStatus(false);
        eagle_->takeOnEagle(false);
        touchEnded_ = false;
        dismountLock_ = kDismountLock;
    }
    if (dismountLock_ > 0) {
        dismountLock_ -= dt;
        // Touches that end during the lock are dropped, not saved for later.
        touchEnded_ = false;
        return;
    }
    if (touchEnded_) {
        mountWindow_ = kMountWindow;
        touchEnded_ = false;
    }
    // Comes after the window is opened, so a finger still on her closes it again even when another
    // touch has just ended.
    if (ModelTouchHandler::instance().isModelTouched(this)) mountWindow_ = 0;
    if (mountWindow_ > 0) {
        mountWindow_ = std::max(mountWindow_ - dt, 0.0f);
        // A rider is seated already: seating her again each frame would lift her off the eagle. Mounting uses the
        // window up, so that what is left of it cannot seat her again after a landing without a new touch.
        if (!isRiding() && checkLuLuOnEagle()) {
            mountWindow_ = 0;
            swapLuluStatus(true);
            eagle_->takeOnEagle(true);
            attack_.curKind = CHARACTER_ATTACK_NORMAL;
            attack_.nextKind = CHARACTER_ATTACK_NORMAL;
        }
    }
    // The eagle follows her current attack kind, except while the dismount lock returns early
    // above.
    eagle_->attack().curKind = attack_.curKind;
}

bool Lulu::checkLuLuOnEagle() {
    if (!eagle_) return false;
    const engine::Rect own = getModelStaticBoundingBox();
    const engine::Rect overlap = CollisionRect::getCollidedBox(own, eagle_->getModelStaticBoundingBox());
    // An all-zero rectangle means no contact. Without this test a box of zero area would pass the
    // comparison below, as 0 >= 0.
    if (overlap.size.width == 0 && overlap.size.height == 0 && overlap.origin.x == 0 && overlap.origin.y == 0) {
        return false;
    }
    const double covered = static_cast<double>(overlap.size.width) * static_cast<double>(overlap.size.height);
    const double body = static_cast<double>(own.size.width) * static_cast<double>(own.size.height);
    // For a box of 60 by 100 the overlap must cover 1980: 50 by 40 is enough, 40 by 40 is not.
    return covered >= kMountOverlap * body;
}

bool Lulu::checkLuLuOffEagle() { return getModelHeightFromGround() < kLandHeight; }

bool Lulu::swapLuluStatus(bool on) {
    swapPlayerStatus(on);
    return true;
}

// Changes only her side. Callers that take her off tell the eagle themselves, through
// takeOnEagle(false) or the reset in getOffEagle.
void Lulu::swapPlayerStatus(bool on) {
    if (on) {
        // Y grows downwards, so with the eagle at y 300 she is placed at 320.
        if (eagle_) setPosition(eagle_->getPosition().x, eagle_->getPosition().y + kSeatOffset);
        changeState(MODEL_STATE_MOVE);
        setMoveType(MODEL_MOVE_RANDOM_FLY);
        setAttackProp(attack_.normal2);
        attack_.skillAttackFlag = true;
        return;
    }
    setMoveType(MODEL_MOVE_WALK);
    setAttackProp(attack_.normal);
    attack_.skillAttackFlag = false;
}

// The eagle is sent back to its place even when she was not riding.
void Lulu::getOffEagle() {
    if (isRiding()) swapPlayerStatus(false);
    if (!eagle_) return;
    eagle_->changeState(EAGLE_STATE_HOVER);
    eagle_->setFlyVelocity({0, 0});
    eagle_->resetEaglePosiont();
}

// --- what riding changes ------------------------------------------------------------------------------------------

void Lulu::changeAni(int ani) {
    // Standing and moving share one pose in the air. Attack and death animations pass through
    // unchanged.
    if (identity_.job == PLAYER_JOB_6 && isRiding() && (ani == MODEL_ANI_STAND || ani == MODEL_ANI_MOVE)) {
        ani = kRidingAni;
    }
    Model::changeAni(ani);
}

// The riding pose replaces both standing and moving, so a rider in that pose counts as moving even
// when she stays in place.
bool Lulu::isMoving() const { return curAni_ == MODEL_ANI_MOVE || curAni_ == kRidingAni; }

void Lulu::initAttackNormal() { changeAni(isRiding() ? kRidingAttackAni : MODEL_ANI_ATTACK); }

bool Lulu::isExtraAttack(Model* target) { return !isRiding() && Model::isExtraAttack(target); }

void Lulu::modelAI(float dt) {
    AIRules rules;
    rules.skipOneAttack = false;
    rules.standOnlyOnGround = false;
    runModelAI(dt, rules);
}

// --- attacks ------------------------------------------------------------------------------------------------------

void Lulu::initAttack() {
    attack_.lastMountFrame = -1;
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_SKILL:
            if (identity_.type == MODEL_TYPE_PLAYER) {
                initAttackSkillPlayer();
            } else if (identity_.type == MODEL_TYPE_MONSTER) {
                initAttackSkillMonster();
            }
            break;
        case CHARACTER_ATTACK_CRITICAL:
            if (isMyPlayer()) initAttackExtra();
            break;
        default:
            initAttackNormal();
            break;
    }
    if (sprite_) {
        const bool ridingAttack = curAni_ == kRidingAttackAni && isRiding();
        // A riding attack passes the riding pose instead of the stand pose, which would show her
        // on foot in mid-air.
        sprite_->setCurrentAnimation(curAni_, false, ridingAttack ? kRidingAni : MODEL_ANI_STAND);
    }
    attack_.readyTime = attack_.current.mAttackFreq;
}

void Lulu::initAttackSkillPlayer() {
    if (eagle_) eagle_->pauseAni(false);
    Model::initAttackSkillPlayer();
}

// In a critical attack the eagle swoops and she still strikes through the base method. In a skill
// attack the eagle strikes for her and the base call is left out, except for an assistance unit,
// where both act. Without an eagle nothing is held back, so she makes the skill attack herself.
void Lulu::handleAttackMountPoint() {
    if (!sprite_) return;
    const int count = sprite_->getCurrentDirPointCount();
    if (count == 0) return;
    bool suppressed = false;
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = sprite_->getCurrentDirPointByIndex(i);
        if (!point || point->type != MOUNT_POINT_ATTACK || !eagle_) continue;
        if (attack_.current.mId == attack_.critical.mId) {
            eagle_->startAttack(0);
        } else if (attack_.current.mId == attack_.skill.mId) {
            eagle_->startAttack(1);
            suppressed = true;
        }
    }
    if (!suppressed || identity_.assistance) Model::handleAttackMountPoint();
}

// An assistance unit skips the cooldown and readiness tests, but not the twine test. For other
// units those tests also apply to jumping off.
void Lulu::setPowerAttack(bool pressed) {
    if (hurt_.twine) return;
    if (!identity_.assistance && attack_.skillCoolTime > 0) return;
    if (!pressed) return;
    if (!isPowerAttackReady() && !identity_.assistance) return;
    if (identity_.job == PLAYER_JOB_6 && isRiding()) {
        swapPlayerStatus(false);
        if (eagle_) eagle_->takeOnEagle(false);
        // The press is spent on getting off; the skill attack needs another one.
        return;
    }
    attack_.nextKind = CHARACTER_ATTACK_SKILL;
    attack_.readyTime = 0;
}

void Lulu::attackDone() {
    changeAni(MODEL_ANI_STAND);
    attack_.uninterruptible = false;
    attack_.lastMountFrame = -1;
    World* world = World::instance();
    // The pause and the dark background are lifted together, and only when the background is up.
    if (!world->getBlackBackground()) return;
    world->pauseAllModel(false);
    world->setBlackBackground(false);
    world->setBlackBackgroundModel(nullptr);
}

// Without a row for this weapon and character the base method is not called either, so her attack
// values stay as they were.
void Lulu::initModelAttProp(Item* weapon) {
    if (!weapon) return;
    const MonsterItemSection* row =
        MonsterItemDataMgr::instance().getMonsterItemBy(weapon->itemId, identity_.monsterId);
    if (!row) {
        engine::log("1111111data is nil %d %d", weapon->itemId, identity_.job);
        return;
    }
    Model::initModelAttProp(weapon);
    if (eagle_) eagle_->setEagleAttProp1(row->getPowerAttAniID());
}

void Lulu::initializeSkillAbilityPlayer() {
    Model::initializeSkillAbilityPlayer();
    // Read after the base call, which prepares her skill. The eagle then uses the same record as
    // she does.
    if (!activeSkill_ || !eagle_) return;
    eagle_->setEagleAttProp2(activeSkill_->mAttAniID1);
    eagle_->shareSkillAbility(activeSkill_);
}

// --- life ---------------------------------------------------------------------------------------------------------

bool Lulu::checkDie() {
    if (!Model::checkDie()) return false;
    if (isRiding()) {
        setMoveType(MODEL_MOVE_NONE);
        if (eagle_) eagle_->takeOnEagle(false);
        // Cleared before the state and animation change, so that changeAni no longer swaps in the
        // riding pose.
        attack_.skillAttackFlag = false;
        changeState(MODEL_STATE_FALL);
        changeAni(MODEL_ANI_DIE);
    }
    return true;
}

void Lulu::revive() {
    Model::revive();
    // A riding flag left over from before is cleared, so that she does not come back as a rider.
    if (!isRiding()) return;
    attack_.skillAttackFlag = false;
    setMoveType(MODEL_MOVE_NONE);
}
