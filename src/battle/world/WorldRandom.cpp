/*
 * Makes the seeded draws that decide fight chances, noting their count and last value in draws_,
 * and gathers battle statistics; setRandomSeed must run before fightRandom can draw.
 */
#include "app/util/Random.h"
#include "battle/unit/Model.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"

namespace {

constexpr float kChanceScale = 10000;

}  // namespace

bool World::fightRandom(float p, int /*tag*/) {
    if (!draws_.generator) {
        engine::log("mFightRandom is nil!");
        return false;
    }
    const float a = p * kChanceScale;
    // Chances of 1 or more, and of 0 or less, are settled without a draw, so the count and last
    // value stay unchanged.
    if (a >= kChanceScale) return true;
    if (p <= 0) return false;
    const int b = draws_.generator->nextInt(static_cast<int>(kChanceScale));
    ++draws_.count;
    draws_.last = b;
    // For p = 0.25, a is 2500: a draw of 2500 still succeeds and 2501 fails.
    return static_cast<int>(a) >= b;
}

int World::doFinalFightRandom() {
    const int b = draws_.generator ? draws_.generator->nextInt() : 0;
    ++draws_.count;
    draws_.last = b;
    return b;
}

void World::setRandomSeed(int seed) {
    if (!draws_.generator) draws_.generator = engine::make<Random>();
    draws_.generator->random(static_cast<long long>(seed));
    cleanFightRandResult();
}

void World::cleanFightRandResult() {
    draws_.count = 0;
    draws_.last = -1;
}

void World::cleanStatData() { stats_ = BattleStatistics{}; }

void World::statisticsPlayerHpLeft() {
    stats_.hpLeft = 0;
    for (const auto& member : units_.members)
        if (member) stats_.hpLeft += static_cast<int>(member->getHP());
}

HurtStatisticsMgr* HurtStatisticsMgr::instance() {
    static HurtStatisticsMgr* manager = new HurtStatisticsMgr();
    return manager;
}
