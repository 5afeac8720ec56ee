#pragma once

#include <optional>

#include "protocol/BagProto.pb.h"
#include "standin/CommandRouter.h"

namespace standin {

// The equipment screen: the bag's equipment (1569), wearing and taking off (1021), what an upgrade of an item
// needs (1023) and a worn piece's level-up (1024, up to one level below the character's, for the coins of the item
// value table that its page shows, once the equipment is open). A piece is worn from a bag slot onto the site of
// its kind, and what was worn there takes the bag slot; taken off, it goes to the first free slot. Every change
// pushes the characters' status before its reply.
//
// In the sample's numbering an equipment id's thousands are its kind (1 helmet to 6 shoe); an upgrade leads where
// the item upgrade table's line of the piece leads, for that line's materials.
void addEquipHandlers(CommandRouter& router);

// The use of a worn piece (1022 naming a character): its upgrade. It takes the materials the upgrade needs; with
// the gem choice, gems stand in for missing ones. The character's status is pushed before the reply.
std::optional<Reply> upgradeWornItem(RequestContext& context, const pb::UseItemOp& op);

}  // namespace standin
