#pragma once

#include <vector>

#include "core/Ref.h"

class Item;
namespace com::zelno::veltrane::kr5::protocol {
class ShopInfo;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// The offers of a shop reply as items: the item of each entry's id at level 1, in the reply's order, with its slot,
// count, price, currency, discount and purchases left. An entry without a purchase left cannot be bought; an entry
// whose item is unknown is left out.
std::vector<engine::Ref<Item>> shopGoodsOf(const pb::ShopInfo& shop);
