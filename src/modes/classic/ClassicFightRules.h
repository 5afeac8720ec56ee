#pragma once

#include "battle/world/FightRules.h"

// The rules the classic battle hands the world for its event models: the world makes them of the classic battle's
// own unit class.
class ClassicFightRules : public FightRules {
public:
    engine::Ref<Model> unitOfSubType(int subType) const override;
};
