/*
 * Runs a table of attack kinds through the arena and checks that each shows its own effect. Three
 * functions build the rows, grouped by how the attacks behave, and arena::play() arranges,
 * launches and steps a row in a fresh arena while asking its effect on the frames. An effect
 * therefore judges one moment and may be false on most of them; it has to be true at some frame
 * while the objects it looks for are still alive. The boss spawner has a test of its own because
 * it does not end by itself.
 */
#include <gtest/gtest.h>

#include "battle/attack/boss/WBAttObj.h"
#include "battle/attack/control/EffectObj.h"
#include "battle/attack/control/RayObject.h"
#include "battle/attack/control/RetrieveObj.h"
#include "battle/attack/falling/LaunchUpObj.h"
#include "battle/attack/falling/RandDropObj.h"
#include "battle/attack/flying/FireObj.h"
#include "battle/attack/flying/ProjectileObject.h"
#include "battle/attack/placed/OnEnemyConti.h"
#include "battle/attack/placed/RangeAttObj.h"
#include "battle/attack/storm/CircleRound.h"
#include "combat/CombatArena.h"

namespace {

using arena::Arena;
using arena::attack;
using arena::Row;

// Counts the objects alive at this moment, and by dynamic_cast also those of classes derived from
// Kind, whereas Arena::seenCount compares exact types and includes objects already gone.
template <class Kind>
int liveCount(const Arena& a) {
    int n = 0;
    for (const auto& obj : a.live())
        if (dynamic_cast<const Kind*>(obj.get())) ++n;
    return n;
}

// Gives the member function a plain name that the rows can pass as their effect.
bool foeHurt(Arena& a) { return a.foeHurt(); }

// The foe stands 300 points from the owner, far beyond a plain strike of the owner's mount point: only a kind that
// travels, lands on the target or reaches along a ray can hurt it.
std::vector<Row> flyingAndPlacedRows() {
    // Rows are filled by position: text, property, arrange, launch, effect. A nullptr in the third
    // place means nothing to arrange, and in the fourth the default launch through the manager, so
    // neither can be left out when an effect follows.
    return {
        {"a straight bolt flies to the foe", attack(9001, 1), nullptr, nullptr, foeHurt},
        {"a lob falls on the foe", attack(9003, 3), nullptr, nullptr, foeHurt},
        {"a bolt launched by its mount point's angle", attack(9013, 13), nullptr, nullptr, foeHurt},
        {"a curving shot sinks onto a near foe", attack(9017, 17, 300),
         [](Arena& a) { a.foe().setPosition(Arena::kOwnerX + 120, Arena::kGround); }, nullptr, foeHurt},
        {"a level shot", attack(9025, 25), nullptr, nullptr, foeHurt},
        {"an exploding bolt bursts on the foe", attack(9008, 8), nullptr, nullptr,
         [](Arena& a) { return a.foeHurt() && a.seen().size() >= 2; }},
        {"an exploding lob", attack(9009, 9), nullptr, nullptr, foeHurt},
        {"a high lob from the top of the screen", attack(9010, 10), nullptr, nullptr, foeHurt},
        {"a summoning shot's burst calls a slime",
         attack(9014, 14, 400, 1, 0, 0, [](AttProp& p) { p.mCollAniID = 1001; }), nullptr,
         [](Arena& a) { AttObjMgr::instance().addObj(&a.owner(), &a.mount, true, true, a.foe().getPosition()); },
         [](Arena& a) { return a.summonedCount() == 1; }},
        {"a parallel shot flies straight and bursts", attack(9029, 29), nullptr, nullptr, foeHurt},
        {"a strike appears on the foe", attack(9004, 4), nullptr, nullptr, foeHurt},
        {"a strike set down under the foe", attack(9023, 23), nullptr, nullptr, foeHurt},
        {"a chain of three strikes marches from the foe", attack(9024, 24, 40, 1, 0, 3), nullptr, nullptr,
         [](Arena& a) { return a.foeHurt() && a.seenCount<OnEnemyConti>() == 3; }},
        {"a chain from in front of the owner reaches the foe", attack(9032, 32, 100, 1, 0, 5), nullptr, nullptr,
         foeHurt},
        {"five scattered strikes around the foe, one after another", attack(9011, 11, 400, 1, 5), nullptr, nullptr,
         [](Arena& a) {
             // Penetration 5 is the number of strikes here. The effect is met when a live object
             // has counted down to 0, that is, after the strikes have been made one by one and
             // before the object goes.
             for (const auto& obj : a.live())
                 if (auto* range = dynamic_cast<const RangeAttObj*>(obj.get()); range && range->getStrikeCount() == 0)
                     return true;
             return false;
         }},
        {"three shots at once", attack(9040, 40, 400, 1, 0, 0, [](AttProp& p) { p.mCount = 3; }), nullptr, nullptr,
         [](Arena& a) { return liveCount<ProjectileObject>(a) == 3; }},
    };
}

// Attacks whose object or owner changes place. Several effects compare positions, so they depend
// on the arena's fixed places, such as the owner starting at x 750.
std::vector<Row> movingRows() {
    return {
        {"a dash carries its owner and leaves fire",
         [] {
             // The fire must be registered before the dash can name its id in mAttAniID2. The
             // lambda called on the spot gives that order inside the initializer list.
             const AttProp fire = attack(9118, 0, 0, 0.5f);
             return attack(9018, 18, 300, 1, 0, 0, [&](AttProp& p) { p.mAttAniID2 = fire.mId; });
         }(),
         nullptr, nullptr,
         [](Arena& a) { return a.owner().getPosition().x > Arena::kOwnerX && liveCount<FireObj>(a) >= 1; }},
        {"a storm rolls to the foe", attack(9020, 20, 0, 0, 1), nullptr, nullptr, foeHurt},
        {"a storm that carries its owner throws the foe into a storm fall", attack(9038, 38, 300, 1.5f, 1), nullptr,
         nullptr, [](Arena& a) { return a.foe().storm().state == 1 && a.owner().getPosition().x > Arena::kOwnerX; }},
        {"a boomerang reaches the foe and comes back", attack(9039, 39, 400, 2), nullptr, nullptr,
         [](Arena& a) {
             // The first boomerang found in phase 1 decides the frame: the foe must have been hurt
             // by then.
             for (const auto& obj : a.live())
                 if (auto* c = dynamic_cast<const CircleRound*>(obj.get()); c && c->getPhase() == 1) return a.foeHurt();
             return false;
         }},
        {"a rock thrown up turns over and falls back", attack(9026, 26, 300), nullptr, nullptr,
         [](Arena& a) {
             // At 300 the whole rise and fall takes 600 / 700 s, so the turn at the top is due
             // after about 0.43 s, near frame 13.
             for (const auto& obj : a.live())
                 if (auto* up = dynamic_cast<const LaunchUpObj*>(obj.get()); up && up->isFlipped()) return true;
             return false;
         }},
        {"a shot up leaves through the top of the map", attack(9027, 27, 600), nullptr, nullptr,
         [](Arena& a) {
             // y grows downwards, so below 50 means close to the top of the map. Not being flipped
             // tells this shot from the rock above, which turns over and comes back.
             for (const auto& obj : a.live())
                 if (auto* up = dynamic_cast<const LaunchUpObj*>(obj.get()); up && !up->isFlipped())
                     return obj->getPosition().y < 50 && !up->isFlipped();
             return false;
         }},
        {"a chain of three rocks falls across the map", attack(9034, 34, 600, 1, 0, 2), nullptr, nullptr,
         [](Arena& a) { return a.seenCount<RandDropObj>() == 3; }},
        {"an effect shown at once under the owner", attack(9036, 36), nullptr, nullptr,
         [](Arena& a) { return !a.live().empty() && a.live().front()->getPosition().x == a.owner().getPosition().x; }},
    };
}

std::vector<Row> controlRows() {
    // Both summon kinds share these settings: mCollAniID picks the monster to call and mCount how
    // many, so each row expects two units summoned by the owner.
    auto callProp = [](int id, int type) {
        return attack(id, type, 400, 3, 0, 0, [](AttProp& p) {
            p.mCollAniID = 1001;
            p.mCount = 2;
        });
    };
    return {
        {"a level beam hits the foe and the foe behind it", attack(9002, 2, 0, 1, 1), [](Arena& a) { a.mount.y = -10; },
         nullptr, [](Arena& a) { return a.foeHurt() && a.secondFoe().getHP() < Arena::kFullHp; }},
        {"a sweeping beam swings up onto a near foe", attack(9030, 30, 0, 2),
         [](Arena& a) { a.foe().setPosition(Arena::kOwnerX + 150, Arena::kGround); }, nullptr, foeHurt},
        {"a summon calls two slimes beside the foe", callProp(9021, 21), nullptr, nullptr,
         [](Arena& a) { return a.summonedCount() == 2; }},
        {"a summon at the mount point", callProp(9043, 43), nullptr, nullptr,
         [](Arena& a) { return a.summonedCount() == 2; }},
        {"a time stop holds the foe", attack(9022, 22), nullptr, nullptr,
         [](Arena& a) { return a.foe().isPauseAni() && World::instance()->flags().blackBackground; }},
        {"a pull drags the foe towards a point behind the owner", attack(9033, 33), nullptr, nullptr,
         [](Arena& a) { return a.foe().getPosition().x < Arena::kFoeX; }},
        {"a pull towards the owner", attack(9044, 44, 100), nullptr, nullptr,
         [](Arena& a) { return a.foe().getPosition().x < Arena::kFoeX; }},
        {"a twine binds the foe", attack(9045, 45, 0, 0.5f), nullptr, nullptr,
         [](Arena& a) { return a.foe().hurt().twine; }},
        {"an effect hit deals no damage", attack(9028, 28),
         [](Arena& a) { a.foe().setPosition(Arena::kOwnerX + 50, Arena::kGround); }, nullptr,
         [](Arena& a) {
             // Looks at the foe while the object flagged as an effect hit is alive. With no such
             // object the frame counts as not met, so an attack that never showed the flag would
             // fail the row.
             for (const auto& obj : a.live())
                 if (obj->isEffectHit()) return !a.foeHurt();
             return false;
         }},
        {"a heal restores a fifth of each ally", attack(9019, 19), nullptr,
         [](Arena& a) {
             // The percentage is not part of the property and is set on the new object before the
             // first step applies it: 20 of 1000 lifts the ally from 500 to 700. addObj may return
             // null, and the row then fails by its effect.
             if (AttObj* obj = AttObjMgr::instance().addObj(&a.owner(), &a.mount, false)) obj->setRetrieveValue(20);
         },
         [](Arena& a) { return a.ally().getHP() > Arena::kHurtHp && !a.foeHurt(); }},
        {"a heal of the owner's target alone", attack(9041, 41), [](Arena& a) { a.owner().setNearEnemy(&a.ally()); },
         [](Arena& a) {
             // The ally was made the owner's target in the arrange step, which has to come before
             // the launch, since this kind heals the target and not the whole side.
             if (AttObj* obj = AttObjMgr::instance().addObj(&a.owner(), &a.mount, false)) obj->setRetrieveValue(20);
         },
         [](Arena& a) { return a.ally().getHP() > Arena::kHurtHp; }},
        {"a mana restore", attack(9042, 42), [](Arena& a) { a.ally().setMaxMP(100); },
         [](Arena& a) {
             // The arrange step gives the ally a maximum of 100 MP to fill; 15 percent of it is
             // the 15 expected. The foe staying at 0 shows that the other side gets nothing.
             if (AttObj* obj = AttObjMgr::instance().addObj(&a.owner(), &a.mount, false)) obj->setRetrieveValue(15);
         },
         [](Arena& a) { return a.ally().getMP() == 15 && a.foe().getMP() == 0; }},
    };
}

// All three tables are built before the first row plays, so the properties that attack() registers
// are in the attack table together. Give a new row an id of its own; the rows use 9000 plus the
// kind's number, and the dash's fire uses 9118.
TEST(CombatArena, EveryAttackKindDoesItsOwnThingAndLeavesNothingBehind) {
    for (const auto& rows : {flyingAndPlacedRows(), movingRows(), controlRows()})
        for (const Row& row : rows) arena::play(row);
}

TEST(CombatArena, TheBossMeteorSpawnerRainsUntilTheChapterEnds) {
    // The launch builds the spawner directly from the owner, who must already be on the monsters'
    // side. The last two values are 60 frames, or 2 seconds, and the flag that lets the spawner
    // outlive them until the chapter is cleaned.
    Row row{"the ultra attack rains meteors",
            attack(9999, 1),
            [](Arena& a) { a.ownerIsAMonster(); },
            [](Arena& a) { AttObjMgr::instance().addAttObj(WBAttObj::createWithModel(&a.owner()).get()); },
            [](Arena& a) {
                // Searches for an object flagged as the ultra attack, wherever it is in the list.
                for (const auto& obj : a.live())
                    if (obj->isUltraAttack()) return true;
                return false;
            },
            60,
            true};
    arena::play(row);
}

}  // namespace
