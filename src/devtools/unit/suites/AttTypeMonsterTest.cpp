/*
 * Goes from att type 1 to its att IDs, from those to items, and logs the first item that a monster
 * is found for. The three managers load their tables before any lookup is made on them. Nothing is
 * checked, so the result is read in the log; with no item or no monster found, no line appears.
 */
#include <UnitTest++/UnitTest++.h>

#include <vector>

#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "devtools/unit/UnitSuites.h"

int attTypeMonsterSuite() { return 0; }

namespace {
constexpr int kAttType = 1;
constexpr int kNone = -1;
}  // namespace

SUITE(AttTypeMonster) {
    TEST(GetAttTypeMonster) {
        AttDataMgr::instance().loadFromFile();
        MonsterDataMgr::instance().loadMonsterDataFromFile();
        ItemDataMgr::instance().loadFromFile();
        std::vector<int> items;
        for (const int att : AttDataMgr::instance().findAttIDByAttType(kAttType)) {
            // The AttID2 lookup is asked only when the AttID1 lookup answers -1, so an ID adds at
            // most one item; two IDs may add the same item twice.
            int item = ItemDataMgr::instance().findItemByAttID1(att);
            if (item == kNone) item = ItemDataMgr::instance().findItemByAttID2(att);
            if (item != kNone) items.push_back(item);
        }
        for (const int item : items) {
            const int monster = MonsterDataMgr::instance().findMonsterIDByItem(item);
            if (monster == kNone) continue;
            engine::log("attType = %d, itemID=%d, monsterID=%d", kAttType, item, monster);
            break;
        }
    }
}
