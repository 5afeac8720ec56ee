#pragma once

#include "battle/unit/Model.h"

// An NPC fighter that keeps its target until that target's death is announced, then takes the nearest enemy. It
// never flees. Npc2 and Npc3 choose their new target by HP instead.
class Npc1 : public Model {
public:
    static engine::Ref<Npc1> create() { return engine::Ref<Npc1>(new Npc1()); }
    ~Npc1() override;

    Model* findNearEnemy() override;
    bool isNpc() const override { return true; }
    bool shouldEscape() override { return false; }
    // The die notification: a dying target is let go.
    void peopleDie(engine::Object* dying);

protected:
    Npc1();
};

// An Npc1 that takes the enemy with the most HP.
class Npc2 : public Npc1 {
public:
    static engine::Ref<Npc2> create() { return engine::Ref<Npc2>(new Npc2()); }

    Model* findNearEnemy() override;
    Model* findMaxHpNearEnemy();

protected:
    Npc2() = default;
};

// An Npc1 that takes the enemy with the least HP, and chooses anew as soon as its target is dead.
class Npc3 : public Npc1 {
public:
    static engine::Ref<Npc3> create() { return engine::Ref<Npc3>(new Npc3()); }

    Model* findNearEnemy() override;
    Model* findNearMinHpEnemy();

protected:
    Npc3() = default;
};
