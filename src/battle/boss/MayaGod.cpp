/*
 * Runs a boss fixed to its place, which chooses among attacks 0, 1 and 2 by repetition and by
 * where its target stands. The third weapon's attack is kept apart in attack0_, and takeAttack
 * makes it current for number 0. When that attack's animation ends, dropRocks scatters rocks that
 * carry normal_ instead.
 */
#include "battle/boss/MayaGod.h"

#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/falling/DropObj.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"

namespace {

constexpr int kStartAttack = 2;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK, 2},
    {1, 4, 0},
    {2, 5, 1},
};
// Rock mode 1 holds back every rock after the fifth.
constexpr int kHeldBackMode = 1, kFirstHeldBackIndex = 5;
constexpr int kMinRockSpeed = 200, kMaxRockSpeed = 600;
constexpr double kTwoTo32 = 4294967296.0;

// A uniform value in [0, 1).
float uniform() { return static_cast<float>(UnitRandom::next32() / kTwoTo32); }

}  // namespace

MayaGod::MayaGod() : Boss(2) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> MayaGod::attackTable() const { return kAttacks; }

BossRandom& MayaGod::random() {
    static BossRandom random;
    return random;
}

void MayaGod::storeWeaponAttack(int i, const AttProp& prop) {
    if (i == 3) {
        attack0_ = prop;
    } else {
        Boss::storeWeaponAttack(i, prop);
    }
}

void MayaGod::takeAttack(int n) {
    if (n == kNormalAttack) {
        attack_.current = attack0_;
    } else if (n >= 1 && n <= specialCount_) {
        attack_.current = getAttackPropOf(n);
    }
}

void MayaGod::nextAttProp() {
    if (const int repeated = checkRepeat(); repeated > 0) {
        // Draws from 0 to 2 until the number differs, so a repeated 2 gives 0 or 1.
        int n = repeated;
        while (n == repeated) n = randomRange(0, 3);
        attackNumber_ = n;
    } else if (!nearEnemy_) {
        // The missing target is dealt with first because the next test reads its position. On a
        // map 1600 wide, a target beyond x = 1200 brings attack 2.
        attackNumber_ = pick(0, 1, 2, 3, 33, 33, 33, 0);
    } else if (!canAttack() || nearEnemy_->getPosition().x > World::instance()->getMapSize().width - kRightEdgeBand) {
        attackNumber_ = 2;
    } else {
        attackNumber_ = pick(0, 1, 2, 3, 33, 33, 33, 0);
    }
    addToQueue(attackNumber_);
}

void MayaGod::attackAnimationEnded() {
    if (curAni_ == MODEL_ANI_ATTACK) dropRocks();
    Boss::attackAnimationEnded();
}

void MayaGod::dropRocks() {
    const int mode = randomRange(1, 3);
    const int width = static_cast<int>(World::instance()->getMapSize().width);
    for (int i = 0; i < kRockCount; ++i) {
        const int x = randomRange(kRockMargin, width - kRockMargin);
        engine::Ref<AttObj> rock = DropObj::createWithModel(this, normal_, {static_cast<float>(x), kRockY});
        const float scale = 0.5f + 0.5f * uniform();
        const int speed = randomRange(kMinRockSpeed, kMaxRockSpeed);
        const float u2 = uniform();
        // In mode 1 the first five rocks wait up to 1 second and the other seven 1.5 to 2, making
        // two waves; in mode 2 all twelve fall in the first wave.
        const float delay = mode == kHeldBackMode && i >= kFirstHeldBackIndex ? 1.5f + 0.5f * u2 : u2;
        if (!rock) continue;
        AttObjMgr::instance().addAttObj(rock);
        rock->setScale({scale, scale});
        rock->setVelocity({0, static_cast<float>(speed)});
        rock->setDelay(delay);
    }
}

// Requests to walk, here and in changeState, become standing, so callers need no special case for
// this boss.
void MayaGod::changeAni(int ani) { Boss::changeAni(ani == MODEL_ANI_MOVE ? MODEL_ANI_STAND : ani); }

void MayaGod::changeState(int state) { Boss::changeState(state == MODEL_STATE_MOVE ? MODEL_STATE_STAND : state); }
