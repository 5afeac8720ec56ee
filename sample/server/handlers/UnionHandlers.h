#pragma once

#include <string>

#include "standin/CommandRouter.h"

namespace standin {

// The unions: the list of the sample's unions page by page (1065), the search (1073), the unions the role asked to
// join (1074), applying and withdrawing (1068, 1071), founding (1066) and the union window's replies (1070, 1075 to
// 1085, 1067, 1538) with the contribution to the funds (1159). The role founds at most one union, which it leads and
// whose town is the Lantern Hall; the sample's players ask to join it and come and go as the leader decides. What a
// real server refuses is refused: a second union, a full house, an officer's act by a plain member, a contribution
// that is negative, above what the role owns or beyond the warehouse.
void addUnionHandlers(CommandRouter& router);
// The cheat panel's gift to the union's warehouse: onto the item's stack, else into a free slot; the reason when it
// cannot be, else empty.
std::string putIntoUnionBag(world::Role& role, int itemId, int count);

}  // namespace standin
