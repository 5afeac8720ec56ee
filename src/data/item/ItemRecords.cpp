/*
 * Turns table rows into item records by fixed column positions, and builds an item's attributes at
 * one level. A formula row keeps its formulas as text; they are evaluated only when
 * initWithItemValueExpr is given a level, so one row serves its whole level range. Values from a
 * server message take a second path, which copies finished numbers and evaluates nothing.
 */
#include "data/item/ItemRecords.h"

#include "app/util/MathParser.h"
#include "core/Log.h"
#include "data/table/TableRow.h"
#include "data/table/Truncate.h"

namespace {
constexpr std::size_t kFirstFormulaColumn = 6;
constexpr std::size_t kFirstMaterialColumn = 6;
}  // namespace

ItemData ItemData::fromRow(const TableRow& row) {
    ItemData d;
    d.itemId = row.integer(0);
    d.parentId = row.integer(1);
    d.itemName = row.unquoted(2);
    d.desc = row.text(3);
    d.weaponType = row.integer(4);
    d.level = row.integer(5);
    d.itemType = row.integer(6);
    d.iconId = row.integer(7);
    d.extraFlag = row.integer(8);
    d.sellPrice = row.integer(9);
    d.quality = row.integer(10);
    d.extraValue = row.integer(11);
    return d;
}

// Column 1 is not read. The eight formula texts come from columns 6 to 13, and their order there
// is the index order initWithItemValueExpr relies on.
ItemValueExpr ItemValueExpr::fromRow(const TableRow& row) {
    ItemValueExpr e;
    e.id = row.integer(0);
    e.itemId = row.integer(2);
    e.mLevelStart = row.integer(3);
    e.mLevelEnd = row.integer(4);
    e.currencyType = row.integer(5);
    for (std::size_t i = 0; i < e.formulas.size(); ++i) e.formulas[i] = row.text(kFirstFormulaColumn + i);
    return e;
}

engine::Ref<ItemValue> ItemValue::initWithItemValueExpr(const ItemValueExpr* row, int level) {
    if (row == nullptr) return {};
    // Both ends of the range belong to it: a row for levels 10 to 19 accepts 10 and 19 and refuses
    // 20.
    if (level < row->mLevelStart || level > row->mLevelEnd) {
        engine::log("error!ItemValue initWithItemValueExpr itemId=%d mLevelStart=%d, mLevelEnd=%d, level=%d",
                    row->itemId, row->mLevelStart, row->mLevelEnd, level);
        return {};
    }
    auto value = engine::make<ItemValue>();
    value->id = row->id;
    value->itemId = row->itemId;
    value->currencyType = row->currencyType;
    value->mLevelEnd = row->mLevelEnd;
    value->level = level;
    const auto at = [&](int i) { return MathParser::parseString(row->formulas[static_cast<std::size_t>(i)], level); };
    // The factor is applied before the fraction is cut, so a formula result of 1.5 gives 10;
    // cutting first would give 7. The price below skips the factor, so the same 1.5 gives 1.
    const auto scaled = [&](int i) { return truncateToward0<int>(kValueFactor * at(i)); };
    value->price = truncateToward0<int>(at(0));
    value->attack = scaled(1);
    value->defense = scaled(2);
    value->attackCs = scaled(3);
    value->defenseCs = scaled(4);
    value->attackSkill = scaled(5);
    value->defenseSkill = scaled(6);
    value->hp = scaled(7);
    return value;
}

ItemUpgrade ItemUpgrade::fromRow(const TableRow& row) {
    ItemUpgrade u;
    u.id = row.integer(0);
    u.itemId = row.integer(1);
    u.upgradeType = row.integer(2);
    u.targetItemId = row.integer(3);
    u.value4 = row.integer(4);
    u.value5 = row.integer(5);
    for (std::size_t k = 0; k < ItemUpgrade::kMaterials; ++k) {
        // Ids and counts alternate: k = 0 reads columns 6 and 7, k = 19 reads columns 44 and 45.
        u.materialId[k] = row.integer(kFirstMaterialColumn + 2 * k);
        u.materialCount[k] = row.integer(kFirstMaterialColumn + 2 * k + 1);
    }
    return u;
}

// mLevelEnd is not set on this path and stays 0, so it tells nothing about the level range of such
// a value.
engine::Ref<ItemValue> ItemValue::initWithBossItemValue(const com::zelno::veltrane::kr5::protocol::PbBossItemValue& m) {
    auto value = engine::make<ItemValue>();
    value->id = m.id();
    value->itemId = m.itemid();
    value->level = m.level();
    value->currencyType = m.currencytype();
    value->price = m.price();
    value->attack = m.attack();
    value->defense = m.defense();
    value->attackSkill = m.attackskill();
    value->defenseSkill = m.defenseskill();
    value->hp = m.hp();
    value->attackCs = m.attackcs();
    value->defenseCs = m.defensecs();
    return value;
}
