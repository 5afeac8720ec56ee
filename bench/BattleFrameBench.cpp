// One frame of the battle with the three team members and 40, then 80, monsters fighting on the sample field: the
// world's update and the draw walk of the battle scene with its HUD; rasterising aside. Each must stay within 2 ms;
// twice the monsters should take at most four times as long (compare the /40 and /80 lines).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "DrawWalk.h"

#include "battle/BattleFixture.h"
#include "battle/effect/NumObj.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "fight/GameScene.h"
#include "figures/Figures.h"
#include "player/UserData.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int64_t kLastingHp = 1'000'000'000'000;
constexpr int kFirstMonster = 1001, kMonsterKinds = 11;
constexpr int kWarmUpFrames = 60;
// Every random source of the fight starts from the same seed, so that each run measures the same fight.
constexpr int kFightSeed = 1;

// Units of this bench never fall, so the fight goes on at the same size for as long as the bench runs.
void lasting(Model* unit) {
    unit->setModelMaxHp(kLastingHp);
    unit->setHP(kLastingHp);
}

World* battleOf(int monsters) {
    World* world = battletest::worldOnMap("field_1.m2");
    world->seedRandom(kFightSeed);
    UnitRandom::seed32(kFightSeed);
    UnitRandom::seed48(kFightSeed);
    NumObj::seedRandom(kFightSeed);
    for (int job : {1, 2, 3})
        if (!UserData::instance()->isLegal(job)) UserData::instance()->addJob(job);
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Ref<Model> member = world->createBattlePlayerByJob(slot, slot);
        if (!member) continue;
        member->setPosition(240.0f + 40.0f * static_cast<float>(slot), 520);
        member->setCamp(MODEL_CAMP_PLAYER);
        lasting(member);
        world->units().members[static_cast<std::size_t>(slot - 1)] = member;
        world->addModel(member, false);
    }
    for (int i = 0; i < monsters; ++i) {
        engine::Ref<Model> monster =
            world->createModel(kFirstMonster + i % kMonsterKinds, {360.0f + 20.0f * static_cast<float>(i % 40), 500},
                               MODEL_TYPE_MONSTER, 0);
        if (!monster) continue;
        monster->setCamp(MODEL_CAMP_MONSTER);
        lasting(monster);
        world->addModel(monster, false);
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) world->update(kFrame);
    return world;
}

constexpr double kMostFrameMs = 2.0;

void BM_BattleFrame(benchmark::State& state) {
    const drawwalk::KeptFreeMemory kept;
    drawwalk::useSampleScreens();
    const std::string name = "battle frame, " + std::to_string(state.range(0)) + " monsters, drawn";
    World* world = battleOf(static_cast<int>(state.range(0)));
    engine::Ref<GameScene> scene = GameScene::create();
    if (!scene) {
        state.SkipWithError("the battle scene was not made");
        benchfigures::add(name, "the scene was not made", "a measurement", false);
        world->cleanChapter();
        return;
    }
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world->update(kFrame);
        drawwalk::drawWithoutRasterising(scene);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["units"] = static_cast<double>(world->allModels().size());
    benchfigures::add(name, benchfigures::formatted("%.3f ms", frameMs),
                      benchfigures::formatted("at most %.0f ms", kMostFrameMs), frameMs <= kMostFrameMs);
    scene->cleanup();
    scene = nullptr;
    world->cleanChapter();
    engine::AutoreleasePool::instance().drain();
}

BENCHMARK(BM_BattleFrame)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
