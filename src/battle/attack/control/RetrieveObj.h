#pragma once

#include "battle/attack/AttObj.h"

// The object of a healing or mana-restoring skill: on its set-up it restores HP (a percentage) or MP (an amount) of
// its owner's allies, or HP of the owner's target alone, once, shows each amount and a spark, and then only plays its
// animation. It never hits.
class RetrieveObj : public AttObj {
public:
    static engine::Ref<RetrieveObj> create();

    void setSingleTarget(bool on) { singleTarget_ = on; }
    void setRestoresMp(bool on) { restoresMp_ = on; }
    int doInitAttack() override;
    int doCollisonCheck() override { return getState(); }

protected:
    RetrieveObj() = default;

private:
    void restore();
    void restoreHp(Model* unit);
    void restoreHpOfAllies();
    void restoreMpOfAllies();
    void spark(Model* unit);

    bool singleTarget_ = false;
    bool restoresMp_ = false;
    bool done_ = false;
};
