/*
 * Checks that a sprite takes its texture rectangle, size and corners from a sprite frame, and that
 * a purge works through the frames before the textures. A frame holds its texture, so a texture
 * can become unused only after the frames over it are gone. Both caches are shared, and the tests
 * empty the frame cache when they finish.
 */
#include <gtest/gtest.h>

#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace {

using engine::Ref;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

Ref<engine::Texture> blank(int w, int h) { return engine::Texture::create(engine::Image::create(w, h).get()); }

TEST(EngineSpriteFrame, SpriteShowsTheFrameAndKnowsWhichItShows) {
    auto texture = blank(64, 32);
    auto walk = SpriteFrame::create(texture, {16, 0, 16, 32});
    auto jump = SpriteFrame::create(texture, {32, 0, 16, 16}, {16, 32}, {0, 8});
    SpriteFrameCache::instance().addSpriteFrame(walk, "walk_0");
    auto sprite = engine::Sprite::createWithSpriteFrameName("walk_0");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTextureRect(), (engine::Rect(16, 0, 16, 32)));
    EXPECT_EQ(sprite->getContentSize(), (engine::Size(16, 32)));
    EXPECT_TRUE(sprite->isFrameDisplayed(walk));
    sprite->setDisplayFrame(jump);
    EXPECT_FALSE(sprite->isFrameDisplayed(walk));
    EXPECT_TRUE(sprite->isFrameDisplayed(jump));
    // A trimmed frame keeps the untrimmed size; the region sits 8 above the middle: y from 16 + 8 - 8 to 32.
    EXPECT_EQ(sprite->getContentSize(), (engine::Size(16, 32)));
    EXPECT_EQ(sprite->getQuad().bl.y, 16.0f);
    EXPECT_EQ(sprite->getQuad().tl.y, 32.0f);
    // An unknown name gives null, not a sprite without a picture.
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    SpriteFrameCache::instance().removeSpriteFrames();
}

TEST(EngineSpriteFrame, DirectorPurgeDropsUnusedFramesThenTheirTextures) {
    engine::TextureCache& textures = engine::TextureCache::instance();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    textures.removeAllTextures();
    frames.removeSpriteFrames();
    // Plain pointers add no reference, so whether these textures survive depends on the caches and
    // the frames alone.
    engine::Texture* sheet = textures.addImage(engine::Image::create(8, 8).get(), "sheet");
    engine::Texture* kept = textures.addImage(engine::Image::create(8, 8).get(), "kept");
    frames.addSpriteFrame(SpriteFrame::create(sheet, {0, 0, 4, 4}), "unused_frame");
    // This reference keeps the frame through the purge, and the frame in turn keeps its texture
    // "kept" in use.
    Ref<SpriteFrame> held = SpriteFrame::create(kept, {0, 0, 4, 4});
    frames.addSpriteFrame(held, "held_frame");

    engine::Director::instance().purgeCachedData();
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(textures.textureForKey("sheet"), nullptr);  // its only frame went first
    EXPECT_EQ(textures.textureForKey("kept"), kept);
    frames.removeSpriteFrames();
    textures.removeAllTextures();
}

}  // namespace
