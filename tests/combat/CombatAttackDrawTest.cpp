#include <gtest/gtest.h>

#include "combat/CombatArena.h"
#include "support/engine/GlTestContext.h"

namespace {

using arena::Arena;
using arena::attack;

class CombatAttackDraw : public GlTestContext {};

// Every kind draws in its own way (rotated flights, rows of beam segments with a head, a tail and their end marks,
// wobbling rocks, the time stop's two sprites): each is drawn on every frame it lives, with no sanitizer report.
TEST_F(CombatAttackDraw, EveryKindDrawsOnEveryFrameItLives) {
    const std::vector<AttProp> kinds = {
        attack(9401, 1),
        attack(9402, 3),
        attack(9403, 2, 0, 1, 1),
        attack(9404, 30, 0, 1),
        attack(9405, 22),
        attack(9406, 34, 600, 1, 0, 2),
        attack(9407, 11, 400, 1, 3),
        attack(9408, 39, 400, 1),
        attack(9409, 45, 0, 0.3f),
        attack(9410, 26, 300),
        attack(9411, 24, 40, 1, 0, 3),
        attack(9412, 20, 300, 1, 1),
    };
    for (const AttProp& p : kinds) {
        Arena a;
        a.owner().attack().current = p;
        AttObjMgr::instance().addObj(&a.owner(), &a.mount, false);
        int drawn = 0;
        for (int i = 0; i < 90 && a.step(); ++i) {
            clear();
            AttObjMgr::instance().draw();
            ++drawn;
        }
        EXPECT_GT(drawn, 0) << p.mAttackType;
    }
}

}  // namespace
