// Each frame's decision of a unit: its target, whether to attack, walk, stand, flee or pose.
#include <cmath>
#include <cstdlib>

#include "battle/skill/Skill.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"

namespace {

// A held target is replaced only by one more than this much nearer, horizontally.
constexpr int kTargetSwitchMargin = 15;
// Within this many points horizontally a target counts as faced from either direction, so a unit
// standing almost on its target does not flip each time the sign of dx changes.
constexpr int kFaceToleranceDragon = 78, kFaceTolerance = 10;
// Job 7's normal and critical attacks do not reach targets this high above the ground.
constexpr float kJob7MaxTargetHeight = 150.0f;
constexpr float kLowTargetY = 400.0f;
// The melee attack box: 0.8 of the range ahead, 100 points high; the target box is 70 % of its body box.
constexpr float kMeleeReach = 0.8f, kMeleeHeight = 100.0f, kTargetBoxShare = 0.7f;
constexpr float kDragonFrontGap = 70.0f;
constexpr float kMinMoveSpeed = 5.0f;
constexpr float kPriestAuraRange = 300.0f;
constexpr float kAvoidTanksChance = 0.5f;
constexpr int kAvoidTanksDrawId = 11;

bool isRangedJob(int job) {
    return job == PLAYER_JOB_0 || job == PLAYER_JOB_1 || job == PLAYER_JOB_2 || job == PLAYER_JOB_5 ||
           job == PLAYER_JOB_6 || job == PLAYER_JOB_10;
}

// The first collision box of the unit's current frame, or its sprite's bounding box, relative to the feet.
engine::Rect bodyBox(Model& unit) {
    Sprite* sprite = unit.getSprite();
    if (!sprite) return {};
    if (const CollisionRect* box = sprite->getCurrentCollision(0)) return box->getRect();
    return sprite->getBoundingBox();
}

}  // namespace

void Model::modelAI(float dt) { runModelAI(dt, AIRules{}); }

// A busy unit leaves first, then fleeing is tried, then a walk already under way is left alone,
// and after that a target is sought. Fleeing comes before the walk check, so a walking unit can
// still break off.
void Model::runModelAI(float dt, const AIRules& rules) {
    if (isDie() || hurt_.backTime > 0 || state_ == MODEL_STATE_DRAG || state_ == MODEL_STATE_FALL || isAttacking()) {
        return;
    }
    if (shouldEscape()) {
        escapeFromModel(nearEnemy_);
        return;
    }
    if (state_ == MODEL_STATE_TILE_MOVE || walk_.movingToTarget) return;
    const int type = attack_.current.mAttackType;
    // findNearFriend() falls back to the unit itself, so healers of these two types never reach
    // doNoEnemy().
    Model* target = type == UNIT_ATTACK_HEAL || type == UNIT_ATTACK_HEAL_41 ? findNearFriend() : findNearEnemy();
    // setNearEnemy() may keep the held target, so nearEnemy_, which canAttack() measures, can
    // differ from target.
    setNearEnemy(target);
    if (!target) {
        doNoEnemy();
        if (!World::instance()->isGameOver()) World::instance()->checkBattleResult();
        return;
    }
    setFaceTo(target);
    if (canAttack()) {
        // The flag is spent by the first attack it holds back, even in mid-air; the next frame may
        // attack.
        if (rules.skipOneAttack && attack_.skipOneAttack) {
            attack_.skipOneAttack = false;
            return;
        }
        // A walker still in the air keeps its state and starts its attack after landing.
        if (!onGround_ && !canFly()) return;
        changeState(MODEL_STATE_ATTACK);
        return;
    }
    decideWithoutAttack(dt, rules);
}

void Model::decideWithoutAttack(float, const AIRules& rules) {
    // Backing off is tested before walking, since a monster that is too close may also be movable
    // and would otherwise walk on.
    if (isMonster() && isTooCloseToEnemy()) {
        setMovingTarget(getMoveBackPoint());
    } else if (motion_.movable) {
        changeState(MODEL_STATE_MOVE);
        changeAni(MODEL_ANI_MOVE);
        if (canFly()) setFlyState(MODEL_FLY_TO_TARGET);
    } else if (onGround_ || !rules.standOnlyOnGround) {
        changeState(MODEL_STATE_STAND);
        changeAni(MODEL_ANI_STAND);
    }
}

