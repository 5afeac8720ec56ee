/*
 * Runs an event model by its stored state, where each pose starts its animation only when another
 * is playing, so a running animation isn't restarted every frame.
 */
#include "modes/classic/BattleMonster.h"

#include "core/Log.h"

engine::Ref<BattleMonster> BattleMonster::create() { return engine::Ref<BattleMonster>(new BattleMonster()); }

void BattleMonster::updateState(float dt) {
    switch (state_) {
        case kStateStand:
            doStand(dt);
            break;
        case kStateShy:
            doShy(dt);
            break;
        case kStateDie:
            doDie(dt);
            break;
        default:
            engine::log("model update, unknown state = %d", state_);
    }
}

void BattleMonster::doShy(float) {
    if (curAni_ != MODEL_ANI_MOVE) changeAni(MODEL_ANI_MOVE);
}

// The dying pose uses the attack animation, which changeAni plays once.
void BattleMonster::doDie(float) {
    if (curAni_ != MODEL_ANI_ATTACK) changeAni(MODEL_ANI_ATTACK);
}
