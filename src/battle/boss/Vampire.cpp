/*
 * Chooses an attack in initAttack from the boss's HP, its recent attacks and its target, and plays
 * it in doAttack. Charge and flight are chains of animations: chargeStep and flightStep read
 * curAni_ and move on through switchTo, while the other attacks end with their single animation.
 * Independently of the attacks, update compares HP with the wave limits and calls monsters, with
 * waves_ remembering which calls were made.
 */
#include "battle/boss/Vampire.h"

#include <cmath>
#include <cstdint>

#include "battle/boss/BossMotion.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

constexpr int kStartAttack = 1;
constexpr int kSpecials = 5;
constexpr int kFlightAttack = 4;
constexpr BossAttack kAttacks[] = {
    {1, MODEL_ANI_ATTACK, 0}, {2, Vampire::kChargeStart, 1}, {3, 7, 2}, {4, Vampire::kFlightStart, 3}, {5, 14, 4},
};
constexpr int kMoreAnimations[] = {5, 6, 9, 10, 11, 12, 13};
// Below this share of its maximum HP the vampire is weak.
constexpr double kWeakShare = 0.1;
constexpr float kFarTarget = 200.0f;

}  // namespace

Vampire::Vampire() : Boss(kSpecials) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> Vampire::attackTable() const { return kAttacks; }

std::span<const int> Vampire::extraAttackAnimations() const { return kMoreAnimations; }

BossRandom& Vampire::random() {
    static BossRandom random;
    return random;
}

// Weapon 1 gives attack 2 and weapon 2 attack 1; the others their own number.
void Vampire::storeWeaponAttack(int i, const AttProp& prop) {
    Boss::storeWeaponAttack(i == 1 ? 2 : i == 2 ? 1 : i, prop);
}

void Vampire::finishLoadingAttacks() { attack_.current = getAttackPropOf(1); }

// Numbers above 4 all take the property of attack 5.
void Vampire::takeAttack(int n) { attack_.current = getAttackPropOf(n > 4 ? 5 : n); }

// Only applies the number already chosen, so nextAttProp has to run first. For the flight it also
// draws one or two passes.
void Vampire::updateAttProp() {
    takeAttack(attackNumber_);
    if (attackNumber_ == kFlightAttack) flightRepeat_ = randomRange(1, 3);
}

void Vampire::nextAttProp() {
    const double maxHp = static_cast<double>(static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)));
    // Comes first, so a weak vampire skips the repeat check and needs no target. With a maximum of
    // 1000 it is weak below 100 HP.
    if (static_cast<double>(vitals_.hp) < kWeakShare * maxHp) {
        const int n = randomRange(2, 6);
        // Draws run from 2 to 5 and 3 becomes 2, so attack 2 comes up half the time and 4 and 5 a
        // quarter each.
        attackNumber_ = n == 3 ? 2 : n;
    } else if (const int r = checkRepeat(); r > 0) {
        // A repeated attack gives way to attack 3, and a repeated attack 3 to attack 2.
        attackNumber_ = r == 3 ? 2 : 3;
    } else if (!nearEnemy_) {
        return;
    } else if (nearEnemy_->getState() == MODEL_STATE_DRAG) {
        // Of the draws 1 to 6, four give attack 3 and two give attack 2.
        attackNumber_ = randomRange(1, 7) > 2 ? 3 : 2;
    } else if (std::fabs(nearEnemy_->getPosition().x - position_.x) >= kFarTarget) {
        attackNumber_ = randomRange(2, 6);
    } else {
        const int n = randomRange(1, 6);
        // Attack 3 is replaced by 1, which gets two of the five draws.
        attackNumber_ = n == 3 ? 1 : n;
    }
    addToQueue(attackNumber_);
}

void Vampire::initAttack() {
    nextAttProp();
    updateAttProp();
    Boss::initAttack();
}

// --- reinforcements -----------------------------------------------------------------------------------------------

