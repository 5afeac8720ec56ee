#pragma once

#include <string>

#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The unlock command (1048), one for every system it opens, told apart by the asked kind: a hero of the pub (2), a
// team place (3), a pet site (28), a support skill slot (41) or a support skill (42). Any other kind is refused.
void addUnlockHandlers(CommandRouter& router);

// The costs of the unlock table's rule of a system's site (its two currencies, each coins or gems, as the unlock
// question names them), taken from the role; the reason when the role lacks one, and then nothing is taken. A site
// without a rule, or a rule without costs, takes nothing.
std::string payUnlockCosts(world::Role& role, int system, int site);

}  // namespace standin
