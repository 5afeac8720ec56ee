#pragma once

#include <optional>

#include "protocol/BagProto.pb.h"
#include "standin/CommandRouter.h"

namespace standin {

// The equipment screen: the bag's equipment (1569), wearing and taking off (1021), what an upgrade of an item
// needs (1023) and a worn piece's level-up (1024, up to one level below the character's, for coins). A piece is
// worn from a bag slot onto the site of its kind, and what was worn there takes the bag slot; taken off, it goes
// to the first free slot. Every change pushes the characters' status before its reply.
//
// The stand-in reads no item table: in the sample's numbering an equipment id's thousands are its kind (1 helmet to
// 6 shoe), and an upgrade needs two rubies and five red potions, as the sample's upgrade table has it.
void addEquipHandlers(CommandRouter& router);

// The use of a worn piece (1022 naming a character): its upgrade. It takes the materials the upgrade needs; with
// the gem choice, gems stand in for missing ones. The character's status is pushed before the reply.
std::optional<Reply> upgradeWornItem(RequestContext& context, const pb::UseItemOp& op);

}  // namespace standin
