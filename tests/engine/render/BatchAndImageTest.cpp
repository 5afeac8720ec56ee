/*
 * Checks the drawing and picture layers: how queued sprites join into draw calls, how an atlas
 * orders itself among them, when a matrix counts as a pure move, and how pictures become textures
 * and stay cached. Pictures travel from pixels to a file or straight into a texture, and results
 * are read back as pixels, draw call counts or cache lookups. The batch, the matrix stack and the
 * texture cache are shared objects, so tests that depend on the state of the stack or on what is
 * cached first bring it to a known one.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Log.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "render/TextureAtlas.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "support/engine/GlTestContext.h"

namespace {

using engine::Color4B;
using engine::Ref;
using engine::Texture;

// The image's one reference ends with this function, so the texture must be complete when create
// returns. One pixel is enough, since scaling a single colour gives that colour.
Ref<Texture> solid(Color4B color) {
    auto image = engine::Image::create(1, 1);
    image->setPixel(0, 0, color);
    return Texture::create(image.get());
}

// Collects error lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink refers to this object and must not outlive it. The level is ignored, so lines
        // of every level that reach the sink are kept.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // This leaves an empty sink, not the one set before, so two captures must not overlap; the
    // test on malformed pictures ends each capture in its loop before it starts the last one.
    ~LogCapture() { engine::setLogSink({}); }
    bool mentions(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// The process id keeps test runs in parallel processes apart. Within one process the same name
// gives the same path, which lets a test ask again for the path it used.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file can be read
    // as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

class EngineQuadBatch : public GlTestContext {};

TEST_F(EngineQuadBatch, ConsecutiveSpritesOfOneStateShareADrawCall) {
    enum Look { Plain, Additive, Grey };
    struct Step {
        int texture;
        Look look;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        unsigned drawCalls;
    };
    // A new call starts when the texture, the blend function or the program differs from that of
    // the sprite just before. Sprites are not reordered to save calls, as that would change what
    // covers what: textures 0, 1, 0 take three calls, not two.
    const std::vector<Case> cases = {
        {"one texture", {{0, Plain}, {0, Plain}, {0, Plain}, {0, Plain}}, 1},
        {"alternating textures", {{0, Plain}, {1, Plain}, {0, Plain}}, 3},
        {"blend change", {{0, Plain}, {0, Additive}, {0, Additive}, {0, Plain}}, 3},
        {"program change", {{0, Plain}, {0, Grey}, {0, Grey}}, 2},
    };
    Ref<Texture> textures[2] = {solid({255, 0, 0, 255}), solid({0, 255, 0, 255})};
    for (const Case& c : cases) {
        clear();
        auto root = engine::Node::create();
        for (const Step& step : c.steps) {
            auto sprite = engine::Sprite::createWithTexture(textures[step.texture]);
            if (step.look == Additive) sprite->setBlendFunc(engine::blend::additive);
            if (step.look == Grey) sprite->setGray(true);
            root->addChild(sprite);
        }
        root->visit();
        // Visiting only queues sprites, and no state change follows the last run of them; without
        // this flush that run would be missing from the count.
        engine::QuadBatch::instance().flush();
        EXPECT_EQ(engine::gl::drawCalls(), c.drawCalls) << c.what;
    }
}

TEST_F(EngineQuadBatch, AtlasDrawsItsQuadsInTheCallersSpaceAfterQueuedSprites) {
    clear({0, 0, 0, 255});
    auto red = solid({255, 0, 0, 255});
    // A sprite queued under the atlas's quad must come out below it.
    auto sprite = engine::Sprite::createWithTexture(solid({0, 0, 255, 255}));
    // One pixel scaled by 8 around (10, 10) covers 6 to 14 on both axes, exactly the square of the
    // quad below. Blue at a point read inside it would mean the sprite was drawn last.
    sprite->setPosition(10, 10);
    sprite->setScale(8);
    sprite->visit();
    auto atlas = engine::TextureAtlas::create(red, 2);
    engine::Quad quad;
    quad.tl = {6, 14, 0, {255, 255, 255, 255}, 0, 0};
    quad.bl = {6, 6, 0, {255, 255, 255, 255}, 0, 1};
    quad.tr = {14, 14, 0, {255, 255, 255, 255}, 1, 0};
    quad.br = {14, 6, 0, {255, 255, 255, 255}, 1, 1};
    EXPECT_TRUE(atlas->insertQuad(quad));
    EXPECT_TRUE(atlas->insertQuad(quad));
    // The atlas was made for two quads; a third is refused and the atlas does not grow.
    EXPECT_FALSE(atlas->insertQuad(quad));
    atlas->drawQuads();
    // One call for the queued sprite, which has to go out first, and one for both quads of the
    // atlas.
    EXPECT_EQ(engine::gl::drawCalls(), 2u);
    EXPECT_EQ(pixel(10, 10), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(7, 13), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(15, 10), (Color4B{0, 0, 0, 255}));
}

TEST_F(EngineQuadBatch, PurgeRightAfterDrawingDropsTheLastTextureDrawn) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    {
        // The block ends the sprite's hold on the texture before the purge. If the batch kept a
        // reference to what it drew last, the texture would still count as used and stay in the
        // cache.
        auto sprite = engine::Sprite::createWithTexture(cache.addImage(engine::Image::create(2, 2).get(), "last"));
        sprite->visit();
        engine::QuadBatch::instance().flush();
    }
    engine::Director::instance().purgeCachedData();
    EXPECT_EQ(cache.textureForKey("last"), nullptr);
}

// Sprites under a matrix that only moves are moved without the whole product; anything that turns, scales or loads
// another matrix must end that until the stack is popped back.
TEST(EngineMatrixStack, KnowsWhenItsTopOnlyMoves) {
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    struct Case {
        const char* what;
        void (*apply)(engine::MatrixStack&);
        bool onlyMoves;
    };
    // A level pushed on top of a scale inherits it, so "moved after scaling" is false although the
    // push itself only moves. Scaling by one changes nothing and keeps the answer true. Whole
    // matrices are judged by their values: glm::mat4(2.0f) has 2 along its diagonal and is no
    // move, while a glm::translate of the identity is one.
    const Case cases[] = {
        {"identity", [](engine::MatrixStack&) {}, true},
        {"moved", [](engine::MatrixStack& s) { s.pushTranslated(3, 4); }, true},
        {"translated in z", [](engine::MatrixStack& s) { s.translate(1, 2, 3); }, true},
        {"scaled by one", [](engine::MatrixStack& s) { s.scale(1, 1); }, true},
        {"scaled", [](engine::MatrixStack& s) { s.scale(2, 2); }, false},
        {"moved after scaling", [](engine::MatrixStack& s) { s.scale(2, 1), s.pushTranslated(5, 5); }, false},
        {"rotated", [](engine::MatrixStack& s) { s.rotate(90); }, false},
        {"loaded with a scale", [](engine::MatrixStack& s) { s.load(glm::mat4(2.0f)); }, false},
        {"loaded with a move",
         [](engine::MatrixStack& s) {
             s.load(glm::translate(glm::mat4(1.0f), {7, 8, 0}));
         },
         true},
        {"multiplied by a move",
         [](engine::MatrixStack& s) {
             s.multiply(glm::translate(glm::mat4(1.0f), {1, 0, 0}));
         },
         true},
        {"multiplied by a scale", [](engine::MatrixStack& s) { s.multiply(glm::mat4(3.0f)); }, false},
        {"scaled and reset", [](engine::MatrixStack& s) { s.scale(2, 2), s.loadIdentity(); }, true},
    };
    // The cases work above a level of their own, popped at the end, so the shared stack is left at
    // the depth it was found.
    stack.push();
    stack.loadIdentity();
    // Some cases push a further level through pushTranslated, so the loop pops back to this depth
    // and not by a fixed count.
    const size_t depth = stack.depth();
    for (const Case& c : cases) {
        stack.push();
        c.apply(stack);
        EXPECT_EQ(stack.topOnlyMoves(), c.onlyMoves) << c.what;
        while (stack.depth() > depth) stack.pop();
        EXPECT_TRUE(stack.topOnlyMoves()) << c.what << ": popped back";
    }
    stack.pop();
}

TEST(EngineImage, PngAndJpegAreRecognisedFromTheBytesAndRoundTrip) {
    auto image = engine::Image::create(3, 2);
    image->setPixel(0, 0, {10, 20, 30, 40});
    image->setPixel(2, 1, {200, 100, 50, 255});
    const std::string png = tempPath("picture.jpg");  // the name misleads on purpose
    ASSERT_TRUE(image->savePng(png));
    auto back = engine::Image::createWithBytes(engine::readPictureFile(png), png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    // An exact match shows that the file holds straight colour: premultiplied by alpha 40, the red
    // of 10 would have shrunk to about 2 and could not come back exactly.
    EXPECT_EQ(back->pixel(0, 0), (Color4B{10, 20, 30, 40}));
    EXPECT_EQ(back->pixel(2, 1), (Color4B{200, 100, 50, 255}));
    // This pixel was never set; a new image starts out as transparent black.
    EXPECT_EQ(back->pixel(1, 0), (Color4B{0, 0, 0, 0}));

    // A grey JPEG under a PNG name; JPEG is lossy, so only roughly.
    auto grey = engine::Image::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) grey->setPixel(x, y, {128, 128, 128, 255});
    // The surface borrows the pixels of grey without copying them, so grey must live until the
    // surface is freed. The pitch is 8 pixels of 4 bytes, 32 bytes a row.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(grey->data().data(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string jpeg = tempPath("photo.png");
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 90), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    auto photo = engine::Image::createWithBytes(engine::readPictureFile(jpeg), jpeg);
    ASSERT_TRUE(photo);
    EXPECT_PRED3(nearWithin, photo->pixel(4, 4), (Color4B{128, 128, 128, 255}), 3);
    std::remove(png.c_str());
    std::remove(jpeg.c_str());
}

// A texture made from a picture nothing else holds takes its pixels; one made from a held picture copies them, and
// both draw the same premultiplied colour: half-transparent (200, 100, 50) over black comes out near (100, 50, 25).
TEST_F(EngineQuadBatch, AdoptedPictureMovesItsPixelsAndDrawsAsACopiedOne) {
    const Color4B straight{200, 100, 50, 128};
    auto picture = [&] {
        auto image = engine::Image::create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image->setPixel(x, y, straight);
        return image;
    };
    Ref<engine::Image> held = picture();
    // The variable held still refers to the picture during this call, so its pixels must stay
    // readable afterwards. The temporary passed further down has no other holder.
    Ref<Texture> copied = Texture::adopt(held);
    EXPECT_EQ(held->width(), 4);
    EXPECT_EQ(held->pixel(3, 3), straight);
    Ref<Texture> adopted = Texture::adopt(picture());
    EXPECT_EQ(adopted->pixelsWide(), 4);
    EXPECT_EQ(adopted->pixelsHigh(), 4);
    EXPECT_EQ(Texture::adopt(nullptr), nullptr);
    Ref<engine::Image> taken = picture();
    // 4 x 4 pixels of 4 bytes are 64 bytes. The image gives up its size along with them, so it
    // never claims a width it has no pixels for.
    EXPECT_EQ(taken->takePixels().size(), 4u * 4u * 4u);
    EXPECT_EQ(taken->width(), 0);
    EXPECT_TRUE(taken->data().empty());
    for (const Ref<Texture>& texture : {copied, adopted}) {
        clear({0, 0, 0, 255});
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(10, 10);
        sprite->visit();
        // 200 * 128 / 255 is 100.4, and black adds nothing to it; rounding is why the comparison
        // is a near one.
        EXPECT_PRED2(near, pixel(10, 10), (Color4B{100, 50, 25, 255}));
    }
}

TEST(EngineImage, MalformedPictureGivesNullAndNamesTheFile) {
    auto image = engine::Image::create(4, 4);
    const std::string good = tempPath("good.png");
    ASSERT_TRUE(image->savePng(good));
    // Half the file still begins with the PNG signature, so the picture is recognised and the
    // failure has to come from decoding. The text and empty cases fail earlier, having no
    // signature.
    std::vector<uint8_t> truncated = engine::readPictureFile(good);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"truncated.png", truncated},
        {"jpeg-head-only.jpg", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10}},
        {"empty.png", {}},
    };
    for (const Case& c : cases) {
        const std::string path = tempPath(c.name);
        writeFile(path, c.bytes);
        LogCapture log;
        EXPECT_EQ(engine::TextureCache::instance().addImage(path), nullptr) << c.name;
        EXPECT_TRUE(log.mentions(path)) << c.name;
        EXPECT_EQ(engine::TextureCache::instance().textureForKey(path), nullptr);
        std::remove(path.c_str());
    }
    LogCapture log;
    EXPECT_EQ(engine::TextureCache::instance().addImage(tempPath("missing.png")), nullptr);
    EXPECT_TRUE(log.mentions(tempPath("missing.png")));
    std::remove(good.c_str());
}

TEST(EngineTextureCache, SharesByPathPurgesUnusedAndKeepsArtImages) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    const std::string path = tempPath("shared.png");
    ASSERT_TRUE(engine::Image::create(2, 2)->savePng(path));
    Ref<Texture> held = cache.addImage(path);
    ASSERT_TRUE(held);
    EXPECT_EQ(cache.addImage(path), held.get());
    cache.addImage(engine::Image::create(1, 1).get(), "unused");
    cache.addArtImage("art/unheld.png", solid({1, 2, 3, 4}));
    // The file's texture and "unused" make two; art images are kept apart and not counted.
    EXPECT_EQ(cache.size(), 2u);

    // Only the cache holds "unused", so it goes, while held keeps the file's texture in. The art
    // image stays although nobody outside holds it: its count of 1 is the cache's own reference.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("unused"), nullptr);
    EXPECT_EQ(cache.textureForKey(path), held.get());
    ASSERT_NE(cache.getArtImage("art/unheld.png"), nullptr);
    EXPECT_EQ(cache.getArtImage("art/unheld.png")->referenceCount(), 1);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getArtImage("art/unheld.png"), nullptr);
    // Clearing drops the cache's reference even to textures in use; the texture itself lives on
    // through held, now its one owner.
    EXPECT_EQ(held->referenceCount(), 1);
    std::remove(path.c_str());
}

}  // namespace
