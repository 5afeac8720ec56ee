// The whole game offscreen against the stand-in server, as a player meets it:
//  - fifty rounds of town, the meadow path's fight won, its card, its result and the town again: the engine objects
//    alive after the last round (counted in a town at rest) must be those alive after the second, and resident
//    memory must grow by less than 5% and stay under 400 MB (in the release build; the sanitizers' own memory makes
//    the test build's figures meaningless);
//  - the start of an installed game (its second start) up to the title, within 2 s;
//  - a busy fight (the team and 40 more monsters) drawn with pixels on the software renderer, at 30 frames a second.
// A figure that misses its limit marks its line with an error. VELTRANE_BENCH_LOG names a file for the game's log.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "battle/unit/Model.h"
#include "battle/world/GameScene.h"
#include "battle/world/World.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "core/Object.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "net/update/ResCheckScene.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "scene/Director.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "town/VillageScene.h"
#include "ui/view/ViewHelper.h"
#include "world/TownCrowd.h"

namespace {

constexpr int kMeadowPath = 101;
constexpr int kRounds = 50;
constexpr int kFightFrames = 30 * 240;
constexpr double kMaxGrowth = 0.05;
constexpr double kMaxResidentMb = 400;
constexpr double kMaxSecondsToTitle = 2;
constexpr double kMinFramesPerSecond = 30;
constexpr int kBusyMonsters = 40;
constexpr int kFirstMonster = 1001, kMonsterKinds = 11;
constexpr int kDrawnFrames = 150;
constexpr int64_t kLastingHp = 1'000'000'000'000;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

template <class SceneClass>
SceneClass* running(journey::Driver& driver) {
    return dynamic_cast<SceneClass*>(driver.runningScene());
}

void tapNode(journey::Driver& driver, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    driver.tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// The guest's way in: the account login closed, the guest start, the sample server.
bool enterTown(journey::Driver& driver) {
    using entryscreens::awaitReply;
    if (!driver.started() || !awaitReply(driver, [&] { return running<TitleScene>(driver) != nullptr; })) return false;
    if (!awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; })) return false;
    driver.step(20);
    if (!driver.tap("backBtn") || !awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; })) return false;
    if (!driver.tap("tloginBtn") || !awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }))
        return false;
    driver.step(20);
    return driver.tap("bt_cell") && awaitReply(driver, [&] { return running<VillageScene>(driver) != nullptr; });
}

CCBDropBoxView* cards(journey::Driver& driver) {
    GameScene* scene = running<GameScene>(driver);
    return scene ? scene->getDropBoxView() : nullptr;
}

CCBStatView* result(journey::Driver& driver) {
    StatScene* scene = running<StatScene>(driver);
    return scene ? scene->getStatView() : nullptr;
}

// Town, the fight won, a card, the result, the town again.
bool playRound(journey::Driver& driver) {
    using entryscreens::awaitReply;
    Network::instance()->startFight(kMeadowPath);
    if (!driver.awaitScene<GameScene>(30 * 60)) return false;
    if (!driver.await([&] { return cards(driver) && cards(driver)->isReady() && !cards(driver)->getCards().empty(); },
                      kFightFrames))
        return false;
    driver.step(45);
    tapNode(driver, cards(driver)->getCards().front().get());
    driver.step(45);
    if (!driver.tap("BT_FINISH")) return false;
    if (!awaitReply(driver, [&] { return result(driver) && !ViewHelper::isLoading(); })) return false;
    if (!driver.await([&] { return result(driver)->isCloseShown(); }, 30 * 60)) return false;
    driver.step(15);
    if (!driver.tap("butClose")) return false;
    if (!awaitReply(driver, [&] { return running<VillageScene>(driver) != nullptr; })) return false;
    driver.step(30);
    return true;
}

void endSession() {
    Village::instance()->releaseVillage();
    Village::instance()->setTeamLeader(nullptr);
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    UserData::instance()->clean();
}

int otherPlayersInTown() {
    int count = 0;
    for (const auto& role : Village::instance()->getAllModel()) {
        const auto* player = engine::cast<VillagePlayer>(role.get());
        count += player != nullptr && player->getRoleType() == VillageRole::kRoleOtherPlayer;
    }
    return count;
}

// The town at rest, for a count: toasts and flying figures gone, every walker of the stand-in's crowd in town (one
// of them comes and goes), and the chat, which keeps the last ten messages of each channel by design, emptied as at
// a logout.
bool settleTown(journey::Driver& driver) {
    driver.step(30 * 10);
    if (!entryscreens::awaitReply(driver, [] { return otherPlayersInTown() == standin::world::TownCrowd::kWalkers; }))
        return false;
    ChatMgr::instance()->clean();
    driver.step(1);
    return true;
}

