#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The use of an item (1022) for the sample's egg and chests: each pet egg hatches three pets into the pet bag (an egg
// whose pets find no room there is refused and stays), the treasure chest pays its coins (its items are the client's
// table's), and the mystery chest returns the items it held. Any other item is refused. What is used leaves the bag
// when the slot named holds it; the whole stack when all is used.
void addItemUseHandlers(CommandRouter& router);

}  // namespace standin
