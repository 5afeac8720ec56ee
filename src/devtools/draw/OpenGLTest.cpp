/*
 * Turns the chosen mode into primitive drawing calls, repeated every frame after the base scene's
 * own draw. The entries only store the mode; draw() reads the window size afresh each time and
 * sets the sizes and colours a shape needs just before it. The line is the exception and takes the
 * state as it finds it.
 */
#include "devtools/draw/OpenGLTest.h"

#include <array>

#include "render/DrawPrimitives.h"
#include "scene/Director.h"

namespace {

constexpr engine::Color4B kPointColour{0, 0, 255, 128};
constexpr engine::Color4B kOutlineColour{255, 255, 0, 255};
constexpr engine::Color4F kFillColour{0.5f, 0.5f, 1.0f, 1.0f};
constexpr engine::Color4B kCircleColour{0, 255, 0, 255};
constexpr float kPointSize = 10;
constexpr float kLineWidth = 1;
constexpr float kCircleRadius = 100;
constexpr unsigned kCircleSegments = 100;

// Both the menu names and the dispatch read this table, so an entry is added in one place; the
// array size has to grow with it.
constexpr std::array<TestEntry<OpenGLTest>, 6> kEntries{{
    {"drawPoint", &OpenGLTest::drawPoint},
    {"drawLine", &OpenGLTest::drawLine},
    {"drawTriangle", &OpenGLTest::drawTriangle},
    {"drawRectangle", &OpenGLTest::drawRectangle},
    {"fillRectangle", &OpenGLTest::fillRectangle},
    {"drawCircle", &OpenGLTest::drawCircle},
}};

// Draws a closed shape, joining the last corner back to the first, so callers list each corner
// once.
void outline(std::span<const engine::Point> corners) {
    engine::draw::setDrawColor(kOutlineColour);
    engine::draw::setLineWidth(kLineWidth);
    engine::draw::poly(corners, true);
}

}  // namespace

void OpenGLTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<OpenGLTest>(kEntries, names); }

void OpenGLTest::subTestSelected(const char* name) { runEntry<OpenGLTest>(*this, kEntries, name); }

void OpenGLTest::draw() {
    BaseTest::draw();
    const engine::Size window = engine::Director::instance().getWinSize();
    const float w = window.width;
    const float h = window.height;
    switch (mode_) {
        case kPoints: {
            engine::draw::setPointSize(kPointSize);
            engine::draw::setDrawColor(kPointColour);
            // On the diagonal at an eighth, a quarter and half of the window: at 800 by 480 they
            // are (100, 60), (200, 120) and (400, 240).
            const std::array<engine::Point, 3> points{
                {{w * 0.125f, h * 0.125f}, {w * 0.25f, h * 0.25f}, {w * 0.5f, h * 0.5f}}};
            engine::draw::points(points);
            break;
        }
        case kLine:
            // In whatever colour the drawing before left set.
            engine::draw::line({0, 0}, {w, h});
            break;
        case kTriangle: {
            const std::array<engine::Point, 3> corners{{{0, 0}, {50, 50}, {100, 50}}};
            outline(corners);
            break;
        }
        case kRectangle: {
            // The corners go round the edge in order; swapping two neighbours would make the
            // outline cross itself.
            const std::array<engine::Point, 4> corners{{{50, 50}, {50, 100}, {100, 100}, {100, 50}}};
            outline(corners);
            break;
        }
        case kFilledRectangle: {
            engine::draw::setLineWidth(kLineWidth);
            const std::array<engine::Point, 4> corners{{{0, 0}, {0, 50}, {50, 50}, {50, 0}}};
            // The colour goes in with the call, so this case sets no draw colour first.
            engine::draw::solidPoly(corners, kFillColour);
            break;
        }
        case kCircle:
            engine::draw::setLineWidth(kLineWidth);
            engine::draw::setDrawColor(kCircleColour);
            // The centre follows the window but the radius does not, and each of the 100 segments
            // spans 3.6 degrees.
            engine::draw::circle({w * 0.5f, h * 0.5f}, kCircleRadius, 0, kCircleSegments, false);
            break;
        default:
            break;
    }
}
