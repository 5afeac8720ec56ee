/*
 * Plays each kind of team skill object in the arena and checks that it harms the foe while the
 * owner and the ally keep their HP. A row pairs an attack record from the sample data with a
 * function that builds the object, fills its parameters and files it with TeamSkillMgr;
 * arena::play then runs the row and applies its check. The owner is entered as a team member with
 * a known attack, because the damage is worked out from the team.
 */
#include <gtest/gtest.h>

#include "battle/attack/team/TeamAttObj1.h"
#include "battle/attack/team/TeamAttObj11.h"
#include "battle/attack/team/TeamAttObj12.h"
#include "battle/attack/team/TeamAttObj2.h"
#include "battle/attack/team/TeamAttObj3.h"
#include "battle/attack/team/TeamAttObj4.h"
#include "battle/attack/team/TeamAttObj5.h"
#include "battle/attack/team/TeamAttObj7.h"
#include "battle/attack/team/TeamAttObj8.h"
#include "battle/attack/team/TeamAttObj9.h"
#include "battle/skill/TeamSkillMgr.h"
#include "combat/CombatArena.h"
#include "data/skill/TeamSkillDataMgr.h"

namespace {

using arena::Arena;
using arena::Row;

// The sample's level-1 attack of a team skill.
AttProp teamAttack(int skill) {
    // Runs while the rows are built and again inside teamObject's function, so it loads the data
    // itself and relies on no earlier set-up.
    battletest::useSampleBattleData();
    TeamSkillDataMgr::instance().loadDataFromFile();
    const TeamSkillData* row = TeamSkillDataMgr::instance().getTeamSkillDataWithID(skill);
    const AttProp* prop = row ? AttDataMgr::instance().getAttProp(row->mAttackIds.at(1)) : nullptr;
    // An unknown skill or attack id gives a default record instead of a null dereference.
    return prop ? *prop : AttProp();
}

// Files one team object of that kind at the point, with the record's values; no chain goes on in the arena, which
// runs no delayed calls, so each object is met on its own.
template <class Kind>
std::function<void(Arena&)> teamObject(int skill, engine::Point at, std::function<void(CustomObj&)> values = {}) {
    // Captures by value, because the function runs only when the row is played, long after
    // teamObject has returned.
    return [=](Arena& a) {
        // The owner is the team: its attack against the foe's defence is the damage.
        World::instance()->units().members[0] = &a.owner();
        a.owner().property().attack = 300;
        auto params = CustomObj::create();
        // Set before the row's own values are applied, so a row may overwrite it: the first row
        // makes it 2, the flight across 700.
        params->count = 1;
        if (values) values(*params);
        // A negative x is a marker, not a place: the object gets the foe as its target, and a
        // default point is passed below in place of (-1, 0). The bind uses it.
        if (at.x < 0) params->target = &a.foe();
        engine::Ref<Kind> obj = Kind::create();
        obj->initWithTeamId(skill, teamAttack(skill), at.x < 0 ? engine::Point() : at, params.get());
        TeamSkillMgr::addAttObj(obj.get());
    };
}

// A team object hurts the monsters' side and never the player's: the foe loses HP, the owner and the ally keep theirs.
bool onlyTheFoeIsHurt(Arena& a) {
    // The ally is compared with kHurtHp, not with full HP, so the check notices healing as well as
    // harm.
    return a.foeHurt() && a.owner().getHP() == Arena::kFullHp && a.ally().getHP() == Arena::kHurtHp;
}

std::vector<Row> teamRows() {
    const float foe = Arena::kFoeX;
    return {
        {"stepping strikes drop onto the foe and step on", teamAttack(2), nullptr,
         teamObject<TeamAttObj1>(2, {foe, 250},
                                 [](CustomObj& p) {
                                     // A count of 2, unlike the default 1, is what lets this
                                     // strike step on.
                                     p.count = 2;
                                     p.minX = 100;
                                 }),
         onlyTheFoeIsHurt},
        {"a scattered strike on the foe", teamAttack(4), nullptr,
         teamObject<TeamAttObj2>(4, {foe, 100},
                                 [](CustomObj& p) {
                                     p.minX = 900;
                                     p.maxX = 1200;
                                 }),
         onlyTheFoeIsHurt},
        {"a flight across passes the owner's side unharmed", teamAttack(5), nullptr,
         teamObject<TeamAttObj3>(5, {Arena::kAllyX - 100, 500}, [](CustomObj& p) { p.count = 700; }), onlyTheFoeIsHurt},
        {"a falling block lands on the foe", teamAttack(3), nullptr, teamObject<TeamAttObj4>(3, {foe, 10}),
         onlyTheFoeIsHurt},
        {"a shard flies straight down through the foe", teamAttack(1), nullptr,
         teamObject<TeamAttObj5>(1, {foe, 300}, [](CustomObj& p) { p.minX = 200; }), onlyTheFoeIsHurt},
        {"a great strike on the ground", teamAttack(7), nullptr, teamObject<TeamAttObj7>(7, {foe, 250}),
         onlyTheFoeIsHurt},
        {"a field strike", teamAttack(8), nullptr,
         teamObject<TeamAttObj8>(8, {foe, 250},
                                 [](CustomObj& p) {
                                     // Equal lower and upper limits leave a single point, so a
                                     // place drawn between them can only be the foe's x at height
                                     // 250.
                                     p.minX = p.maxX = static_cast<int>(Arena::kFoeX);
                                     p.minY = p.maxY = 250;
                                 }),
         onlyTheFoeIsHurt},
        {"a charge runs into the foe", teamAttack(9), nullptr, teamObject<TeamAttObj9>(9, {foe - 150, 500}),
         onlyTheFoeIsHurt},
        {"a rain drop falls on the foe", teamAttack(11), nullptr, teamObject<TeamAttObj11>(11, {foe, 300}),
         onlyTheFoeIsHurt},
        {"a bind holds the foe and lets it go", teamAttack(12), nullptr, teamObject<TeamAttObj12>(12, {-1, 0}),
         [](Arena& a) { return a.foe().hurt().twine && onlyTheFoeIsHurt(a); }},
    };
}

TEST(CombatArena, EveryTeamObjectHurtsTheMonstersSideAndEnds) {
    // The rows are played one after the other, and what a row needs is set up by its own function.
    for (const Row& row : teamRows()) arena::play(row);
}

}  // namespace
