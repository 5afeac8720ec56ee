// The whole game offscreen against the stand-in server, as a player meets it:
//  - fifty rounds of town, every town service opened from its own control (or the HUD's dispatcher, where the town
//    has none) and closed again, the union's town, the bosses' towns and the board game among them, the meadow
//    path's fight won, its card, its result and the town again: the engine objects alive after the last round (counted
//    in a town at rest) must be those alive after the second, and resident memory must grow by less than 5% and stay
//    under 400 MB (in the release build; the sanitizers' own memory makes the test build's figures meaningless; drawn
//    on softpipe, whose memory is steady);
//  - the start of an installed game (its second start) up to the title, within 2 s;
//  - a busy fight (the team and 40 more monsters) drawn with pixels on the software renderer, at 30 frames a second;
//  - the reveal of a lucky-box draw of twelve results, drawn likewise from the box's opening to the last card filed,
//    at 30 frames a second.
// After the runs each figure stands on a line with its limit; the program exits 1 when a figure misses its limit or a
// run does not come to its measurement. VELTRANE_BENCH_LOG names a file for the game's log.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "core/Object.h"
#include "entry/EntryStage.h"
#include "entry/ResCheckScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "fight/GameScene.h"
#include "figures/Figures.h"
#include "game/TownServices.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/TownCrowd.h"

namespace {

constexpr int kMeadowPath = 101;
constexpr int kRounds = 50;
// The level at which the sample's unlock table has opened every service of the town's HUD and the world boss, whose
// entries refuse a player below its level.
constexpr int kServiceLevel = 21;
// The world map opens with the third mission: the risen role has handed in the first three (missions 1 to 3 are the
// three lowest bits of the first word of the handed-in list).
constexpr std::int64_t kFirstThreeMissionsHandedIn = 0b111;
constexpr int kFightFrames = 30 * 240;
constexpr double kMaxGrowth = 0.05;
constexpr double kMaxResidentMb = 400;
constexpr double kMaxSecondsToTitle = 2;
constexpr double kMinFramesPerSecond = 30;
constexpr int kBusyMonsters = 40;
constexpr int kFirstMonster = 1001, kMonsterKinds = 11;
constexpr int kDrawnFrames = 150;
// The sample's gem chest, whose draw yields twelve results, and the frames from its opening to the last card filed.
constexpr int kGemChest = 4;
constexpr int kRevealFrames = 30 * 8;
constexpr int64_t kLastingHp = 1'000'000'000'000;
// Frames for the chat strip's scroll to end, and how often to try for a strip that no new line disturbs.
constexpr int kChatScrollFrames = 15;
constexpr int kChatRestAttempts = 10;

using benchfigures::formatted;

// VELTRANE_BENCH_ROUNDS plays another number of rounds (at least three), for a quicker look; the limits are for fifty.
int roundCount() {
    const char* text = std::getenv("VELTRANE_BENCH_ROUNDS");
    return text ? std::max(3, std::atoi(text)) : kRounds;
}

void addFigure(const std::string& name, const std::string& value, const std::string& limit, bool met) {
    benchfigures::add(name, value, limit, met);
}

// A run that did not come to its measurement fails the bench as a missed figure would.
void failRun(benchmark::State& state, const std::string& name, const std::string& reason) {
    state.SkipWithError(reason.c_str());
    addFigure(name, reason, "a measurement", false);
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One field of the kernel's status of the process ("RssAnon", "RssFile"), in MB; 0 when it is not there.
double statusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kilobytes) return kilobytes / 1024.0;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// The allocator's bytes handed out and those it holds from the system, over all its arenas: resident memory that
// grows while the first stays still is the heap's free space, not the game's.
double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }
double heapHeldMb() { return static_cast<double>(mallinfo2().arena + mallinfo2().hblkhd) / (1024.0 * 1024.0); }

template <class SceneClass>
SceneClass* running(journey::Driver& driver) {
    return dynamic_cast<SceneClass*>(driver.runningScene());
}

