#pragma once

#include "core/Ref.h"
#include "data/battle/AttProp.h"
#include "data/item/ItemRecords.h"
#include "data/monster/MonsterRecords.h"
#include "data/skill/SkillRecords.h"
#include "protocol/BossProto.pb.h"

// The rows a boss mode receives from the server, turned into the records of the tables they replace. The boss
// modes store them with each manager's add operation; the next load of the table drops them again.
class BossTableRows {
public:
    using PbBossAttack = com::zelno::veltrane::kr5::protocol::PbBossAttack;
    using PbBossMonster = com::zelno::veltrane::kr5::protocol::PbBossMonster;
    using PbBossMonsterValue = com::zelno::veltrane::kr5::protocol::PbBossMonsterValue;
    using PbBossSkill = com::zelno::veltrane::kr5::protocol::PbBossSkill;
    using PbBossItem = com::zelno::veltrane::kr5::protocol::PbBossItem;
    using PbBossItemValue = com::zelno::veltrane::kr5::protocol::PbBossItemValue;

    static AttProp attack(const PbBossAttack& message);
    // The monster's own fields and its joined values; each attack value is keyed by the weapon at the same place,
    // or -1 where the weapon list is shorter.
    static MonsterData monster(const PbBossMonster& message, const PbBossMonsterValue& value);
    static SkillData skill(const PbBossSkill& message);
    static ItemData item(const PbBossItem& message);
    // Formulas are the server's numbers as text, evaluated like table rows (with their factor).
    static ItemValueExpr itemValue(const PbBossItemValue& message);
};
