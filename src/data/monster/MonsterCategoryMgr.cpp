/*
 * Loads the table of category pairs and answers how strongly an attacker's category affects a
 * defender's, as a percentage.
 */
#include "data/monster/MonsterCategoryMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kCategoryTable{"monsterCategory.csv",
                               TableRead::Whole,
                               1,
                               CellCount::atLeast(3),
                               "load monsterCategory, no datas",
                               nullptr,
                               "load monsterCategory, i=%d wrong count:%ld",
                               BadRowArgs::IndexAndCount,
                               3};
}  // namespace

MonsterCategoryMgr& MonsterCategoryMgr::instance() {
    static MonsterCategoryMgr manager;
    return manager;
}

MonsterCategoryMgr::MonsterCategoryMgr() : table_(kCategoryTable) {}

// A failed load is logged and also returned, so the caller can decide whether to go on.
bool MonsterCategoryMgr::loadFromFile() {
    const bool loaded = table_.loadFromFile();
    if (!loaded) engine::log("read monsterCategory.csv error");
    return loaded;
}

// The pair is ordered: attacker 1 against defender 2 is a different row from 2 against 1. A pair
// without a row gives 100, so an empty table leaves every match-up neutral.
int MonsterCategoryMgr::getMonsterAttackEffectWithAttacker(int attackerCategory, int defenderCategory) const {
    const MonsterCategory* row = table_.store().first([&](const MonsterCategory& c) {
        return c.mAttackerCategory == attackerCategory && c.mDefenderCategory == defenderCategory;
    });
    return row != nullptr ? row->mEffectPercent : kNeutralPercent;
}
