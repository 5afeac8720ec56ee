#include "world/EquipmentValues.h"

#include <array>
#include <cmath>

namespace standin::world {

namespace {

// One row of the item value table: the first item of a line, how many items it runs over (ids ten apart), its levels,
// and each attribute's formula as factor × level + base, in the table's column order (attack, defence, critical
// attack, critical defence, skill attack, skill defence, hit points).
struct ValueRow {
    int firstItem;
    int items;
    int levelStart, levelEnd;
    std::array<float, 7> factor;
    std::array<float, 7> base;
};

constexpr int kLineStep = 10;
constexpr int kSevenFold = 7;

// The rows of the sample's pieces, in the table's row order: a look-up takes the first row that holds the piece at
// its level, as the game does.
constexpr std::array<ValueRow, 18> kRows{{
    {3001, 12, 1, 10, {2, 0, 0.5f, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},     // the jobs' blades
    {1001, 1, 1, 10, {0, 1.5f, 0, 1, 0, 0.5f, 20}, {}},                     // leather cap
    {2001, 1, 1, 10, {1.5f, 0, 1, 0, 0, 0, 0}, {}},                         // copper chain
    {4001, 1, 1, 10, {0, 1.5f, 0, 1, 0, 0.5f, 20}, {}},                     // padded coat
    {5001, 1, 1, 10, {0, 1.5f, 0, 1, 0, 0.5f, 20}, {}},                     // iron ring
    {6001, 1, 1, 10, {0, 1.5f, 0, 1, 0, 0.5f, 20}, {}},                     // road boots
    {1001, 1, 11, 20, {0, 2, 0, 1, 0, 1, 25}, {}},                          // leather cap, higher levels
    {3002, 12, 1, 10, {3, 0, 0.8f, 0, 2, 0, 0}, {2, 0, 0, 0, 0, 0, 0}},     // the jobs' refined blades
    {3201, 12, 1, 10, {3, 0, 0.6f, 0, 1.5f, 0, 0}, {4, 0, 0, 0, 0, 0, 0}},  // the jobs' sabres
    {4011, 1, 1, 10, {0, 2, 0, 1.5f, 0, 1, 30}, {}},                        // refined padded coat
    {1002, 1, 1, 20, {0, 2, 0, 1, 0, 1, 25}, {}},                           // steel helm
    {3202, 12, 1, 10, {4, 0, 0.9f, 0, 2.5f, 0, 0}, {5, 0, 0, 0, 0, 0, 0}},  // the jobs' refined sabres
    {1011, 1, 1, 10, {0, 2, 0, 1.5f, 0, 1, 30}, {}},                        // refined leather cap
    {1011, 1, 11, 20, {0, 2.5f, 0, 1.5f, 0, 1.5f, 30}, {}},                 // refined leather cap, higher levels
    {2011, 1, 1, 10, {2, 0, 1.5f, 0, 0, 0, 0}, {}},                         // refined copper chain
    {5011, 1, 1, 10, {0, 2, 0, 1.5f, 0, 1, 30}, {}},                        // refined iron ring
    {6011, 1, 1, 10, {0, 2, 0, 1.5f, 0, 1, 30}, {}},                        // refined road boots
    {1012, 1, 1, 20, {0, 2.5f, 0, 1.5f, 0, 1.5f, 30}, {}},                  // refined steel helm
}};

const ValueRow* rowOf(int itemId, int level) {
    for (const ValueRow& row : kRows) {
        if (level < row.levelStart || level > row.levelEnd) continue;
        const int offset = itemId - row.firstItem;
        if (offset >= 0 && offset % kLineStep == 0 && offset / kLineStep < row.items) return &row;
    }
    return nullptr;
}

int at(const ValueRow& row, std::size_t column, int level) {
    const float value = row.factor[column] * static_cast<float>(level) + row.base[column];
    return static_cast<int>(std::trunc(static_cast<float>(kSevenFold) * value));
}

void add(pb::PlayerCharacterInfo& c, const PieceValues& v, int sign) {
    c.set_attack(c.attack() + sign * v.attack);
    c.set_defense(c.defense() + sign * v.defense);
    c.set_csattack(c.csattack() + sign * v.attackCs);
    c.set_csdefense(c.csdefense() + sign * v.defenseCs);
    c.set_attackskill(c.attackskill() + sign * v.attackSkill);
    c.set_defenseskill(c.defenseskill() + sign * v.defenseSkill);
    c.set_hp(c.hp() + sign * v.hp);
    c.set_charactervalue(c.charactervalue() + sign * powerOf(v));
}

}  // namespace

PieceValues pieceValues(int itemId, int level) {
    const ValueRow* row = itemId > 0 ? rowOf(itemId, level) : nullptr;
    if (row == nullptr) return {};
    return {at(*row, 0, level), at(*row, 1, level), at(*row, 2, level), at(*row, 3, level),
            at(*row, 4, level), at(*row, 5, level), at(*row, 6, level)};
}

int powerOf(const PieceValues& v) {
    constexpr int kHpToAPoint = 10;
    return v.attack + v.defense + v.attackCs + v.defenseCs + v.attackSkill + v.defenseSkill + v.hp / kHpToAPoint;
}

void strengthen(pb::PlayerCharacterInfo& character, const PieceValues& values) { add(character, values, 1); }

WornPiece wornAt(const pb::PlayerCharacterInfo& c, int site) {
    switch (site) {
        case 1:
            return {c.helmentid(), c.helmentlevel()};
        case 2:
            return {c.necklaceid(), c.necklacelevel()};
        case 3:
            return {c.weaponid(), c.weaponlevel()};
        case 4:
            return {c.armorid(), c.armorlevel()};
        case 5:
            return {c.ringid(), c.ringlevel()};
        default:
            return {c.shoeid(), c.shoelevel()};
    }
}

void wear(pb::PlayerCharacterInfo& c, int site, WornPiece piece) {
    const WornPiece before = wornAt(c, site);
    add(c, pieceValues(before.id, before.level), -1);
    switch (site) {
        case 1:
            c.set_helmentid(piece.id);
            c.set_helmentlevel(piece.level);
            break;
        case 2:
            c.set_necklaceid(piece.id);
            c.set_necklacelevel(piece.level);
            break;
        case 3:
            c.set_weaponid(piece.id);
            c.set_weaponlevel(piece.level);
            break;
        case 4:
            c.set_armorid(piece.id);
            c.set_armorlevel(piece.level);
            break;
        case 5:
            c.set_ringid(piece.id);
            c.set_ringlevel(piece.level);
            break;
        default:
            c.set_shoeid(piece.id);
            c.set_shoelevel(piece.level);
            break;
    }
    add(c, pieceValues(piece.id, piece.level), 1);
}

}  // namespace standin::world