void BM_TownBattleTownRounds(benchmark::State& state) {
    for (auto _ : state) {
        entrytest::EntryStage stage;
        journey::Driver driver(stage, entryscreens::sampleAssets());
        if (!enterTown(driver)) {
            state.SkipWithError("the town was not reached");
            return;
        }
        int objectsAfterSecond = 0, objectsAfterLast = 0;
        double residentAfterSecond = 0, residentAfterLast = 0;
        for (int round = 1; round <= kRounds; ++round) {
            if (!playRound(driver)) {
                state.SkipWithError(("round " + std::to_string(round) + " did not come back to the town").c_str());
                endSession();
                return;
            }
            if (round == 2) {
                if (!settleTown(driver)) {
                    state.SkipWithError("the stand-in's walkers did not all come to the town");
                    endSession();
                    return;
                }
                objectsAfterSecond = engine::Object::liveCount();
                residentAfterSecond = residentMb();
            }
        }
        if (!settleTown(driver)) {
            state.SkipWithError("the stand-in's walkers did not all come to the town");
            endSession();
            return;
        }
        objectsAfterLast = engine::Object::liveCount();
        residentAfterLast = residentMb();
        const double growth = (residentAfterLast - residentAfterSecond) / residentAfterSecond;
        state.counters["objects_round2"] = objectsAfterSecond;
        state.counters["objects_round50"] = objectsAfterLast;
        state.counters["rss_round2_MB"] = residentAfterSecond;
        state.counters["rss_round50_MB"] = residentAfterLast;
        state.counters["rss_growth_pct"] = growth * 100;
        endSession();
        // The figures stand in the error as well, since a line with an error shows no counters.
        char figures[200];
        std::snprintf(figures, sizeof figures,
                      "objects %d after round 2, %d after round %d; resident %.1f MB, then %.1f MB", objectsAfterSecond,
                      objectsAfterLast, kRounds, residentAfterSecond, residentAfterLast);
        state.SetLabel(figures);
        if (objectsAfterLast != objectsAfterSecond) {
            state.SkipWithError((std::string("the live engine objects changed: ") + figures).c_str());
        } else if (growth >= kMaxGrowth || residentAfterLast >= kMaxResidentMb) {
            state.SkipWithError(
                (std::string("resident memory grew by 5% or more, or reached 400 MB: ") + figures).c_str());
        }
    }
}

// Runs frames as the launcher does, in real time, until the title runs; the time is the later of the wall clock
// and the frames' own clock, as a player would wait for both.
std::optional<double> secondsToTitle(entrytest::EntryStage& stage) {
    const auto began = std::chrono::steady_clock::now();
    journey::Driver driver(stage, entryscreens::sampleAssets());
    if (!driver.started()) return std::nullopt;
    const double interval = engine::Director::instance().getAnimationInterval();
    for (int frame = 1; frame <= 30 * 30; ++frame) {
        driver.step(1);
        if (running<TitleScene>(driver) != nullptr) {
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
            return std::max(wall.count(), frame * interval);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

void BM_InstalledStartToTitle(benchmark::State& state) {
    for (auto _ : state) {
        entrytest::EntryStage stage;
        // The first start installs the shipped resources and the update; the second is the one a player repeats.
        const std::optional<double> first = secondsToTitle(stage);
        const std::optional<double> second = first ? secondsToTitle(stage) : std::nullopt;
        if (!second) {
            state.SkipWithError("the title was not reached");
            return;
        }
        state.counters["first_start_s"] = *first;
        state.counters["installed_start_s"] = *second;
        if (*second >= kMaxSecondsToTitle) state.SkipWithError("the installed game took 2 s or more to its title");
    }
}

void addBusyMonsters(World* world) {
    for (int i = 0; i < kBusyMonsters; ++i) {
        engine::Ref<Model> monster =
            world->createModel(kFirstMonster + i % kMonsterKinds, {360.0f + 20.0f * static_cast<float>(i % 40), 500},
                               MODEL_TYPE_MONSTER, 0);
        if (!monster) continue;
        monster->setCamp(MODEL_CAMP_MONSTER);
        monster->setModelMaxHp(kLastingHp);
        monster->setHP(kLastingHp);
        world->addModel(monster, false);
    }
}

void BM_BusyBattleDrawn(benchmark::State& state) {
    for (auto _ : state) {
        entrytest::EntryStage stage;
        journey::Driver driver(stage, entryscreens::sampleAssets());
        if (!enterTown(driver)) {
            state.SkipWithError("the town was not reached");
            return;
        }
        Network::instance()->startFight(kMeadowPath);
        if (!driver.awaitScene<GameScene>(30 * 60)) {
            state.SkipWithError("the fight did not start");
            endSession();
            return;
        }
        driver.step(30);
        addBusyMonsters(World::instance());
        engine::Director& director = engine::Director::instance();
        director.setRasterizing(true);
        driver.step(10);
        glFinish();
        const auto began = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kDrawnFrames; ++frame) driver.step(1);
        glFinish();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
        director.setRasterizing(false);
        const double fps = kDrawnFrames / spent.count();
        state.counters["units"] = static_cast<double>(World::instance()->allModels().size());
        state.counters["frame_ms"] = spent.count() * 1000 / kDrawnFrames;
        state.counters["fps"] = fps;
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        World::instance()->cleanChapter();
        endSession();
        if (fps < kMinFramesPerSecond) state.SkipWithError("the busy fight drew fewer than 30 frames a second");
    }
}

BENCHMARK(BM_TownBattleTownRounds)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_InstalledStartToTitle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BusyBattleDrawn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer, whatever the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    // The game's log lines go to stderr: into VELTRANE_BENCH_LOG, or nowhere, so that the figures stand alone.
    const char* logFile = std::getenv("VELTRANE_BENCH_LOG");
    if (std::freopen(logFile ? logFile : "/dev/null", "w", stderr) == nullptr) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
