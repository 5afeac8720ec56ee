/*
 * Finds the animation ids that belong to an item as a given monster or player job carries it.
 * Player look-ups go through two other managers: ItemDataMgr picks the item for a job, kind and
 * quality, and MonsterDataMgr turns the job into a model id. The item table must therefore be
 * loaded before getPlayerDataBy or getIconBy can find anything.
 */
#include "data/monster/MonsterItemDataMgr.h"

#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"

namespace {
const TableSpec kMonsterItemTable{"monsterItem.csv",
                                  TableRead::Whole,
                                  0,
                                  CellCount::exactly(10),
                                  "array is 0 %s",
                                  "arrayToData",
                                  "MONSTER ITEM 列数不对 %ld->%d",
                                  BadRowArgs::CountAndNeeded,
                                  10};
// The alternative animations apply only when both match, form 1 and job 0; form 1 of another job
// uses the normal ones.
constexpr int kAlternativeForm = 1;
constexpr int kAlternativeJob = 0;
}  // namespace

MonsterItemDataMgr& MonsterItemDataMgr::instance() {
    static MonsterItemDataMgr manager;
    return manager;
}

MonsterItemDataMgr::MonsterItemDataMgr() : table_(kMonsterItemTable) {}

bool MonsterItemDataMgr::loadFromFile() { return table_.loadFromFile(); }

const MonsterItemSection* MonsterItemDataMgr::getMonsterItemBy(int itemId, int monsterId) const {
    const auto& rows = table_.store();
    if (const auto* exact = rows.first([&](const auto& s) { return s.itemId == itemId && s.monsterId == monsterId; }))
        return exact;
    // A row with monster id 0 serves any monster without a row of its own. It is tried second, so
    // a specific row wins even if it comes later in the table.
    return rows.first([&](const auto& s) { return s.itemId == itemId && s.monsterId == 0; });
}

// The whole table is searched by aniID1 before aniID3 is tried, so a later row matching aniID1
// beats an earlier one matching aniID3. aniID2 and aniID4 are not searched.
const MonsterItemSection* MonsterItemDataMgr::getMonsterItemByIconId(int aniId) const {
    const auto& rows = table_.store();
    if (const auto* first = rows.first([&](const auto& s) { return s.aniID1 == aniId; })) return first;
    return rows.first([&](const auto& s) { return s.aniID3 == aniId; });
}

// Null means either that no item fits the job, kind and quality, or that the item has neither a
// row for model 60000 + job nor a general one.
const MonsterItemSection* MonsterItemDataMgr::getPlayerDataBy(int job, int itemKind, int quality) const {
    const ItemData* item = ItemDataMgr::instance().getItemData(job, itemKind, quality);
    if (item == nullptr) return nullptr;
    return getMonsterItemBy(item->itemId, MonsterDataMgr::getMonsterIdByJobId(job));
}

// parts is a set of bits, and only the requested fields of icon are written. The parts are handled
// in the order weapon, helmet, armour, and the first one not found ends the call with its own
// result code; fields filled before that keep their new values.
int MonsterItemDataMgr::getIconBy(int job, int form, int parts, int quality, Icon& icon) const {
    const bool alternative = form == kAlternativeForm && job == kAlternativeJob;
    if ((parts & PART_WEAPON) != 0) {
        const MonsterItemSection* weapon = getPlayerDataBy(job, ITEM_TYPE_WEAPON, quality);
        if (weapon == nullptr) return RESULT_NO_WEAPON;
        // A weapon has two animations, so its normal pair is 1 and 2 and its alternative pair 3
        // and 4. Helmet and armour use just 1 or 3.
        icon.weapon1 = alternative ? weapon->aniID3 : weapon->aniID1;
        icon.weapon2 = alternative ? weapon->aniID4 : weapon->aniID2;
    }
    if ((parts & PART_HELMET) != 0) {
        const MonsterItemSection* helmet = getPlayerDataBy(job, ITEM_TYPE_HELMET, quality);
        if (helmet == nullptr) return RESULT_NO_HELMET;
        icon.helmet = alternative ? helmet->aniID3 : helmet->aniID1;
    }
    if ((parts & PART_ARMOR) != 0) {
        const MonsterItemSection* armor = getPlayerDataBy(job, ITEM_TYPE_ARMOR, quality);
        if (armor == nullptr) return RESULT_NO_ARMOR;
        icon.armor = alternative ? armor->aniID3 : armor->aniID1;
    }
    return RESULT_OK;
}

void MonsterItemDataMgr::print() const {
    engine::logDebug("==========  MonsterItemSection");
    for (const MonsterItemSection& s : table_.store().all())
        engine::logDebug(
            "item_id=%d,monster_id=%d,aniID1=%d,aniID2=%d,aniID3=%d,aniID4=%d,AttAniID1=%d,AttAniID2=%d,"
            "PowerAttAniID=%d,ExtraSkill=%d",
            s.itemId, s.monsterId, s.aniID1, s.aniID2, s.aniID3, s.aniID4, s.attAniID1, s.attAniID2, s.powerAttAniID,
            s.extraSkill);
}
