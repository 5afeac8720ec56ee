/*
 * Runs an attack cycle in which the choice is made when an attack starts, not when the last one
 * ends. initAttack calls updateAttProp before the base version, so the base starts the newly
 * chosen attack. doAttack then plays it, pulling the team during the pull attack, and on the wrap
 * of the animation only stands the boss up and restarts the wait.
 */
#include "battle/boss/Dragon.h"

#include "battle/world/World.h"
#include "core/Log.h"

namespace {

constexpr int kStartAttack = 1;
constexpr BossAttack kAttacks[] = {{1, MODEL_ANI_ATTACK, 0}, {2, 4, 1}, {3, 5, 2}, {4, 6, 3}};
constexpr int kSpecials = 4;

}  // namespace

Dragon::Dragon() : Boss(kSpecials) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> Dragon::attackTable() const { return kAttacks; }

BossRandom& Dragon::random() {
    static BossRandom random;
    return random;
}

void Dragon::storeWeaponAttack(int i, const AttProp& prop) {
    engine::logDebug("#### dragon(edit) =%d idx=%d attpropId=%d", prop.mId, i, prop.mId);
    Boss::storeWeaponAttack(i, prop);
}

// Attack 1 matches the starting attack number, so loading needs no draw and leaves the queue
// untouched.
void Dragon::finishLoadingAttacks() { attack_.current = getAttackPropOf(1); }

void Dragon::takeAttack(int n) {
    // Attacks 1 to 3 are themselves; any other number takes the last special attack.
    attack_.current = getAttackPropOf(n >= 1 && n <= 3 ? n : specialCount_);
}

void Dragon::nextAttProp() {
    if (const int r = checkRepeat(); r > 0) {
        attackNumber_ = r == 4 ? 2 : 4;
    } else if (!nearEnemy_) {
        // Without a target the previous number stays and is not queued, so it does not count as a
        // repeat.
        return;
    } else if (nearEnemy_->getState() == MODEL_STATE_DRAG) {
        attackNumber_ = roll(3) == 1 ? 4 : 1;
    } else {
        const int r = randomRange(1, 7);
        const bool targetRight = static_cast<int>(nearEnemy_->getPosition().x - position_.x) > 0;
        // r runs from 1 to 6. Values 1 to 4 are used as they are, while 5 and 6 become attack 2
        // for a target on the right and 3 otherwise, so the attack for that side comes up on three
        // draws of six.
        attackNumber_ = r > 4 ? (targetRight ? 2 : 3) : r;
    }
    addToQueue(attackNumber_);
}

void Dragon::initAttack() {
    updateAttProp();
    Boss::initAttack();
}

void Dragon::doAttack(float dt) {
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    if (frame < attack_.lastMountFrame) {
        // No end-of-attack handling and no new choice: the next attack chooses when it starts.
        changeAni(MODEL_ANI_STAND);
        attack_.lastMountFrame = -1;
        attack_.readyTime = getAtkFreq();
        return;
    }
    // This stands before the same-frame return below, so the pull acts on each update and not once
    // per animation frame; scaling by dt keeps its speed steady.
    if (curAni_ == findAttack(kPullAttack)->ani && frame <= kLastPullFrame) pullTeam(dt);
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Dragon::pullTeam(float dt) {
    const float mouth = dir_ == OBJ_DIR_LEFT ? position_.x - kPullGap : position_.x + kPullGap;
    const float step = kPullSpeed * dt;
    for (int slot = 1; slot <= 3; ++slot) {
        Model* member = World::instance()->getMyModel(slot);
        if (!member) continue;
        const engine::Point& at = member->getPosition();
        // Facing left at 800, the boss has its mouth at 650; with dt 0.05 a member at 700 moves 20
        // points to 680, and one at 600 moves to 620.
        member->setPosition(at.x > mouth ? at.x - step : at.x + step, at.y);
    }
}
