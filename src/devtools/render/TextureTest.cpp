/*
 * Draws one cached picture many times a frame through the shared BatchRenderer to load it by a
 * chosen amount. Menu entries only change mode_ or drawCount_; the next draw reads both, so a
 * touch shows from the following frame on. draw calls queueCopies, which takes its numbers from
 * styleOf, and then flushes the batch. Points are drawn outside the batch, so quads have to be
 * flushed before a point that is to lie on top of them.
 */
#include "devtools/render/TextureTest.h"

#include <array>

#include "render/DrawPrimitives.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "ui/batch/BatchRenderer.h"

namespace {

// The names are what the menu shows and what comes back in subTestSelected. If the count is raised
// without a new line, a blank entry is left at the end.
constexpr std::array<TestEntry<TextureTest>, 10> kEntries{{
    {"texture", &TextureTest::texture},
    {"textureScale", &TextureTest::textureScale},
    {"textureRotate", &TextureTest::textureRotate},
    {"textureClip", &TextureTest::textureClip},
    {"textureFlip", &TextureTest::textureFlip},
    {"textureBlend", &TextureTest::textureBlend},
    {"textureColor", &TextureTest::textureColor},
    {"textureStretch", &TextureTest::textureStretch},
    {"textureDraw", &TextureTest::textureDraw},
    {"textureUpdateDrawCount", &TextureTest::textureUpdateDrawCount},
}};

constexpr float kCopiesX = 100;
constexpr float kPointSize = 10;
constexpr engine::Color4B kPointColour{0, 0, 255, 128};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kQuarterPi = 0.7853982f;

}  // namespace

TextureTest::TextureTest() = default;

TextureTest::~TextureTest() = default;

bool TextureTest::init() {
    if (!BaseTest::init()) return false;
    // Loaded once here, so that draw does no file work and the frame rate reflects the drawing.
    texture_ = engine::TextureCache::instance().addImage(kPicture);
    return true;
}

void TextureTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<TextureTest>(kEntries, names); }

void TextureTest::subTestSelected(const char* name) { runEntry<TextureTest>(*this, kEntries, name); }

// Pure look-up from mode to numbers. A mode without a case of its own, or a number outside the
// enum, gets the plain style.
TextureTest::CopyStyle TextureTest::styleOf(int mode) {
    constexpr CopyStyle plain{1.0f, 0, 0, 0, 220, 58, 1.0f};
    switch (mode) {
        case MODE_SCALE:
            return {1.5f, 0, 0, 0, 220, 58, 1.0f};
        case MODE_ROTATE:
            return {1.0f, kQuarterPi, 0, 0, 220, 58, 1.0f};
        case MODE_CLIP:
            // The rectangle covers x 110 to 220 and y 27 to 54: the right half of the plain 220 by
            // 58 rectangle, from near its middle down.
            return {1.0f, 0, 110, 27, 110, 27, 1.0f};
        case MODE_FLIP:
            // queueCopies passes this one scale for both axes, so -1 mirrors the picture across
            // and down, which looks like a half turn.
            return {-1.0f, 0, 0, 0, 220, 58, 1.0f};
        case MODE_COLOR:
            return {1.0f, 0, 0, 0, 220, 58, 0.5f};
        default:
            return plain;
    }
}

void TextureTest::queueCopies() {
    const CopyStyle style = styleOf(mode_);
    const float halfHeight = engine::Director::instance().getWinSize().height / 2;
    BatchRenderer& batch = BatchRenderer::instance();
    // Copies land on the same spot, so the load grows without the picture spreading. After four
    // touches drawCount_ is 5, and a plain frame draws six pictures: these five and the one in the
    // centre.
    for (int i = 0; i < drawCount_; ++i) {
        batch.renderImage(texture_.get(), kCopiesX, halfHeight, style.scale, style.scale, style.rotation, style.srcX,
                          style.srcY, style.srcW, style.srcH, style.alpha, kWhite);
    }
}

void TextureTest::draw() {
    BaseTest::draw();
    const engine::Size window = engine::Director::instance().getWinSize();
    const bool plain = mode_ < MODE_SCALE || mode_ > MODE_STRETCH;
    if (plain) {
        const engine::Point centre(window.width / 2, window.height / 2);
        BatchRenderer::instance().renderImage(texture_.get(), centre.x, centre.y);
        // Flushed before the point, or the centre picture would be drawn later and cover it.
        BatchRenderer::instance().drawQuads();
        engine::draw::setPointSize(kPointSize);
        engine::draw::setDrawColor(kPointColour);
        engine::draw::point(centre);
    }
    queueCopies();
    // queueCopies leaves its quads waiting; this flush puts them on screen before the point that
    // marks their centre.
    BatchRenderer::instance().drawQuads();
    engine::draw::point({kCopiesX, window.height / 2});
}