void Vampire::update(float dt) {
    callReinforcements();
    Boss::update(dt);
}

// Wave 0, and a wave whose member is missing, uses the vampire's own x.
float Vampire::waveX(int wave) const {
    World* world = World::instance();
    const Model* member = wave == 1 ? world->getHeader() : wave == 2 ? world->getMyModel(1) : nullptr;
    return member ? member->getPosition().x : position_.x;
}

void Vampire::callReinforcements() {
    const double maxHp = static_cast<double>(static_cast<int64_t>(getValue(MODEL_ATTR_MAX_HP)));
    World* world = World::instance();
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    const int helper = row ? row->mMonsterValue : 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        auto& called = waves_[static_cast<std::size_t>(wave)];
        // Waves are checked independently, so one blow from 80 % to 20 % calls all three, twelve
        // monsters, in the same update.
        if (called || static_cast<double>(vitals_.hp) >= kWaveShares[wave] * maxHp) continue;
        // Set before any monster is made, so a wave that yields none is not tried again every
        // frame.
        called = true;
        const engine::Point at(waveX(wave), 0);
        for (int i = 0; i < kMonstersPerWave && helper > 0; ++i) {
            engine::Ref<Model> monster = world->createModel(helper, at, MODEL_TYPE_MONSTER, 0);
            if (monster) world->addModel(monster);
        }
    }
}

// --- the attack step ----------------------------------------------------------------------------------------------

void Vampire::switchTo(int ani) {
    changeAni(ani);
    attack_.lastMountFrame = -1;
}

void Vampire::endAttack() {
    switchTo(MODEL_ANI_STAND);
    attack_.readyTime = getAtkFreq();
}

void Vampire::doAttack(float dt) {
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    const bool ended = frame < attack_.lastMountFrame;
    const int ani = curAni_;
    if (ani >= kChargeStart && ani <= kChargeEnd) {
        chargeStep(dt, frame, ended);
    } else if (ani >= kFlightStart && ani <= kFlightTurn) {
        flightStep(dt, frame, ended);
    } else if (ended) {
        endAttack();
    }
    // After a switch, frame still belongs to the old animation and must not be handled or stored
    // for the new one. In a looping charge or flight the animation stays the same, so its frames
    // are handled again in each loop.
    if (curAni_ != ani || frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Vampire::chargeStep(float dt, int, bool ended) {
    if (curAni_ == kChargeStart && ended) {
        switchTo(kCharge);
        bossmotion::turnAwayFromEdge(*this);
    } else if (curAni_ == kCharge) {
        // The charge ends when the run can go no further, whatever frame its animation shows.
        if (!bossmotion::runAcrossVisualArea(*this, kChargeSpeed * dt, kRunMargin)) switchTo(kChargeEnd);
    } else if (curAni_ == kChargeEnd && ended) {
        endAttack();
    }
}

void Vampire::flightStep(float dt, int, bool ended) {
    if (curAni_ == kFlight) {
        // The flight's speed comes from the attack's property, while the charge uses a constant.
        const float step = attack_.current.mVelocityX * dt;
        if (!bossmotion::runAcrossVisualArea(*this, step, kRunMargin)) switchTo(kFlightTurn);
        return;
    }
    if (!ended) return;
    switch (curAni_) {
        case kFlightStart:
            switchTo(kFlightRise);
            break;
        case kFlightRise:
            switchTo(kFlight);
            bossmotion::turnAwayFromEdge(*this);
            break;
        case kFlightTurn: {
            // The count is compared before it is lowered. Starting at 2, the first turn sees 2 and
            // rises again, the second sees 1 and goes to the last animation: two passes. Starting
            // at 1 gives one.
            const int before = flightRepeat_--;
            switchTo(before <= 1 ? kFlightLast : kFlightRise);
            bossmotion::turnAwayFromEdge(*this);
            break;
        }
        case kFlightLast:
            endAttack();
            break;
        default:
            break;
    }
}
