/*
 * Hands replay questions, spawned attack objects and amounts to the single PVPMgr; a non-PVPModel
 * actor reaches it as null.
 */
#include "modes/pvp/PvpFightRules.h"

#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"

bool PvpFightRules::isReplay() const { return PVPMgr::instance()->isPVPBattle(); }

void PvpFightRules::adoptReplayObject(AttObj* obj) { PVPMgr::instance()->addAttObj(obj); }

void PvpFightRules::replayAmounts(Model* actor, AttObj* obj) {
    PVPMgr::instance()->addValueToPVPModel(dynamic_cast<PVPModel*>(actor), obj);
}
