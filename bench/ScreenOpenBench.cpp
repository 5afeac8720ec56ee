// Every catalogued screen opened the way the game opens it, drawn once and closed again, on the sample world's
// files; rasterising aside. The slowest screen must stay within a frame at 60 frames a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DrawWalk.h"

#include "ccb/ScreenCatalog.h"
#include "core/Log.h"
#include "core/Object.h"
#include "figures/Figures.h"
#include "input/TouchDispatcher.h"

namespace {

constexpr double kMostOpenMs = 16.0;
constexpr int kRounds = 5;

// One open, draw and close of the screen, in milliseconds; negative when it does not open.
double openDrawClose(const ScreenEntry& entry, engine::Node* stage) {
    const auto began = std::chrono::steady_clock::now();
    engine::Ref<CCBBase> screen = entry.open();
    if (!screen) return -1;
    stage->addChild(screen);
    drawwalk::drawWithoutRasterising(stage);
    stage->removeChild(screen, true);
    screen = nullptr;
    engine::AutoreleasePool::instance().drain();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    return spent.count();
}

struct Timing {
    std::string path;
    double ms = 0;
};

// The median of a few rounds for each screen, after a first open that fills the picture and text caches.
std::vector<Timing> timeEveryScreen() {
    engine::Ref<engine::Node> stage = engine::Node::create();
    std::vector<Timing> timings;
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        if (openDrawClose(entry, stage) < 0) {
            timings.push_back({entry.path, -1});
            continue;
        }
        std::vector<double> rounds;
        for (int i = 0; i < kRounds; ++i) rounds.push_back(openDrawClose(entry, stage));
        std::nth_element(rounds.begin(), rounds.begin() + kRounds / 2, rounds.end());
        timings.push_back({entry.path, rounds[kRounds / 2]});
    }
    engine::TouchDispatcher::instance().removeAllDelegates();
    return timings;
}

void BM_EveryScreenOpens(benchmark::State& state) {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    drawwalk::useSampleScreens();
    std::vector<Timing> timings;
    for (auto _ : state) timings = timeEveryScreen();
    engine::setLogSink({});
    const auto failed = std::find_if(timings.begin(), timings.end(), [](const Timing& t) { return t.ms < 0; });
    const std::string name = std::to_string(timings.size()) + " screens, slowest open, draw and close";
    if (failed != timings.end()) {
        state.SkipWithError("a catalogued screen did not open");
        benchfigures::add(name, failed->path + " did not open", "a measurement", false);
        return;
    }
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    const Timing& slowest = timings.front();
    benchfigures::add(name, benchfigures::formatted("%.2f ms", slowest.ms),
                      benchfigures::formatted("at most %.0f ms", kMostOpenMs), slowest.ms <= kMostOpenMs);
    for (std::size_t i = 0; i < std::min<std::size_t>(3, timings.size()); ++i)
        benchfigures::add("  " + timings[i].path, benchfigures::formatted("%.2f ms", timings[i].ms), "", true);
    state.counters["screens"] = static_cast<double>(timings.size());
}

BENCHMARK(BM_EveryScreenOpens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
