/*
 * Sets up the one shared Village as a small town with known walls and puts a leader into it.
 * SmallTown releases the village and unsets its leader on both construction and destruction, so a
 * test does not start with the leader of the one before. For the same reason it must exist before
 * leaderAt is called.
 */
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "app/util/DataBlock.h"
#include "battle/BattleFixture.h"
#include "battle/attack/CollisionBox.h"
#include "battle/world/Camera.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"

namespace towntest {

// A 480 × 480 town of 10 × 10 tiles of 48 points; the listed tiles (column, row) are walls.
struct SmallTown {
    static constexpr int kSide = 10;
    static constexpr float kMapSize = 480;

    SmallTown() : SmallTown(std::set<std::pair<int, int>>{}) {}
    explicit SmallTown(const std::set<std::pair<int, int>>& walls) {
        Village* v = Village::instance();
        v->releaseVillage();
        v->setTeamLeader(nullptr);
        v->setVillageType(Village::kNormalVillage);
        v->setMapWidth(kMapSize);
        v->setMapHeight(kMapSize);
        // 100 tiles at one bit each need 13 bytes, the last one half used.
        std::vector<unsigned char> bits((kSide * kSide + 7) / 8, 0);
        for (const auto& [column, row] : walls) {
            // Tiles are numbered row by row, lowest bit first: tile (3, 2) is number 23, which is
            // bit 7 of byte 2.
            const int k = row * kSide + column;
            bits[static_cast<std::size_t>(k / 8)] |= static_cast<unsigned char>(1u << (k % 8));
        }
        DataBlock block(bits.data(), static_cast<unsigned int>(bits.size()));
        v->initializeMapWithCrossingData(block, kSide, kSide);
        v->setMapCol(kSide);
        v->setMapRow(kSide);
    }
    ~SmallTown() {
        Village* v = Village::instance();
        v->releaseVillage();
        v->setTeamLeader(nullptr);
    }
};

// The own leader of the sample's first job, standing at a point of the town.
inline engine::Ref<VillagePlayer> leaderAt(engine::Point p) {
    battletest::useSampleBattleData();
    // A static initialiser runs once, so the character data is loaded on the first call alone.
    static const bool characters = CharacterInfoDataMgr::instance().loadDataFromFile();
    (void)characters;
    engine::Ref<VillagePlayer> leader = Village::instance()->createPlayerToVillageModel(7, 0, 0);
    leader->setPosition(p);
    Village::instance()->setTeamLeader(leader);
    Village::instance()->addModel(leader);
    return leader;
}

}  // namespace towntest
