#pragma once

#include "battle/unit/Model.h"

// A monster that calls up its successor (the monster its row's `mMonsterValue` names) at its own place and on its
// own side when its death animation reaches its last frame; the battle goes on until it has. It counts as dead at
// HP 0 even as an NPC unit.
class SecondStateMonster : public Model {
public:
    static engine::Ref<SecondStateMonster> create() {
        return engine::Ref<SecondStateMonster>(new SecondStateMonster());
    }

    bool isDie() const override;
    void doDie(float dt) override;
    bool holdsBattleOpen() const override { return !secondState_; }
    // Brings in the successor once; a successor that cannot be made is logged and counts as called.
    void callHelper();

    bool hasCalledHelper() const { return secondState_; }

protected:
    SecondStateMonster() = default;

private:
    bool secondState_ = false;
};
