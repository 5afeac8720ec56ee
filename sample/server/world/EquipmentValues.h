#pragma once

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

// What a worn piece adds to its wearer. The game's item screens show a piece's attributes from the sample's item
// value table (sample/content/tables/itemValue.csv): each formula at the piece's level, times seven, cut to a whole
// number; the stand-in adds the same numbers to the wearer's record, and counts them into its combat power.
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
