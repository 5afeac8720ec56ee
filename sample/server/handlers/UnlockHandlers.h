#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The unlock command (1048), one for every system it opens, told apart by the asked kind: a hero of the pub (2), a
// team place (3), a pet site (28), a support skill slot (41) or a support skill (42). Any other kind is refused.
void addUnlockHandlers(CommandRouter& router);

}  // namespace standin