void tapNode(journey::Driver& driver, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    driver.tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// The guest's way in, up to the running town.
bool enterTown(journey::Driver& driver) {
    return entryscreens::loginAsGuest(driver) &&
           entryscreens::awaitReply(driver, [&] { return running<VillageScene>(driver) != nullptr; });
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

using entrytest::endSession;

int otherPlayersInTown() {
    int count = 0;
    for (const auto& role : Village::instance()->getAllModel()) {
        const auto* player = engine::cast<VillagePlayer>(role.get());
        count += player != nullptr && player->getRoleType() == VillageRole::kRoleOtherPlayer;
    }
    return count;
}

CCBChatText* chatStrip(journey::Driver& driver) {
    const VillageScene* town = running<VillageScene>(driver);
    const CCBVillage* hud = town ? town->getVillageView() : nullptr;
    return hud && hud->getButtonView() ? hud->getButtonView()->getChatText() : nullptr;
}

// Two fixed lines in the town's chat strip, since the crowd's last two lines wrap into more or fewer label nodes;
// false when the crowd's next line came in before their scroll ended.
bool restChatStrip(journey::Driver& driver) {
    CCBChatText* strip = chatStrip(driver);
    if (!strip) return false;
    auto line = engine::make<ChatData>();
    line->channel = ChatData::kCity;
    line->senderName = "Bench";
    line->text = "At rest.";
    strip->addChatView(line.get());
    strip->addChatView(line.get());
    const std::string shown = strip->getCurrentText();
    driver.step(kChatScrollFrames);
    strip = chatStrip(driver);
    return strip && strip->getCurrentText() == shown && ChatMgr::instance()->getAllChat().empty();
}

// The town at rest, for a count: toasts and flying figures gone, every walker of the stand-in's crowd in town (one
// of them comes and goes), the chat, which keeps the last ten messages of each channel by design, emptied as at
// a logout, the characters of the other player last looked at (the arena's, a walker's), which the roster keeps
// by job until the next one is looked at, let go, and the chat strip showing the same two lines each time.
bool settleTown(journey::Driver& driver) {
    driver.step(30 * 10);
    if (!entryscreens::awaitReply(driver, [] { return otherPlayersInTown() == standin::world::TownCrowd::kWalkers; }))
        return false;
    for (int attempt = 0; attempt < kChatRestAttempts; ++attempt) {
        ChatMgr::instance()->clean();
        PlayerInfoMgr::instance()->cleanOtherPlayerInfo();
        if (restChatStrip(driver)) return true;
    }
    return false;
}

// What a count in a town at rest sees.
struct Snapshot {
    int objects = 0;
    double resident = 0, anonymous = 0, mappedFiles = 0, heapInUse = 0, heapHeld = 0;
};

// What only the picture and sprite caches still hold is dropped first, as the town's leaving drops it before each
// fight: which of the crowd's looks they keep depends on who walked by since, and they hold nothing the game uses.
Snapshot snapshot() {
    ResourceManager::instance().releaseUnusedResource();
    return {engine::Object::liveCount(), residentMb(),  statusMb("RssAnon"),
            statusMb("RssFile"),         heapInUseMb(), heapHeldMb()};
}

void addRoundFigures(const Snapshot& second, const Snapshot& last) {
    const std::string rounds = "round 2 -> " + std::to_string(roundCount());
    const double growth = (last.resident - second.resident) / second.resident;
    addFigure("  town services opened and closed in each round", std::to_string(townservices::names().size()), "",
              true);
    addFigure("live engine objects, " + rounds, std::to_string(second.objects) + " -> " + std::to_string(last.objects),
              "equal", last.objects == second.objects);
    addFigure("resident memory growth, " + rounds, formatted("%+.1f %%", growth * 100),
              formatted("under %.0f %%", kMaxGrowth * 100), growth < kMaxGrowth);
    addFigure("resident memory after round " + std::to_string(roundCount()),
              formatted("%.1f", second.resident) + formatted(" -> %.1f MB", last.resident),
              formatted("under %.0f MB", kMaxResidentMb), last.resident < kMaxResidentMb);
    addFigure("  of which memory of its own",
              formatted("%.1f", second.anonymous) + formatted(" -> %.1f MB", last.anonymous), "", true);
    addFigure("  of which pages of mapped files",
              formatted("%.1f", second.mappedFiles) + formatted(" -> %.1f MB", last.mappedFiles), "", true);
    addFigure("  heap in use, " + rounds,
              formatted("%.1f", second.heapInUse) + formatted(" -> %.1f MB", last.heapInUse), "", true);
    addFigure("  heap held from the system, " + rounds,
              formatted("%.1f", second.heapHeld) + formatted(" -> %.1f MB", last.heapHeld), "", true);
}

// A chapter fight costs energy, and the sample role's full store lasts fewer fights than the bench plays: the
// stand-in fills it again before each round, as energy bought between fights would.
bool updateGuestRole(entrytest::EntryStage& stage, const std::function<void(standin::world::Role&)>& change) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    return account && stage.server.state().updateRole(*account, change);
}

bool refillEnergy(entrytest::EntryStage& stage) {
    return updateGuestRole(stage,
                           [](standin::world::Role& role) { role.status.set_basicenergy(role.status.maxenergy()); });
}

// The sample role is a beginner, whose town shows only a few of its services: the guest's first start makes his
// role, which then rises to the level and the missions that open the town's every service, and his second start brings
// him into the town at that level, with the tutorial that each newly opened service starts switched off.
std::unique_ptr<journey::Driver> enterTownAtServiceLevel(entrytest::EntryStage& stage,
                                                         const journey::DriverOptions& options) {
    {
        journey::Driver first(stage, options);
        const bool risen = enterTown(first) && updateGuestRole(stage, [](standin::world::Role& role) {
                               role.status.set_level(kServiceLevel);
                               role.completedMissions = {kFirstThreeMissionsHandedIn};
                           });
        endSession();
        if (!risen) return nullptr;
    }
    auto driver = std::make_unique<journey::Driver>(stage, options);
    if (!enterTown(*driver)) return nullptr;
    GuideMgr::instance().closeGuide();
    return driver;
}

// Plays the rounds and counts after the second and the last; false, with the reason, when a round goes wrong.
bool playRounds(entrytest::EntryStage& stage, journey::Driver& driver, Snapshot& second, Snapshot& last,
                std::string& reason) {
    for (int round = 1; round <= roundCount(); ++round) {
        std::string services;
        if (!townservices::visitEvery(driver, services)) {
            reason = "round " + std::to_string(round) + ", " + services;
            return false;
        }
        if (!refillEnergy(stage) || !playRound(driver)) {
            reason = "round " + std::to_string(round) + " did not come back to the town";
            return false;
        }
        if (round != 2 && round != roundCount()) continue;
        if (!settleTown(driver)) {
            reason = "the town did not come to rest (a walker away, or the chat strip never still)";
            return false;
        }
        (round == 2 ? second : last) = snapshot();
    }
    return true;
}

// Names a Mesa driver for the windows made while it lives, unless the environment already names one.
class MesaDriverChoice {
public:
    explicit MesaDriverChoice(const char* driver) : had_(std::getenv(kVariable) != nullptr) {
        setenv(kVariable, driver, 0);
    }
    ~MesaDriverChoice() {
        if (!had_) unsetenv(kVariable);
    }
    MesaDriverChoice(const MesaDriverChoice&) = delete;
    MesaDriverChoice& operator=(const MesaDriverChoice&) = delete;

private:
    static constexpr const char* kVariable = "GALLIUM_DRIVER";
    bool had_;
};

void BM_TownBattleTownRounds(benchmark::State& state) {
    const char* name = "town, battle, town rounds";
    // llvmpipe compiles a shader for each new draw state it meets and keeps it, in its own heap: over the rounds that
    // heap grows by tens of MB at moments that differ from run to run (the same game measured +6 % to +48 % on it,
    // +0.4 % on softpipe). The rounds measure the game's memory, so they draw on softpipe, which compiles nothing;
    // the busy fight keeps the machine's default software renderer.
    const MesaDriverChoice softpipe("softpipe");
    for (auto _ : state) {
        entrytest::EntryStage stage;
        journey::DriverOptions options = entryscreens::sampleAssets();
        options.keepLogLines = false;
        std::unique_ptr<journey::Driver> driver = enterTownAtServiceLevel(stage, options);
        if (!driver) {
            failRun(state, name, "the town was not reached");
            return;
        }
        // The rounds go through the union's town and its buildings, which a member of a union enters.
        std::string reason;
        if (!townservices::foundAUnion(*driver, reason)) {
            endSession();
            failRun(state, name, "the union was not founded: " + reason);
            return;
        }
        Snapshot second, last;
        const bool played = playRounds(stage, *driver, second, last, reason);
        endSession();
        if (!played) {
            failRun(state, name, reason);
            return;
        }
        state.counters["objects_round2"] = second.objects;
        state.counters["objects_last"] = last.objects;
        state.counters["rss_round2_MB"] = second.resident;
        state.counters["rss_last_MB"] = last.resident;
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        addRoundFigures(second, last);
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
    const char* name = "installed game's start to the title";
    for (auto _ : state) {
        entrytest::EntryStage stage;
        // The first start installs the shipped resources and the update; the second is the one a player repeats.
        const std::optional<double> first = secondsToTitle(stage);
        const std::optional<double> second = first ? secondsToTitle(stage) : std::nullopt;
        if (!second) {
            failRun(state, name, "the title was not reached");
            return;
        }
        state.counters["first_start_s"] = *first;
        state.counters["installed_start_s"] = *second;
        addFigure("  first start to the title (installs)", formatted("%.2f s", *first), "", true);
        addFigure(name, formatted("%.2f s", *second), formatted("under %.0f s", kMaxSecondsToTitle),
                  *second < kMaxSecondsToTitle);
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
    const char* name = "busy fight, software renderer";
    for (auto _ : state) {
        entrytest::EntryStage stage;
        journey::DriverOptions options = entryscreens::sampleAssets();
        options.keepLogLines = false;
        journey::Driver driver(stage, options);
        if (!enterTown(driver)) {
            failRun(state, name, "the town was not reached");
            return;
        }
        Network::instance()->startFight(kMeadowPath);
        if (!driver.awaitScene<GameScene>(30 * 60)) {
            failRun(state, name, "the fight did not start");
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
        const auto units = World::instance()->allModels().size();
        state.counters["units"] = static_cast<double>(units);
        state.counters["frame_ms"] = spent.count() * 1000 / kDrawnFrames;
        state.counters["fps"] = fps;
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        World::instance()->cleanChapter();
        endSession();
        addFigure(std::string(name) + ", " + std::to_string(units) + " units", formatted("%.0f frames/s", fps),
                  formatted("at least %.0f", kMinFramesPerSecond), fps >= kMinFramesPerSecond);
    }
}

CCBFragmentGetView* luckyBoxes(journey::Driver& driver) {
    auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
    return town ? town->getChildByTag<CCBFragmentGetView>(CCBFragmentGetView::kTownTag) : nullptr;
}

void BM_TwelveResultRevealDrawn(benchmark::State& state) {
    const char* name = "lucky-box reveal of twelve results, software renderer";
    for (auto _ : state) {
        entrytest::EntryStage stage;
        journey::DriverOptions options = entryscreens::sampleAssets();
        options.keepLogLines = false;
        journey::Driver driver(stage, options);
        if (!enterTown(driver)) {
            failRun(state, name, "the town was not reached");
            return;
        }
        GuideMgr::instance().closeGuide();
        ActionManager::instance()->addAction(ACTION_OPEN_FRAGMENT_DRAW);
        if (!driver.await([&] { return luckyBoxes(driver) && !luckyBoxes(driver)->getCards().empty(); }, 30 * 20)) {
            failRun(state, name, "the lucky boxes did not open");
            endSession();
            return;
        }
        CCBFragmentGetView* screen = luckyBoxes(driver);
        screen->requestOpenBox(kGemChest);
        if (!driver.await([&] { return screen->getRewardView() != nullptr; }, 30 * 20)) {
            failRun(state, name, "the draw was not revealed");
            endSession();
            return;
        }
        engine::Director& director = engine::Director::instance();
        director.setRasterizing(true);
        glFinish();
        const auto began = std::chrono::steady_clock::now();
        // A whole character waits for OK, as a player gives it at once; the last OK would end the reveal.
        FragmentRewardView* view = screen->getRewardView();
        for (int frame = 0; frame < kRevealFrames; ++frame) {
            if (view->getOkButton()->isVisible() && !view->isFiling() && !view->getPendingCards().empty())
                view->confirmOK(nullptr, 0);
            driver.step(1);
        }
        glFinish();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
        director.setRasterizing(false);
        const auto cards = view ? view->getShownCards().size() + view->getPendingCards().size() : 0;
        const double fps = kRevealFrames / spent.count();
        state.counters["cards"] = static_cast<double>(cards);
        state.counters["fps"] = fps;
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        endSession();
        addFigure(std::string(name) + ", " + std::to_string(cards) + " cards", formatted("%.0f frames/s", fps),
                  formatted("at least %.0f", kMinFramesPerSecond), fps >= kMinFramesPerSecond);
    }
}

BENCHMARK(BM_TownBattleTownRounds)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_InstalledStartToTitle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BusyBattleDrawn)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TwelveResultRevealDrawn)->Iterations(1)->Unit(benchmark::kSecond);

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
    return benchfigures::report() ? 0 : 1;
}
