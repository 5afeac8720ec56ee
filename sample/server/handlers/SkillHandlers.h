#pragma once

#include <optional>
#include <string>

#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "standin/CommandRouter.h"

namespace standin {

// The skills: a hero's tree (1129) and its upgrades (1128), which need the hero's level and the coins that the skill
// table names and raise the hero's power, the new power and coins pushed before the reply;
// the team skills (1556), their learning with skill books at the skills' VIP level (1555) and the equipped pair (1564);
// the support skills (1561), one's upgrade state (1553) and its learning with the hero's fragments (1562), and the
// equipped set (1563).
void addSkillHandlers(CommandRouter& router);

// The unlocks of a support equip slot (41, the next slot) and of a support skill (42, by job), for the unlock
// command's handler: each waits for its unlock rule (a team, VIP or hero level) and is refused with the support
// page's own hint until it holds; a slot takes the coins its unlock question names, pushed before the reply.
std::optional<Reply> unlockSupport(RequestContext& context, const pb::ObjData& asked);

// The cheat panel's skill settings: a team skill (1 to 5) or the support skill of a hero (by job) learned at the
// level given, within the skill's levels; the reason when it cannot be, else empty.
std::string setTeamSkill(world::Role& role, int id, int level);
std::string setSupportSkill(world::Role& role, int job, int level);
// The equipped team and support skills, as a fight set-up carries them into the fight.
void addEquippedSkills(const world::Role& role, pb::FightInfo& info);

}  // namespace standin
