// A frame of sprites drawn through the node tree against the same quads sent in one raw GL call, in one run. The
// software renderer rasterises on threads of its own, which the wall time includes; the main thread's own time is
// what the node tree adds to, and it must stay within 1.1 times that of the raw calls.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "figures/Figures.h"
#include "render/GL.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/Quad.h"
#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "scene/Sprite.h"

namespace {

constexpr int kWidth = 1066, kHeight = 640;
constexpr int kSprites = 1000;
constexpr int kSide = 32;

struct Stage {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    engine::Ref<engine::Texture> texture;
    engine::Ref<engine::Node> root;
    std::vector<engine::Quad> quads;
    GLuint indices = 0, vertices = 0;
};

Stage& stage() {
    static Stage s;
    return s;
}

bool openContext() {
    Stage& s = stage();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    s.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!s.window) return false;
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context || SDL_GL_MakeCurrent(s.window, s.context) != 0) return false;
    glViewport(0, 0, kWidth, kHeight);
    engine::MatrixStack::instance().setProjection(
        glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1024.0f, 1024.0f));
    return true;
}

// Sprites spread over the view in a fixed pattern, each with its world-space quad for the raw path.
void buildScene() {
    Stage& s = stage();
    auto image = engine::Image::create(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) image->setPixel(x, y, {uint8_t(x * 8), uint8_t(y * 8), 128, 200});
    s.texture = engine::Texture::create(image.get());
    s.root = engine::Node::create();
    for (int i = 0; i < kSprites; ++i) {
        const float x = float((i * 37) % (kWidth - kSide)) + kSide / 2.0f;
        const float y = float((i * 53) % (kHeight - kSide)) + kSide / 2.0f;
        auto sprite = engine::Sprite::createWithTexture(s.texture);
        sprite->setPosition(x, y);
        s.root->addChild(sprite);
        const engine::Color4B white{255, 255, 255, 255};
        const float l = x - kSide / 2.0f, r = x + kSide / 2.0f, b = y - kSide / 2.0f, t = y + kSide / 2.0f;
        s.quads.push_back(
            {{l, t, 0, white, 0, 0}, {l, b, 0, white, 0, 1}, {r, t, 0, white, 1, 0}, {r, b, 0, white, 1, 1}});
    }
    std::vector<uint16_t> index;
    for (int i = 0; i < kSprites; ++i) {
        const auto q = static_cast<uint16_t>(i * 4);
        for (uint16_t k : {q, uint16_t(q + 1), uint16_t(q + 2), uint16_t(q + 2), uint16_t(q + 1), uint16_t(q + 3)})
            index.push_back(k);
    }
    glGenBuffers(1, &s.indices);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * 2), index.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

constexpr double kMostMainThreadRatio = 1.1;

// The wall and main-thread times of both frames, per frame.
struct Pair {
    double tree = 0, raw = 0, treeThread = 0, rawThread = 0;
};

Pair& interleaved() {
    static Pair p;
    return p;
}

// CPU time of the calling thread.
std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void clearFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void treeFrame() {
    clearFrame();
    engine::gl::resetDrawCalls();
    engine::MatrixStack::instance().loadIdentity();
    stage().root->visit();
    engine::QuadBatch::instance().flush();
    glFinish();
}

void BM_SpriteFrameThroughNodeTree(benchmark::State& state) {
    for (auto _ : state) treeFrame();
    state.counters["draw_calls"] = engine::gl::drawCalls();
}

