/*
 * Makes a BattleMonster for the event model sub type and returns null for other sub types.
 */
#include "modes/classic/ClassicFightRules.h"

#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleMonster.h"

engine::Ref<Model> ClassicFightRules::unitOfSubType(int subType) const {
    if (subType != BattleMgr::kEventModelSubKind) return nullptr;
    return BattleMonster::create();
}
