#include <gtest/gtest.h>

#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"
#include "ui/sprite/TextureManager.h"

namespace {

using spritefixtures::LogCapture;
using spritefixtures::solidPng;

constexpr engine::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kNone{0, 0, 0, 0};

// "fx.spr": one slot of fragment file 1 (red), one frame with its piece, one animation. File 2 is blue and cut the
// same way; file 7 has a picture but no cut of its own.
ArtArchive::Files files() {
    return {{"fx.spr", builder::writeSpriteFile({{{0, 1}}, {{{{0, 1}}, {}, {}}}, {{0, 0, {{0, 1}}}}})},
            {"1.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"1.png", solidPng(8, 8, kRed)},
            {"2.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"2.png", solidPng(8, 8, kBlue)},
            {"7.png", solidPng(8, 8, kBlue)}};
}

class UiSpriteCache : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        archive.pack(files());
    }
    engine::Color4B drawn(Sprite& sprite) {
        clear();
        sprite.setPosition(32, 32);
        sprite.draw();
        return pixel(32, 32);
    }
    ArtArchive archive;
    ResourceManager& resources = ResourceManager::instance();
    FragmentFileManager& fragments = ResourceManager::instance().fragmentFiles();
    SpriteDataManager& spriteData = ResourceManager::instance().spriteData();
};

TEST_F(UiSpriteCache, SpritesOfOneFileShareItsDataUntilTheLastGoes) {
    auto a = Sprite::createWithFile("fx.spr"), b = Sprite::createWithFile("fx.spr");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getSpriteData(), b->getSpriteData());
    EXPECT_EQ(spriteData.getObjectCount(), 1u);
    EXPECT_EQ(a->getSpriteData()->referenceCount(), 3);  // the cache and two sprites
    // Loading the sprite loaded the fragment file it names.
    EXPECT_EQ(fragments.getIntObjectCount(), 1u);

    a = nullptr;
    resources.releaseUnusedResource();
    EXPECT_EQ(spriteData.getObjectCount(), 1u);  // b still uses it
    b = nullptr;
    resources.releaseUnusedResource();
    EXPECT_EQ(spriteData.getObjectCount(), 0u);

    // A private sprite owns a clone, which is never cached.
    auto own = Sprite::createWithFile("fx.spr", true);
    EXPECT_NE(own->getSpriteData(), spriteData.getSpriteData("fx.spr"));
    EXPECT_EQ(own->getSpriteData()->referenceCount(), 1);
}

TEST_F(UiSpriteCache, ReleasedFragmentFilesAreReadAgainOnTheNextDraw) {
    auto sprite = Sprite::createWithFile("fx.spr");
    EXPECT_EQ(drawn(*sprite), kRed);
    resources.releaseUnusedResource();
    EXPECT_EQ(fragments.getIntObjectCount(), 0u);  // nobody retains fragment files
    EXPECT_EQ(spriteData.getObjectCount(), 1u);
    EXPECT_EQ(drawn(*sprite), kRed);
    EXPECT_EQ(fragments.getIntObjectCount(), 1u);
}

TEST_F(UiSpriteCache, MissingFilesAreNotCachedAndAreAskedForAgain) {
    LogCapture log;
    EXPECT_FALSE(Sprite::createWithFile("none.spr"));
    EXPECT_FALSE(Sprite::createWithFile("none.spr"));
    // Said once, but asked for again: the file that arrives later is read.
    EXPECT_EQ(log.count("[Missing] ObjectManager::getObject, failed to load: none.spr"), 1);
    EXPECT_EQ(spriteData.getObjectCount(), 0u);
    EXPECT_EQ(fragments.getFragmentFile(5), nullptr);
    EXPECT_EQ(fragments.getIntObjectCount(), 0u);
    EXPECT_EQ(fragments.loadResource("1.fr"), nullptr);
    EXPECT_TRUE(log.contains("[Error]Calling unexpected FragmentFileManager::loadResource"));
    EXPECT_EQ(fragments.getObject("1.fr"), nullptr);
    EXPECT_EQ(TextureManager::instance().getObject("1.png"), nullptr);
    EXPECT_EQ(TextureManager::instance().getObjectCount(), 0u);
    ArtArchive::Files later = files();
    later["none.spr"] = later["fx.spr"];
    archive.pack(later);
    EXPECT_TRUE(Sprite::createWithFile("none.spr"));
}

TEST_F(UiSpriteCache, CopiedCutsTakeTheirOwnPicture) {
    // 7 has a picture but no cut: it takes 1's cut and shows blue.
    EXPECT_TRUE(fragments.copyFragment(1, 7));
    FragmentFile* copy = fragments.getFragmentFile(7);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getId(), 7);
    EXPECT_EQ(copy->getFragments().size(), 1u);
    auto sprite = Sprite::createWithFile("fx.spr", true);
    ASSERT_TRUE(sprite->getSpriteData()->setFragmentFile(0, 7));
    EXPECT_EQ(drawn(*sprite), kBlue);

    // A file already to be had stays as it is.
    FragmentFile* blue = fragments.getFragmentFile(2);
    EXPECT_TRUE(fragments.copyFragment(1, 2));
    EXPECT_EQ(fragments.getFragmentFile(2), blue);
    EXPECT_FALSE(fragments.isCopy(2));

    // Neither 8 nor 9 can be had: nothing is made, and a slot set to 9 shows no pieces.
    EXPECT_FALSE(fragments.copyFragment(8, 9));
    EXPECT_EQ(fragments.getFragmentFile(9), nullptr);
    sprite->getSpriteData()->setFragmentFile(0, 9);
    EXPECT_EQ(drawn(*sprite), kNone);
}

// A copy has no file to be read again from: it must outlive a release while a sprite's slot names it.
TEST_F(UiSpriteCache, ACopyInUseSurvivesReleasingUnusedResources) {
    ASSERT_TRUE(fragments.copyFragment(1, 7));
    auto sprite = Sprite::createWithFile("fx.spr", true);
    sprite->getSpriteData()->setFragmentFile(0, 7);
    resources.releaseUnusedResource();
    ASSERT_NE(fragments.getFragmentFile(7), nullptr);
    EXPECT_TRUE(fragments.isCopy(7));
    EXPECT_EQ(drawn(*sprite), kBlue);

    // Once no slot names it, it goes like any other fragment file.
    sprite = nullptr;
    resources.releaseUnusedResource();
    EXPECT_EQ(fragments.getFragmentFile(7), nullptr);
    EXPECT_FALSE(fragments.isCopy(7));
}

}  // namespace
