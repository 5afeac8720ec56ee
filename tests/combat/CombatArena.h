#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/World.h"
#include "data/battle/AttDataMgr.h"

namespace arena {

constexpr float kFrame = 1.0f / 30.0f;

// One fighter of the arena: a living unit of 1000 HP and MP 0 with a body 40 wide and 80 high above its feet.
struct Fighter {
    engine::Ref<Model> unit;
    engine::Point start;
};

// The arena: the sample field, whose ground starts at y 528 and whose ledge spans x 432 to 672 at y 384, and its
// cast on the ground: the owner (a player at x 750 facing right, its target the foe), one hurt ally at x 650 with
// 500 HP, the foe (a monster at x 1050) and a second foe behind it at x 1150.
class Arena {
public:
    static constexpr int kOwnerId = 1, kAllyId = 2, kFoeId = 1001, kSecondFoeId = 1002;
    static constexpr int kFullHp = 1000, kHurtHp = 500;
    static constexpr float kGround = 528, kOwnerX = 750, kAllyX = 650, kFoeX = 1050, kSecondFoeX = 1150;

    Arena();
    ~Arena();

    Model& owner() { return *owner_.unit; }
    Model& ally() { return *ally_.unit; }
    Model& foe() { return *foe_.unit; }
    Model& secondFoe() { return *secondFoe_.unit; }
    bool foeHurt() const { return foe_.unit->getHP() < kFullHp; }
    // The attack objects alive now, and every distinct object seen alive so far with its kind (the objects may be
    // gone: compare kinds, never follow the pointers).
    const AttObjMgr::List& live() const { return AttObjMgr::instance().getAttObjList(); }
    const std::map<const AttObj*, const std::type_info*>& seen() const { return seen_; }
    template <class Kind>
    int seenCount() const {
        int n = 0;
        for (const auto& [obj, kind] : seen_)
            if (*kind == typeid(Kind)) ++n;
        return n;
    }
    // The units of the world summoned by the owner.
    int summonedCount() const;
    // Swaps the owner to the monsters' side, facing left, and its target to the ally.
    void ownerIsAMonster();

    // The mount point the owner launches from: (50, -40), angle -180 (straight ahead for launches by angle).
    DirectedPosition mount;

    // One frame of the attack objects; returns whether any object is still alive.
    bool step();

private:
    engine::Ref<Model> fighter(int id, int camp, int type, engine::Point at);

    Fighter owner_, ally_, foe_, secondFoe_;
    std::map<const AttObj*, const std::type_info*> seen_;
};

// A row of the arena: the attack the owner makes, what to arrange before it, how it is launched (by default the
// owner's attack manager call with its current attack), and the effect only that kind has, watched on every frame.
struct Row {
    std::string what;
    AttProp prop;
    std::function<void(Arena&)> arrange = nullptr;
    std::function<void(Arena&)> launch = nullptr;
    std::function<bool(Arena&)> effect = nullptr;
    int frames = 300;
    // A spawner that lives until the chapter is cleaned.
    bool endsWithChapter = false;
};

// The attack property of a row: the kind, the sample's attack sprite 500 with its spark 600, a speed, a duration
// and the rest as given; registered in the attack table under its id, as the kinds look themselves up there.
AttProp attack(int id, int type, float speed = 400, float duration = 1.0f, int penetration = 0, int times = 0,
               const std::function<void(AttProp&)>& tweak = nullptr);

// No unit of the world is left twined, paused, invulnerable, frozen or sprinting.
void expectNothingHeld(const std::string& what);

// Plays the row in a fresh arena: the effect is seen, every object ends within the row's frames (or stays only as the
// chapter's spawner), no unit is left twined, paused or invulnerable, and nothing outlives the chapter's clean-up.
void play(const Row& row);

}  // namespace arena
