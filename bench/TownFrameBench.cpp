// One frame of the town with the most other players a device shows (30), each with a pet, the own leader and its
// pet, all walking about an open town: the town model's update and the draw walk of the town's HUD, which draws the
// town; rasterising aside. It must stay within 2 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "DrawWalk.h"

#include "app/util/DataBlock.h"
#include "battle/BattleFixture.h"
#include "ccb/village/CCBVillage.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "figures/Figures.h"
#include "town/Pet.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kOtherPlayers = 30;
constexpr int kColumns = 40, kRows = 20;
constexpr float kTile = 48;
constexpr int kPetMonster = 1001;

engine::Point spot(int i, int turn) {
    const int column = (i * 7 + turn * 13) % (kColumns - 2) + 1;
    const int row = (i * 3 + turn * 5) % (kRows - 2) + 1;
    return {column * kTile + kTile / 2, row * kTile + kTile / 2};
}

void openTown() {
    battletest::useSampleBattleData();
    CharacterInfoDataMgr::instance().loadDataFromFile();
    Village* v = Village::instance();
    v->releaseVillage();
    v->setMapWidth(kColumns * kTile);
    v->setMapHeight(kRows * kTile);
    std::vector<unsigned char> open((kColumns * kRows + 7) / 8, 0);
    DataBlock block(open.data(), static_cast<unsigned int>(open.size()));
    v->initializeMapWithCrossingData(block, kColumns, kRows);
    v->setMapCol(kColumns);
    v->setMapRow(kRows);
    // No exchange with a server during the bench.
    v->setSyncTime(1e12);
    for (int i = 0; i <= kOtherPlayers; ++i) {
        engine::Ref<VillagePlayer> player = v->createPlayerToVillageModel(1000 + i, 0, i % 2);
        player->setPosition(spot(i, 0));
        player->setOrderId(1000 + i);
        if (i == 0) {
            v->setTeamLeader(player);
        } else {
            player->setRoleType(VillageRole::kRoleOtherPlayer);
        }
        v->addModel(player);
        v->initPetWith({kPetMonster}, player);
        player->setMovingTarget(spot(i, 1));
    }
}

// Players that arrived set out again, so that everyone keeps walking.
void keepWalking(int turn) {
    for (const auto& role : Village::instance()->getAllModel()) {
        auto* player = engine::cast<VillagePlayer>(role.get());
        if (player != nullptr && player->isStopped()) player->setMovingTarget(spot(player->getObjId(), turn));
    }
}

constexpr double kMostFrameMs = 2.0;

void BM_TownFrame(benchmark::State& state) {
    const drawwalk::KeptFreeMemory kept;
    drawwalk::useSampleScreens();
    openTown();
    engine::Ref<CCBVillage> hud = CCBVillage::createView();
    if (!hud) {
        state.SkipWithError("the town's HUD was not made");
        benchfigures::add("town frame", "the HUD was not made", "a measurement", false);
        return;
    }
    hud->onEnter();
    int turn = 1;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Village::instance()->update(kFrame);
        hud->update(kFrame);
        drawwalk::drawWithoutRasterising(hud);
        keepWalking(++turn);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["roles"] = static_cast<double>(Village::instance()->getAllModel().size());
    benchfigures::add("town frame, " + std::to_string(kOtherPlayers) + " players and pets, drawn",
                      benchfigures::formatted("%.3f ms", frameMs),
                      benchfigures::formatted("at most %.0f ms", kMostFrameMs), frameMs <= kMostFrameMs);
    hud->onExit();
    hud->cleanup();
    hud = nullptr;
    Village::instance()->releaseVillage();
    Village::instance()->setTeamLeader(nullptr);
    engine::AutoreleasePool::instance().drain();
}

BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
