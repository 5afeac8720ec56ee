#include <gtest/gtest.h>

#include <array>

#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "world/EquipmentValues.h"

namespace {

// The stand-in adds to a wearer what the game's item screens show for his piece: the screens read the sample's item
// value table, the stand-in its own copy of the rows. Every piece of the sample at every level gives the same
// attributes either way (a refined blade that the copy lacked showed its values and wore as bare).
TEST(ServerEquipmentValues, EveryPieceWeighsWhatTheItemScreensShowOfIt) {
    datatest::useSampleTables();
    ItemDataMgr& items = ItemDataMgr::instance();
    ASSERT_TRUE(items.loadFromFile());
    int withValues = 0;
    for (const auto& [id, row] : items.allItems()) {
        if (!ItemDataMgr::isEquipItem(row.itemType)) continue;
        for (int level = 1; level <= 20; ++level) {
            const engine::Ref<ItemValue> shown =
                ItemValue::initWithItemValueExpr(items.getItemValueExpr(id, level), level);
            const standin::world::PieceValues worn = standin::world::pieceValues(id, level);
            const std::array wornValues{worn.attack,      worn.defense,      worn.attackCs, worn.defenseCs,
                                        worn.attackSkill, worn.defenseSkill, worn.hp};
            std::array<int, 7> shownValues{};
            if (shown) {
                shownValues = {shown->attack,      shown->defense,      shown->attackCs, shown->defenseCs,
                               shown->attackSkill, shown->defenseSkill, shown->hp};
                if (shown->attack + shown->defense > 0) ++withValues;
            }
            EXPECT_EQ(wornValues, shownValues) << id << " " << row.itemName << " at level " << level;
        }
    }
    // Ten levels of the 12 blades, 12 refined blades, 12 sabres, 12 refined sabres, the chain, the coat, the ring and
    // the boots and each of them refined; twenty of the cap and the steel helm and each of them refined.
    EXPECT_EQ(withValues, 10 * (4 * 12 + 8) + 20 * 4);
}

}  // namespace
