#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The lucky boxes: the list (1565) and a draw (1566). The sample has four boxes in two groups: the everyday boxes
// (1 free, 2 for coins) and the chests (3 free, 4 for gems). A free box cools down once drawn and refuses a draw
// until then, and the status tells the town how long until one of the free boxes is ready; a priced box takes its
// price, and the lowered currencies are pushed before the reply. A draw yields an item, a pet, fragments (which the
// role holds towards that hero's hire at the pub) and, while the role lacks that hero, a whole character's card
// (which joins the role); the gem chest yields twelve results.
void addLuckyBoxHandlers(CommandRouter& router);

}  // namespace standin
