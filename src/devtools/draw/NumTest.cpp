/*
 * Keeps one drawing mode, which the menu entries set and the frame draw reads, so a choice stays
 * on screen until another entry replaces it. The digits and the sign are drawn through the number
 * helper and the batch renderer, and the marker point follows them directly.
 */
#include "devtools/draw/NumTest.h"

#include <array>

#include "battle/effect/NumHelper.h"
#include "render/DrawPrimitives.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr engine::Color4B kPointColour{0, 0, 255, 128};
constexpr float kPointSize = 10;
constexpr engine::Point kUnscaled{1, 1};
// The modes from kNumType1 on draw the number in digit style mode - kStyleOffset.
constexpr int kStyleOffset = NumTest::kNumType1 - 1;

constexpr std::array<TestEntry<NumTest>, 7> kEntries{{
    {"drawOneNum", &NumTest::drawOneNum},
    {"drawNegativeSign", &NumTest::drawNegativeSign},
    {"drawNumType1", &NumTest::drawNumType1},
    {"drawNumType2", &NumTest::drawNumType2},
    {"drawNumType3", &NumTest::drawNumType3},
    {"drawNumType4", &NumTest::drawNumType4},
    {"drawNumType5", &NumTest::drawNumType5},
}};

}  // namespace

void NumTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<NumTest>(kEntries, names); }

void NumTest::subTestSelected(const char* name) { runEntry<NumTest>(*this, kEntries, name); }

// Turns a mode into a digit style: mode 5 gives 5 - 2 = 3, and a mode outside 3 to 7 gives 0,
// which draw() takes as no number.
int NumTest::numberStyle(int mode) { return mode >= kNumType1 && mode <= kNumType5 ? mode - kStyleOffset : 0; }

void NumTest::draw() {
    const NumHelper& numbers = NumHelper::instance();
    if (mode_ == kOneNum) numbers.drawOneNum(kDigit, kAt, kDigitStyle, kUnscaled);
    if (mode_ == kNegativeSign) numbers.drawNegativeSign(kAt, kUnscaled);
    if (const int style = numberStyle(mode_); style > 0) numbers.drawNum(kNumber, kAt, style, kUnscaled);
    // Comes before the point, so that the marker lies over the batched quads.
    BatchRenderer::instance().drawQuads();
    engine::draw::setPointSize(kPointSize);
    engine::draw::setDrawColor(kPointColour);
    engine::draw::point(kAt);
}
