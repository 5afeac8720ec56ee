#pragma once

// The item ids of the sample's item table, read from the file that the builder packs for the game, so that the
// stand-in gives no item the game cannot load. The table is read once, on first use; a table that cannot be read
// knows no item and is logged once.
namespace standin::world {

bool isContentItem(int itemId);

}  // namespace standin::world