bool Model::skipAsEnemy(const Model* c, int distance) const {
    if (c->isDie() || !isEnemy(c) || c->identity_.assistance || c->hurt_.hitImmune || c->hurt_.invulnerable) {
        return true;
    }
    if (c->isNpc() && c->identity_.neverDiesKind == kNeverDiesNpcKind) return true;
    if (identity_.job == PLAYER_JOB_7 && attack_.curKind != CHARACTER_ATTACK_SKILL &&
        const_cast<Model*>(c)->getModelHeightFromGround() > kJob7MaxTargetHeight) {
        return true;
    }
    if (isMonster() && !canFly() && attack_.current.mAttackType == UNIT_ATTACK_MELEE) {
        const float top = c->position_.y + bodyBox(const_cast<Model&>(*c)).size.height;
        if (top < position_.y + attack_.collY && (c->state_ == MODEL_STATE_DRAG || c->position_.y < kLowTargetY)) {
            return true;
        }
    }
    // Sight limits monsters alone. One that was hit still notices far targets on that side:
    // hitSide 1 admits those to the left, 2 those to the right. With a sight of 300, a target at
    // dx -500 is skipped unless hitSide is 1.
    if (isMonster() && static_cast<float>(distance) > sightRange()) {
        const int dx = static_cast<int>(c->position_.x - position_.x);
        const bool fromHitSide = (hurt_.hitSide == 1 && dx < 0) || (hurt_.hitSide == 2 && dx >= 0);
        if (!fromHitSide) return true;
    }
    return false;
}

// Each axis is cut to whole points before squaring, so 3.9 across and 4.2 up measure as 3 and 4,
// giving 5. canAttack() cuts the same way.
int Model::truncatedDistanceTo(const Model& other) const {
    const int dx = static_cast<int>(other.position_.x - position_.x);
    const int dy = static_cast<int>(other.position_.y - position_.y);
    return static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
}

float Model::sightRange() const { return motion_.sightRange; }

Model* Model::findNearEnemy() {
    // With <= instead of <, the later of two equally distant units in the model map wins.
    return findEnemyBy(
        [](const Model&, int distance, const Model&, int bestDistance) { return distance <= bestDistance; });
}

Model* Model::findEnemyBy(const EnemyPreference& prefer) {
    Model* best = nullptr;
    Model* tank = nullptr;
    int bestDistance = 0;
    for (const auto& [id, unit] : World::instance()->allModels()) {
        Model* c = unit.get();
        // A unit of no enemy camp is passed over before its distance is measured: most units of a fight share a camp.
        if (c == this || !isEnemy(c)) continue;
        const int distance = truncatedDistanceTo(*c);
        if (skipAsEnemy(c, distance)) continue;
        // A flyer that avoids tanks sets them aside and returns to one when no other target is
        // left. The tank kept is the last one met, not the nearest.
        if (canFly() && motion_.avoidTanks && c->isTank()) {
            tank = c;
            continue;
        }
        if (!best || prefer(*c, distance, *best, bestDistance)) {
            best = c;
            bestDistance = distance;
        }
    }
    if (!best && canFly()) return tank;
    return best;
}