// The least the same frame can cost: prebuilt quads, one upload, one draw call, no node tree.
void rawFrame() {
    Stage& s = stage();
    static engine::Program* program =
        engine::ProgramCache::instance().programForKey(engine::ProgramCache::kPositionTextureColor);
    clearFrame();
    engine::gl::invalidateState();
    program->use();
    program->setMatrix(engine::MatrixStack::instance().projection());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    s.texture->bind();
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.quads.size() * sizeof(engine::Quad)), s.quads.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(engine::QuadVertex);
    glEnableVertexAttribArray(engine::Program::kPosition);
    glEnableVertexAttribArray(engine::Program::kColor);
    glEnableVertexAttribArray(engine::Program::kTexCoord);
    glVertexAttribPointer(engine::Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(engine::Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::QuadVertex, color)));
    glVertexAttribPointer(engine::Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::QuadVertex, u)));
    glDrawElements(GL_TRIANGLES, GLsizei(s.quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glFinish();
    engine::gl::invalidateState();
}

void BM_SpriteFrameRawGl(benchmark::State& state) {
    for (auto _ : state) rawFrame();
}

// The middle value of one frame's times.
double median(std::vector<double> times) {
    if (times.empty()) return 0;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// Both frames in turn within each iteration, timed apart: load on the machine then falls on both alike, which
// makes this ratio the steadiest of the three. Each figure is the median frame rather than the mean: the machine's
// other work stretches some frames of either kind to several times their length (the thread moved, its caches
// emptied), and a mean carries those along into the ratio.
void BM_SpriteFrameInterleaved(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto micros = [](auto spent) { return std::chrono::duration<double, std::micro>(spent).count(); };
    std::vector<double> tree, raw, treeThread, rawThread;
    for (auto* times : {&tree, &raw, &treeThread, &rawThread}) times->reserve(state.max_iterations);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto c0 = threadTime();
        treeFrame();
        const auto t1 = Clock::now();
        const auto c1 = threadTime();
        rawFrame();
        const auto c2 = threadTime();
        const auto t2 = Clock::now();
        tree.push_back(micros(t1 - t0));
        raw.push_back(micros(t2 - t1));
        treeThread.push_back(micros(c1 - c0));
        rawThread.push_back(micros(c2 - c1));
    }
    Pair& both = interleaved();
    both = {median(tree), median(raw), median(treeThread), median(rawThread)};
    state.counters["tree_us"] = both.tree;
    state.counters["raw_us"] = both.raw;
    state.counters["ratio"] = both.raw > 0 ? both.tree / both.raw : 0;
    state.counters["tree_main_us"] = both.treeThread;
    state.counters["raw_main_us"] = both.rawThread;
    state.counters["main_ratio"] = both.rawThread > 0 ? both.treeThread / both.rawThread : 0;
}

// Keeps the per-iteration time of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions only the median counts; a single run counts as it is.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1)) continue;
            const bool isTree = run.benchmark_name().find("SpriteFrameThroughNodeTree") != std::string::npos;
            const bool isRaw = run.benchmark_name().find("SpriteFrameRawGl") != std::string::npos;
            if (!isTree && !isRaw) continue;
            (isTree ? tree : raw) = run.GetAdjustedRealTime();
            (isTree ? treeCpu : rawCpu) = run.GetAdjustedCPUTime();
        }
    }
    double tree = 0, raw = 0, treeCpu = 0, rawCpu = 0;
};

}  // namespace

// Repeated medians, since the machine's other work moves single runs by more than the difference measured.
BENCHMARK(BM_SpriteFrameRawGl)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpriteFrameThroughNodeTree)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SpriteFrameInterleaved)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (!openContext()) {
        std::fprintf(stderr, "veltrane-bench: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    buildScene();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::cout << std::flush;
    const Pair& both = interleaved();
    const auto pair = [](double tree, double raw) {
        return benchfigures::formatted("%.0f", tree) + benchfigures::formatted(" / %.0f us", raw) +
               benchfigures::formatted(" = %.3f", raw > 0 ? tree / raw : 0);
    };
    if (both.tree > 0 && both.raw > 0) {
        const std::string frames = std::to_string(kSprites) + " sprites, node tree / raw GL, ";
        benchfigures::add(frames + "wall time", pair(both.tree, both.raw), "", true);
        benchfigures::add(frames + "main thread", pair(both.treeThread, both.rawThread),
                          benchfigures::formatted("at most %.1f", kMostMainThreadRatio),
                          both.rawThread > 0 && both.treeThread <= kMostMainThreadRatio * both.rawThread);
    }
    if (reporter.tree > 0 && reporter.raw > 0) {
        std::printf("%d sprites, separate medians: node tree %.1f us, raw GL %.1f us; ratio %.3f\n", kSprites,
                    reporter.tree, reporter.raw, reporter.tree / reporter.raw);
        std::printf("main-thread CPU: node tree %.1f us, raw GL %.1f us; ratio %.3f\n", reporter.treeCpu,
                    reporter.rawCpu, reporter.rawCpu > 0 ? reporter.treeCpu / reporter.rawCpu : 0.0);
    }
    const bool met = benchfigures::report();
    std::fflush(stdout);
    // Nodes go before the engine's singletons do at exit.
    stage().root = nullptr;
    stage().texture = nullptr;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
