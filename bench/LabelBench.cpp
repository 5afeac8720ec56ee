// A frame of unchanged labels: drawing them again must not draw their text again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "render/GL.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "scene/Node.h"
#include "text/Label.h"

namespace {

// Draws a fixed scene of stroked labels once, then redraws it unchanged and checks through the
// label class's running total that no text was rasterised again. Any rise in that total fails the
// benchmark, however fast the frames were.
constexpr int kLabels = 200;

engine::Ref<engine::Node> labelScene() {
    auto root = engine::Node::create();
    for (int i = 0; i < kLabels; ++i) {
        auto label = engine::Label::create("等级 " + std::to_string(i) + " Level", "Helvetica", 18);
        label->enableStroke(engine::colors::black, 1.5f);
        // Spreads the labels by wrapping: x stays within 40 to 1019 and y within 20 to 619, so i =
        // 27 lands at x = 59.
        label->setPosition(float(40 + (i * 37) % 980), float(20 + (i * 53) % 600));
        root->addChild(label);
    }
    return root;
}

void BM_UnchangedLabelFrame(benchmark::State& state) {
    auto root = labelScene();
    engine::MatrixStack::instance().loadIdentity();
    root->visit();  // the first frame draws every text once
    engine::QuadBatch::instance().flush();
    const long before = engine::Label::totalRasterizations();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        engine::MatrixStack::instance().loadIdentity();
        root->visit();
        engine::QuadBatch::instance().flush();
        // Waits for the drawing to finish, so its cost falls within the iteration that issued it.
        glFinish();
    }
    const long again = engine::Label::totalRasterizations() - before;
    state.counters["labels"] = kLabels;
    state.counters["rasterised_again"] = static_cast<double>(again);
    if (again != 0) state.SkipWithError("unchanged labels were rasterised again");
}

}  // namespace

BENCHMARK(BM_UnchangedLabelFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
