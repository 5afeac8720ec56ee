// One frame of the board game while the cat walks: the board's update (strips and tiles recycled as the camera
// follows) and the draw walk of the whole board screen; rasterising aside. It must stay within 2 ms.

#include <benchmark/benchmark.h>

#include <chrono>

#include "DrawWalk.h"

#include "battle/BattleFixture.h"
#include "ccb/runnings/CCBRunnings.h"
#include "figures/Figures.h"
#include "minigame/RunningsDataMgr.h"
#include "minigame/RunningsGLLayer.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kMostFrameMs = 2.0;
constexpr int kStart = 17, kRoll = 6;

pb::PbRunningsMissionStatus statusAt(int point) {
    pb::PbRunningsMissionStatus status;
    status.set_nowpoint(point);
    status.set_times(3);
    return status;
}

void BM_BoardFrame(benchmark::State& state) {
    drawwalk::useSampleScreens();
    battletest::useSampleBattleData();
    RunningsDataMgr::instance()->loadFromFile();
    engine::Ref<CCBRunnings> view = CCBRunnings::createView();
    RunningsGLLayer* board = view ? view->getGLLayer() : nullptr;
    if (!board || !board->getCatSprite()) {
        state.SkipWithError("the board screen was not made");
        benchfigures::add("board frame", "the screen was not made", "a measurement", false);
        return;
    }
    view->onEnter();
    view->refreshByStatus(statusAt(kStart));
    view->refreshGLLayerByStatus(statusAt(kStart));
    view->refreshDiceByStatus(statusAt(kStart + kRoll));
    // A walk that does not end during the bench.
    board->setCatTarget({1e9f, board->getCatSprite()->getPosition().y});
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        board->update(kFrame);
        drawwalk::drawWithoutRasterising(view.get());
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["cameraX"] = board->getCameraX();
    benchfigures::add("board frame, the cat walking, drawn", benchfigures::formatted("%.3f ms", frameMs),
                      benchfigures::formatted("at most %.0f ms", kMostFrameMs), frameMs <= kMostFrameMs);
    view->onExit();
    view->cleanup();
    view = nullptr;
    engine::AutoreleasePool::instance().drain();
}

BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
