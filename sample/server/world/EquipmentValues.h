#pragma once

#include <optional>

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"

// What a worn piece adds to its wearer and what raising it costs. The game's item screens show a piece's attributes
// and its level-up price from the sample's item value table ("itemValue.csv"): the first row of the piece that holds
// its level, each attribute's formula at that level times seven and the price's formula at it, cut to whole numbers;
// the stand-in reads the same rows, adds the same numbers to the wearer's record and counts them into its combat
// power.
namespace standin::world {

struct PieceValues {
    int attack = 0;
    int defense = 0;
    int attackCs = 0;
    int defenseCs = 0;
    int attackSkill = 0;
    int defenseSkill = 0;
    int hp = 0;
};

// The item value row of the piece at the level, or null.
const TableRow* valueRowOf(int itemId, int level);

// The coins a level-up from the level costs, and the last level of the row that holds it.
struct LevelUpPrice {
    int coins;
    int lastLevel;
};
// None for an item or a level that the table has no row for.
std::optional<LevelUpPrice> levelUpPrice(int itemId, int level);

// The piece's attributes at the level; none for an item or a level that the table has no row for.
PieceValues pieceValues(int itemId, int level);

// The combat power the stand-in counts for them: a point of each attack and defence, and one for ten hit points.
int powerOf(const PieceValues& values);

// Adds the values to the character's attributes and their power to its combat power.
void strengthen(pb::PlayerCharacterInfo& character, const PieceValues& values);

// The worn piece of an equipment site (1 helmet, 2 necklace, 3 weapon, 4 armour, 5 ring, 6 shoes), id 0 for none.
struct WornPiece {
    int id;
    int level;
};
WornPiece wornAt(const pb::PlayerCharacterInfo& character, int site);

// Puts the piece on the site in place of what was worn there (id 0 leaves it bare): the character's attributes and
// combat power lose what the old piece gave and gain what the new one gives.
void wear(pb::PlayerCharacterInfo& character, int site, WornPiece piece);

}  // namespace standin::world
