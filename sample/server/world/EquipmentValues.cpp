/*
 * Works out what a piece of equipment adds to a character and keeps the character's totals in step
 * with what it wears. The item value table gives a formula for each attribute by item and level
 * range, which pieceValues() turns into whole numbers. wear() takes the old piece's values off,
 * stores the new piece and adds its values, so the totals must already include the piece worn
 * before. strengthen() adds values without touching the worn pieces.
 */
#include "world/EquipmentValues.h"

#include <array>
#include <cmath>

namespace standin::world {

namespace {

constexpr float kSevenFold = 7;
// The attribute columns of the item value table, in the order of PieceValues.
constexpr std::array<const char*, 7> kAttributes{"attack",      "defense",      "attackCs", "defenseCs",
                                                 "attackSkill", "defenseSkill", "hp"};

int at(const TableRow& row, const char* column, int level) {
    // An unreadable formula counts as 0. The fraction is dropped only after the multiplication:
    // "#value*1.5+2" at level 3 is 6.5, which gives 45 and not 42.
    const float value = levelFormula(row.text(column), level).value_or(0);
    return static_cast<int>(std::trunc(kSevenFold * value));
}

void add(pb::PlayerCharacterInfo& c, const PieceValues& v, int sign) {
    c.set_attack(c.attack() + sign * v.attack);
    c.set_defense(c.defense() + sign * v.defense);
    c.set_csattack(c.csattack() + sign * v.attackCs);
    c.set_csdefense(c.csdefense() + sign * v.defenseCs);
    c.set_attackskill(c.attackskill() + sign * v.attackSkill);
    c.set_defenseskill(c.defenseskill() + sign * v.defenseSkill);
    c.set_hp(c.hp() + sign * v.hp);
    // The power is worked out from the piece alone, not from the new totals, so taking the same
    // piece off removes exactly what it added.
    c.set_charactervalue(c.charactervalue() + sign * powerOf(v));
}

}  // namespace

const TableRow* valueRowOf(int itemId, int level) {
    for (const TableRow& row : contentTable("itemValue.csv").rows())
        if (row.integer("itemId") == itemId && row.integer("levelStart") <= level && level <= row.integer("levelEnd"))
            return &row;
    return nullptr;
}

std::optional<LevelUpPrice> levelUpPrice(int itemId, int level) {
    const TableRow* row = itemId > 0 ? valueRowOf(itemId, level) : nullptr;
    const std::optional<float> price = row ? levelFormula(row->text("price"), level) : std::nullopt;
    if (!price) return std::nullopt;
    // The price is cut to a whole number, 7.5 to 7, and goes with the last level its row covers.
    return LevelUpPrice{static_cast<int>(std::trunc(*price)), row->integer("levelEnd")};
}

PieceValues pieceValues(int itemId, int level) {
    const TableRow* row = itemId > 0 ? valueRowOf(itemId, level) : nullptr;
    if (row == nullptr) return {};
    std::array<int, kAttributes.size()> v{};
    // Values are passed on by position, so the column list must keep the order of the PieceValues
    // fields.
    for (std::size_t i = 0; i < kAttributes.size(); ++i) v[i] = at(*row, kAttributes[i], level);
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

int powerOf(const PieceValues& v) {
    constexpr int kHpToAPoint = 10;
    // Whole division drops the rest: attack 20, defense 5 and 95 HP alone make 20 + 5 + 9 = 34.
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
        // Any site other than 1 to 5 means the shoes; wear() has the same default, so both reach
        // the same slot.
        default:
            return {c.shoeid(), c.shoelevel()};
    }
}

void wear(pb::PlayerCharacterInfo& c, int site, WornPiece piece) {
    const WornPiece before = wornAt(c, site);
    // This must come before the switch, which overwrites the id and level that the old values are
    // worked out from.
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
