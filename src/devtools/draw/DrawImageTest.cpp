/*
 * Draws a turned region of a picture with a point on it, and times delayed calls through the log.
 * The picture entry fills texture_, which draw tests on each frame. The delayed entries log the
 * time at once and hand a callback to CommonUtil, which leads to printAction or
 * printActionWithObj.
 */
#include "devtools/draw/DrawImageTest.h"

#include <array>

#include "app/common/CommonUtil.h"
#include "app/util/TimeUtil.h"
#include "core/Log.h"
#include "render/DrawPrimitives.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr engine::Color4B kPointColour{0, 0, 255, 128};
constexpr float kPointSize = 10;

constexpr std::array<TestEntry<DrawImageTest>, 3> kEntries{{
    {"readGameImage", &DrawImageTest::readGameImage},
    {"delayAction", &DrawImageTest::delayAction},
    {"delayActionWithObj", &DrawImageTest::delayActionWithObj},
}};

long long now() { return static_cast<long long>(TimeUtil::currentTimeMillis()); }

}  // namespace

engine::Ref<DrawImageTest> DrawImageTest::create() { return createTestScene<DrawImageTest>(); }

DrawImageTest::DrawImageTest() = default;
DrawImageTest::~DrawImageTest() = default;

void DrawImageTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<DrawImageTest>(kEntries, names);
}

void DrawImageTest::subTestSelected(const char* name) { runEntry<DrawImageTest>(*this, kEntries, name); }

void DrawImageTest::readGameImage() { texture_ = engine::TextureCache::instance().addImage(kPicture); }

void DrawImageTest::delayAction() {
    // The scene may be gone when the delay ends, so the callback holds it weakly and does nothing
    // in that case.
    engine::Weak<DrawImageTest> self(this);
    CommonUtil::delayAction(kDelaySeconds, [self] {
        if (self) self->printAction();
    });
    // Runs right after scheduling, so this time is the start to compare with the one printAction
    // logs.
    engine::log("DrawImageTest::delayAction =  %lld", now());
}

void DrawImageTest::delayActionWithObj() {
    engine::Weak<DrawImageTest> self(this);
    // The callback captures this reference by value, which keeps the number alive until the call
    // comes.
    engine::Ref<engine::Integer> number = engine::Integer::create(kDelayedNumber);
    CommonUtil::delayAction(kDelaySeconds, [self, number] {
        if (self) self->printActionWithObj(number.get());
    });
    engine::log("DrawImageTest::delayActionWithObj =  %lld", now());
}

void DrawImageTest::printAction() { engine::log("DrawImageTest::printAction() =  %lld", now()); }

void DrawImageTest::printActionWithObj(engine::Integer* number) {
    // A null number is logged as 0.
    engine::log("DrawImageTest::delayActionWithObj() =  %lld , num = %d", now(),
                number ? static_cast<int>(number->value()) : 0);
}

void DrawImageTest::draw() {
    if (!texture_) return;
    BatchRenderer& renderer = BatchRenderer::instance();
    renderer.renderImage(texture_.get(), kCentre.x, kCentre.y, 1, 1, kAngle, static_cast<int>(kRegion.origin.x),
                         static_cast<int>(kRegion.origin.y), static_cast<int>(kRegion.size.width),
                         static_cast<int>(kRegion.size.height), 1);
    // The quads are drawn before the point, so that the point lands on top of the picture.
    renderer.drawQuads();
    engine::draw::setPointSize(kPointSize);
    engine::draw::setDrawColor(kPointColour);
    engine::draw::point(kCentre);
}
