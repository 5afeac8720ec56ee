/*
 * Gives a modeless fight's null answers: no unit of its own, no story script.
 */
#include "battle/world/FightRules.h"

#include "battle/unit/Model.h"

engine::Ref<Model> FightRules::unitOfSubType(int /*subType*/) const { return nullptr; }

engine::Ref<engine::Object> FightRules::readStoryScript(DataBlock& /*block*/, int /*key*/) const { return nullptr; }
