#pragma once

#include <optional>

#include "protocol/BagProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace standin {

// The bag: the whole bag (1017), sales of one or several slots (1016) with the coins pushed first, sorting (1020)
// and the expansion's price and purchase (1532, 1533), one page of sixteen slots for gems. Every bag reply carries
// the whole bag, so the client never needs another page. A sale that names an empty slot, or an item without a
// price, sells nothing and is refused.
void addBagHandlers(CommandRouter& router);

namespace bag {

inline constexpr int kSlotsPerPage = 16;
inline constexpr int kMaxSize = 512;
inline constexpr int kExpansionGems = 20;

// The role's bag, given the sample's goods the first time.
world::BagRecord& open(world::Role& role);
pb::BagResult wholeBag(const world::BagRecord& bag);
// The entry of the slot, or null.
pb::ObjData* at(world::BagRecord& bag, int slot);
// Takes `count` items out of the slot (the entry goes when none is left) and notes the slot's new state in the move.
void take(world::BagRecord& bag, int slot, int count, pb::MoveBagItem& move);
// Gear (helmets, necklaces, weapons, armour, rings and shoes: ids 1000 to 6999) is worn piece by piece, so it never
// stacks.
constexpr bool isGear(int itemId) { return itemId >= 1000 && itemId < 7000; }
// Puts `count` of the item into the bag: onto its stack when the bag holds one and it is not gear, else into the
// first free slot. The slot's entry, or null when the bag is full.
pb::ObjData* give(world::BagRecord& bag, int itemId, int count);
// Whether the bag has room for `count` of the item as give() would put them: its stack, else a free slot for a stack
// or, for gear, one slot for each piece.
bool holds(const world::BagRecord& bag, int itemId, int count);
// Puts `count` of a reward into the role's bag, gear piece by piece, and notes each slot's new state in the move. What
// the bag has no room for waits in a system mail that says so, so that nothing the player was given is lost.
void receive(world::Role& role, int itemId, int count, pb::MoveBagItem& move);
// The sell price of one of the sample's goods, as the item table gives it to the bag's screens; 0 for what cannot
// be sold.
int sellPrice(int itemId);

}  // namespace bag

}  // namespace standin
