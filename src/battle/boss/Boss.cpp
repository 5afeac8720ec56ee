/*
 * Runs a boss through a repeating cycle: the ready time counts down, initAttack starts the
 * animation that attackTable gives for attackNumber_, and each new frame of it is handled as a
 * mount point. When the frame index falls back, the attack is over, the ready time is set anew and
 * the next attack is taken. The attack properties are loaded beforehand from the skill and the
 * weapons. The rest chooses targets, decides on escape and remembers the last two numbers queued.
 */
#include "battle/boss/Boss.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"

namespace {

// The ready time runs this many times faster below these shares of the maximum HP.
constexpr double kDesperateShare = 0.1, kWeakShare = 0.5;
constexpr float kDesperateSpeed = 4.0f, kWeakSpeed = 2.0f;
// The target search starts from this distance; nothing farther is ever chosen.
constexpr int kFarthestTarget = 99999;
constexpr int kMpPerAttackStart = 10;

const AttProp kNoAttack{};

}  // namespace

// The count is forced into the allowed range, so 0 becomes 1; the checks on attack numbers below
// rely on it.
Boss::Boss(int specialCount) : specialCount_(std::clamp(specialCount, 1, kMaxSpecialAttacks)) {
    identity_.isBoss = true;
}

Boss::~Boss() = default;

const AttProp& Boss::getAttackPropOf(int n) const {
    if (n == kNormalAttack) return normal_;
    // Special n is stored at index n - 1. A number out of range gets the shared empty attack, so
    // the returned reference is valid in every case.
    if (n >= 1 && n <= specialCount_) return specials_[static_cast<size_t>(n - 1)];
    return kNoAttack;
}

// A number that is neither the normal attack nor a special within the count is ignored.
void Boss::setAttackPropOf(int n, const AttProp& prop) {
    if (n == kNormalAttack) {
        normal_ = prop;
    } else if (n >= 1 && n <= specialCount_) {
        specials_[static_cast<size_t>(n - 1)] = prop;
    }
}

// --- loading the attacks ---------------------------------------------------------------------------------------

void Boss::initAttackProp() {
    loadNormalAttack();
    int i = 0;
    for (const auto& [key, weapon] : weapons_) {
        // Counted before the null test, so that an empty entry keeps its number: if the second
        // weapon is missing, the third still becomes special 3.
        ++i;
        if (!weapon) continue;
        // The weapons go into the same slot one after another, so the last one present stays
        // equipped after loading.
        if (equip_) equip_->setEquipItem(weapon, Equip::kWeaponSlot);
        const MonsterItemSection* row = MonsterItemDataMgr::instance().getMonsterItemBy(weapon->itemId, getMonsterID());
        const AttProp* prop = row ? AttDataMgr::instance().getAttProp(row->getAttAniID1()) : nullptr;
        if (prop) storeWeaponAttack(i, *prop);
    }
    finishLoadingAttacks();
}

void Boss::loadNormalAttack() { normal_ = attack_.skill; }

void Boss::storeWeaponAttack(int i, const AttProp& prop) {
    // Weapons beyond the boss's number of specials are passed over.
    if (i >= 1 && i <= specialCount_) setAttackPropOf(i, prop);
}

// --- the attack cycle ------------------------------------------------------------------------------------------

void Boss::updateAttProp() {
    // takeAttack works from attackNumber_, so the number has to be settled first.
    nextAttProp();
    takeAttack(attackNumber_);
}

// An unknown number leaves the current attack and its kind as they were.
void Boss::takeAttack(int n) {
    if (n == kNormalAttack) {
        attack_.current = normal_;
        // The normal attack carries the skill kind, since normal_ is filled from attack_.skill;
        // the specials carry the normal kind.
        attack_.curKind = CHARACTER_ATTACK_SKILL;
    } else if (n >= 1 && n <= specialCount_) {
        attack_.current = specials_[static_cast<size_t>(n - 1)];
        attack_.curKind = CHARACTER_ATTACK_NORMAL;
    }
}

void Boss::updateAttReadyTime(float dt) {
    const double hp = static_cast<double>(vitals_.hp);
    const double maxHp = static_cast<double>(static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)));
    float speed = 1.0f;
    // The lower share is tested first, as it lies within the higher one. With 1000 maximum HP, 99
    // gives four times the speed, 100 to 499 twice, and 500 or more the plain speed.
    if (hp < kDesperateShare * maxHp) {
        speed = kDesperateSpeed;
    } else if (hp < kWeakShare * maxHp) {
        speed = kWeakSpeed;
    }
    attack_.readyTime -= dt * speed;
}

// Gives the frame index only while an attack animation is playing. No value means that the boss is
// waiting, has only just started an attack in this call, or has no sprite. The ready time runs in
// each case.
std::optional<int> Boss::stepAttack(float dt) {
    updateAttReadyTime(dt);
    if (!isAttacking()) {
        if (attack_.readyTime <= 0) initAttack();
        return std::nullopt;
    }
    if (!sprite_) return std::nullopt;
    return sprite_->getCurrentFrameIndex();
}

void Boss::doAttack(float dt) {
    // The ready time runs here too, besides the world's own call each frame: a boss in its attack state is ready
    // twice as soon.
    updateAttReadyTime(dt);
    if (isAttacking()) {
        attackAnimationStep();
    } else if (attack_.readyTime <= 0) {
        initAttack();
    }
}

