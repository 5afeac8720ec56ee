#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "world/EquipmentValues.h"

namespace {

// The stand-in adds to a wearer what the game's item screens show for his piece, and takes for a level-up the price
// that the level-up page shows: every piece of the sample at every level gives the same attributes and the same
// price either way.
TEST(ServerEquipmentValues, EveryPieceWeighsAndCostsWhatTheItemScreensShowOfIt) {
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
            const std::optional<standin::world::LevelUpPrice> price = standin::world::levelUpPrice(id, level);
            EXPECT_EQ(price.has_value(), shown != nullptr) << id << " at level " << level;
            if (shown && price) {
                EXPECT_EQ(price->coins, shown->price) << id << " " << row.itemName << " at level " << level;
                EXPECT_EQ(price->lastLevel, shown->mLevelEnd) << id << " at level " << level;
            }
            if (shown) {
                shownValues = {shown->attack,      shown->defense,      shown->attackCs, shown->defenseCs,
                               shown->attackSkill, shown->defenseSkill, shown->hp};
                if (shown->attack + shown->defense > 0) ++withValues;
            }
            EXPECT_EQ(wornValues, shownValues) << id << " " << row.itemName << " at level " << level;
        }
    }
    // Ten levels of the 12 blades, sabres and brands and each of them refined, of the chain, the coat, the ring
    // and the boots, the pieces they lead to and each of those refined; twenty of the cap and the steel helm and each
    // of them refined.
    EXPECT_EQ(withValues, 10 * (6 * 12 + 16) + 20 * 4);
}

}  // namespace