Model* Model::findNearFriend() {
    Model* best = nullptr;
    int bestDistance = 0;
    for (const auto& [id, unit] : World::instance()->allModels()) {
        Model* c = unit.get();
        if (isEnemy(c) || c == this || c->objId_ == objId_ || c->isDie() || c->isHPFull()) continue;
        const int distance = truncatedDistanceTo(*c);
        if (!best || distance <= bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best ? best : this;
}

void Model::setNearEnemy(Model* enemy) {
    if (!enemy) {
        nearEnemy_ = nullptr;
        return;
    }
    if (nearEnemy_ && !nearEnemy_->isDie()) {
        // Both distances are horizontal, and a small difference keeps the held target, so a unit
        // does not waver between two enemies. With one held at 100, a new one at 90 changes
        // nothing, while one at 80 takes over. A dead or missing target is replaced at once.
        const float held = std::fabs(nearEnemy_->position_.x - position_.x);
        const float fresh = std::fabs(enemy->position_.x - position_.x);
        if (std::fabs(held - fresh) <= kTargetSwitchMargin) return;
    }
    nearEnemy_ = enemy;
}

bool Model::isFaceTo(const Model* target) const {
    const int dx = static_cast<int>(target->position_.x - position_.x);
    const int tolerance = target->isBossDragon() ? kFaceToleranceDragon : kFaceTolerance;
    if (std::abs(dx) <= tolerance) return true;
    return (dir_ == OBJ_DIR_RIGHT && dx > 0) || (dir_ == OBJ_DIR_LEFT && dx < 0);
}

void Model::setFaceTo(Model* target) {
    if (!target) return;
    if (isFaceTo(target)) {
        if (sprite_) sprite_->setFlipX(dir_ == OBJ_DIR_LEFT);
    } else {
        reverse();
    }
}

// The order decides: a forced attack beats noAttack, and a waiting skill that ignores range passes
// before the camera, target and range tests.
bool Model::canAttack() {
    if (attack_.forcedAttack) return true;
    if (attack_.noAttack) return false;
    if (attack_.nextKind == CHARACTER_ATTACK_SKILL && activeSkill_ && activeSkill_->mIgnoreAttRange == 1) return true;
    // Outside the camera's visual area limits, not merely off the screen, a unit holds its attack.
    const Camera& camera = Camera::instance();
    const float mapWidth = World::instance()->getMapSize().width;
    const float x = position_.x;
    // Both bands include their borders. An x below 0 or past the map's width lies in neither, so
    // such a unit goes on to the range tests.
    if ((x >= 0 && x <= camera.getVisualAreaLeft()) || (x >= camera.getVisualAreaRight() && x <= mapWidth))
        return false;
    Model* target = nearEnemy_.get();
    if (!target) return false;
    if (isMonster() && attack_.current.mAttackType == UNIT_ATTACK_MELEE && !isNpc() && !target->isBossDragon()) {
        return meleeReaches(target);
    }
    // Here the horizontal gap counts, not getAtkRange(). Facing left, a unit at 500 attacks a
    // dragon at 420, as 80 exceeds 70; with the dragon at 440 it is turned right instead, so this
    // check can change dir_.
    if (target->isBossDragon() && (isRangedJob(identity_.job) || attack_.current.mAttackType == UNIT_ATTACK_MELEE)) {
        if (dir_ == OBJ_DIR_LEFT) {
            if (x - target->position_.x > kDragonFrontGap) return true;
            setDir(OBJ_DIR_RIGHT);
            return false;
        }
        return x > target->position_.x;
    }
    const int dx = static_cast<int>(target->position_.x - x);
    const int dy = static_cast<int>(target->position_.y - position_.y);
    const float range = getAtkRange();
    // Squares are compared to spare the root, and the border counts: dx 60 and dy 80 with a range
    // of 100 give 10000 <= 10000.
    return static_cast<float>(dx * dx + dy * dy) <= range * range;
}

// With a range of 100 the reach is 80, laid from the unit's x towards the side it faces. The
// target's box is centred on its own x: a body 100 wide counts as 70, from 35 left to 35 right.
bool Model::meleeReaches(Model* target) const {
    const float reach = kMeleeReach * getAtkRange();
    const float left = dir_ == OBJ_DIR_LEFT ? position_.x - reach : position_.x;
    const engine::Rect attackBox(left, position_.y, reach, kMeleeHeight);
    const engine::Rect body = bodyBox(*target);
    const float w = body.size.width * kTargetBoxShare, h = body.size.height * kTargetBoxShare;
    const engine::Rect targetBox(target->position_.x - w / 2, target->position_.y - h, w, h);
    return attackBox.intersects(targetBox);
}

bool Model::canMove() const {
    if (isDie() || identity_.neverDiesKind != 0) return false;
    return motion_.speed.x > kMinMoveSpeed || motion_.speed.y > kMinMoveSpeed;
}

bool Model::canFly() const {
    return motion_.moveType == MODEL_MOVE_FLY_TO_TARGET || motion_.moveType == MODEL_MOVE_RANDOM_FLY;
}

float Model::getPriestAruaRangeX() const { return identity_.job == PLAYER_JOB_9 ? kPriestAuraRange : 0.0f; }

// Half the body size away from the enemy, at the same height: x 300, size 80 and an enemy at 350
// give 260. With no enemy, or one at the same x, the point lies to the right.
engine::Point Model::getMoveBackPoint() {
    const float away = nearEnemy_ && nearEnemy_->position_.x > position_.x ? -1.0f : 1.0f;
    return {position_.x + away * bodySize_.x / 2, position_.y};
}

void Model::makeFlyMonsterSmart() {
    if (identity_.type == MODEL_TYPE_MONSTER && canFly()) {
        // The draw is stored, not repeated for each search; findEnemyBy() reads it.
        motion_.avoidTanks = World::instance()->fightRandom(kAvoidTanksChance, kAvoidTanksDrawId);
    }
}

void Model::doNoEnemy() {
    World* world = World::instance();
    if (identity_.type == MODEL_TYPE_FOLLOWER) {
        Model* header = world->getHeader();
        if (header && isMoveTo(header)) {
            setFaceTo(header);
            changeState(MODEL_STATE_MOVE);
            changeAni(MODEL_ANI_MOVE);
        } else {
            moveTo(OBJ_DIR_RIGHT);
        }
        return;
    }
    if (canFly()) {
        changeState(MODEL_STATE_MOVE);
        setFlyState(MODEL_FLY_WANDER);
        changeAni(MODEL_ANI_MOVE);
        return;
    }
    if (!onGround_) return;
    // Followers and flyers have returned by now, so the pose is left to the player's units on the
    // ground. A unit whose winPose is already set goes on to stand.
    if (world->getIsTimeToAniWin() && !life_.winPose && isMyPlayer()) {
        changeState(MODEL_STATE_WIN);
        changeAni(MODEL_ANI_WIN);
        engine::logDebug("mIsTimeToAniWin do!!!");
        return;
    }
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
}