void Boss::attackAnimationStep() {
    if (!sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    // A falling index means that the animation has begun again: going from 9 to 0 ends the attack
    // before frame 0 is handled a second time.
    if (frame < attack_.lastMountFrame) {
        attackAnimationEnded();
        return;
    }
    // An index seen on several updates is handled once: 0, 1, 1, 2 gives three mount points.
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Boss::attackAnimationEnded() {
    attackDone();
    attack_.readyTime = getAtkFreq();
    // The next attack is taken as soon as this one ends, so its property is already current while
    // the ready time runs.
    updateAttProp();
}

const BossAttack* Boss::findAttack(int n) const {
    for (const BossAttack& attack : attackTable())
        if (attack.number == n) return &attack;
    return nullptr;
}

void Boss::initAttack() {
    const BossAttack* attack = findAttack(attackNumber_);
    // A number missing from the table starts nothing; the ready time stays spent, so the next call
    // tries again.
    if (!attack) return;
    if (addsMpOnAttack()) increaseMP(kMpPerAttackStart);
    if (attack->weapon != BossAttack::kNoWeapon) swapModelWeapon(attack->weapon);
    changeAni(attack->ani);
    // Below any real index, so that frame 0 of the new animation counts as new.
    attack_.lastMountFrame = -1;
    if (playsAttackSound()) playAniSound();
}

// There is no flag for attacking; the current animation decides. An attack animation found neither
// in the table nor in the extra list would count as idle, and a new attack could cut it off.
bool Boss::isAttacking() const {
    for (const BossAttack& attack : attackTable())
        if (attack.ani == curAni_) return true;
    const std::span<const int> extra = extraAttackAnimations();
    return std::find(extra.begin(), extra.end(), curAni_) != extra.end();
}

// --- target, range and escape ----------------------------------------------------------------------------------

bool Boss::canAttack() {
    if (!nearEnemy_) return false;
    // Both offsets are cut to whole points, and squares are compared to avoid a root: 60 and 80
    // against a range of 100 is 10000 against 10000, still in range.
    const int dx = static_cast<int>(nearEnemy_->getPosition().x - position_.x);
    const int dy = static_cast<int>(nearEnemy_->getPosition().y - position_.y);
    const float r = getAtkRange();
    return static_cast<float>(dx * dx + dy * dy) <= r * r;
}

Model* Boss::findNearEnemy() { return nearestTarget(true); }

Model* Boss::nearestTarget(bool skipDragged) {
    World* world = World::instance();
    // A unit given here is taken at once, with no test of distance or drag state.
    if (Model* last = world->onlyAlivePlayer()) return last;
    Model* best = nullptr;
    int bestDistance = kFarthestTarget;
    for (const auto& [id, unit] : world->allModels()) {
        Model* c = unit.get();
        if (c == this || c->isDie() || !isEnemy(c) || (skipDragged && c->getState() == MODEL_STATE_DRAG)) continue;
        const int distance = truncatedDistanceTo(*c);
        // With equal distances the unit met later in the map's order wins. Null is returned when
        // no unit passes the tests.
        if (distance <= bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

void Boss::modelAI(float dt) {
    if (shouldEscape()) {
        // Escaping replaces the usual AI for this call.
        escapeFromModel(nearEnemy_);
        return;
    }
    Model::modelAI(dt);
}

void Boss::doMove(float dt) {
    // The boss's own run to its target waits while hurt time is left; until then the base movement
    // applies.
    if (ownEscapeRun_ && walk_.movingToTarget && hurt_.hurtTime <= 0) {
        doMoveTo(dt);
        return;
    }
    Model::doMove(dt);
}

bool Boss::hitOftenAndClose(int threshold) const {
    // The threshold itself is not enough: with 3, the fourth hit is the first that counts.
    return walk_.hitCount > threshold && isTargetClose() && !isAttacking();
}

int Boss::livingCount(int monsterId) {
    int count = 0;
    for (const auto& [id, unit] : World::instance()->allModels())
        if (unit->getMonsterID() == monsterId && !unit->isDie()) ++count;
    return count;
}

bool Boss::isTargetClose() const {
    // Only the horizontal distance matters, so a target far above or below can still be close.
    return nearEnemy_ && std::fabs(nearEnemy_->getPosition().x - position_.x) < kCloseDistance;
}

void Boss::showFace(int aniId, int followUpAni, int loop) {
    // Zero changes nothing, not even the target. A loop of -1 repeats for ever, and any other
    // value plays once and goes on to the follow-up.
    if (loop == 0) return;
    attack_.showFaceAniId = aniId;
    attack_.showFaceLoopForever = loop == -1;
    if (sprite_) sprite_->setCurrentAnimation(aniId, loop == -1, followUpAni);
    // A face shown with the attack animation uses the normal attack's property, whatever attack
    // was current.
    if (aniId == MODEL_ANI_ATTACK) attack_.current = normal_;
    nearEnemy_ = findNearEnemy();
}

// --- the queue -------------------------------------------------------------------------------------------------

void Boss::addToQueue(int n) {
    // The older entry is moved first; the other way round both slots would hold the new number and
    // each call would look like a repeat.
    queue_[1] = queue_[0];
    queue_[0] = n;
}

// Adding 2 and 2 gives 2, adding 2 and 3 gives 0. Zero means no repeat, so two zeros are not
// reported as one.
int Boss::checkRepeat() const { return queue_[0] != 0 && queue_[0] == queue_[1] ? queue_[0] : 0; }
