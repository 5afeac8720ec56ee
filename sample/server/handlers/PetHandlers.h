#pragma once

#include <optional>
#include <vector>

#include "protocol/DataProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The pets: the pet bag with the role's rubies and sapphires (1147), a character's eight sites (1151), putting a
// card on a site or taking it off (1150), moving it between sites (1154), the sites' effects (1155), merging two
// cards of one monster (1148) and feeding cards to one (1149). A merge with a ruby adds a star; without one it keeps
// the stars. A sacrifice of up to twenty cards gives the card the experience the fed cards yield by the pet tables,
// and its levels as the sacrifice screen's preview counts them, up to its level cap. A change of what a character
// wears raises or lowers its value by ten a card level, and the role's leader is followed in town by the monsters
// of its sites in order; both are pushed before the reply.
void addPetHandlers(CommandRouter& router);

namespace pets {

inline constexpr int kUnlockSystem = 28;

// The unlock of a pet site (1048, kind 28): the site number 1 to 8 of the asked character.
std::optional<Reply> unlockSite(RequestContext& context, const pb::ObjData& asked);
// Whether the monster is one of the sample's pets, of which a card can be held.
bool isPet(int monsterId);
// The monster ids of the sample's pets, in the pet table's order.
std::vector<int> petMonsterIds();
// A new level-one card of the monster with its stars joins the pet bag; false when the bag is full.
bool give(world::Role& role, int monsterId, int stars);
// The card joins the pet bag under a new seq id; the card as the bag keeps it, or null when the bag is full.
const pb::PbPetCard* keep(world::Role& role, pb::PbPetCard card);

}  // namespace pets

}  // namespace standin
