/*
 * Draws the numbers behind the attack choices, from the shared generator or a scripted source;
 * both forms of pick go through range and range through next, so a script controls them all.
 */
#include "battle/boss/BossRandom.h"

#include <cstdlib>

#include "app/util/TimeUtil.h"

namespace {

constexpr int kPickMin = 1, kPickMax = 100;

// A function-local static is built on first use, so a source can be set even while other statics
// are still being initialised.
std::function<long()>& scriptedSource() {
    static std::function<long()> source;
    return source;
}

}  // namespace

void BossRandom::setSource(std::function<long()> source) { scriptedSource() = std::move(source); }

long BossRandom::next() {
    if (scriptedSource()) return scriptedSource()();
    if (!seeded_) {
        srand48(static_cast<long>(TimeUtil::currentTimeMillis()));
        seeded_ = true;
    }
    return lrand48();
}

int BossRandom::range(int min, int max) {
    if (max <= min) return min;
    const long span = static_cast<long>(max) - min;
    return min + static_cast<int>(next() % span);
}

int BossRandom::pick(int a, int b, int c, int pa, int pb, int pc) { return pick(a, b, c, 0, pa, pb, pc, 0); }

int BossRandom::pick(int a, int b, int c, int d, int pa, int pb, int pc, int pd) {
    const int r = range(kPickMin, kPickMax);
    // With weights 40, 20, 30 and 0, r from 1 to 39 gives a, 40 to 59 gives b, 60 to 89 gives c,
    // and 90 to 99 gives 0.
    if (r < pa) return a;
    if (r < pa + pb) return b;
    if (r < pa + pb + pc) return c;
    if (r < pa + pb + pc + pd) return d;
    return 0;
}
