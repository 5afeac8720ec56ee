#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/startup/ConfigManager.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Point;
using engine::Ref;

constexpr engine::Color4B kPaper{244, 239, 230, 255};
// Animations of the sample's "demo_hero.spr".
enum HeroAnimation { kStand = 0, kBob = 1, kSwing = 2, kCast = 3 };
constexpr float kRow = 260, kScale = 2;
// Where the heroes stand; the looping and the flipped one swing towards each other, so they keep apart.
constexpr float kPlays = 110, kHolds = 300, kLoops = 490, kFlips = 740, kBlends = 950;

// Five heroes of the sample's sprite file: one bobs, one swings once and holds, one swings on, one swings flipped,
// one casts an additive glow.
class SpriteStage : public engine::ApplicationDelegate {
public:
    Ref<Sprite> bob, hold, loop, flip, glow;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kPaper));
        bob = add(scene, "plays", kPlays, kBob, true, Sprite::kNoFollowUp);
        hold = add(scene, "holds", kHolds, kSwing, false, Sprite::kHoldLastFrame);
        loop = add(scene, "loops", kLoops, kSwing, true, Sprite::kNoFollowUp);
        flip = add(scene, "flips", kFlips, kSwing, true, Sprite::kNoFollowUp);
        if (flip) flip->setFlipX(true);
        glow = add(scene, "blends", kBlends, kCast, true, Sprite::kNoFollowUp);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    Ref<Sprite> add(engine::Scene* scene, const std::string& caption, float x, int animation, bool loops,
                    int followUp) {
        Ref<Sprite> sprite = Sprite::createWithFile("demo_hero.spr");
        if (!sprite) return nullptr;
        sprite->setPosition(x, kRow);
        sprite->setScale(kScale, kScale);
        sprite->setCurrentAnimation(animation, loops, followUp);
        sprite->setName(caption);
        sprite->scheduleUpdate();
        scene->addChild(sprite);
        Ref<engine::Label> label = engine::Label::create(caption, "Arial", 28);
        label->setColor(engine::Color3B{43, 45, 66});
        label->setPosition(Point(x, kRow - 60));
        scene->addChild(label);
        return sprite;
    }
};

using journey::readPng;

// The pixel at a design point (one pixel a point; the picture's top row first).
engine::Color4B at(const engine::Image& image, float x, float y) {
    return image.pixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
}

bool close(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST(UiSpriteJourney, SampleHeroesPlayHoldLoopFlipAndBlend) {
    // The sample's shipped art package unpacked as the resource check would, under a writable root of our own.
    TempDir root;
    FileUtil::setWritableRootSource([&] { return root.path(); });
    ASSERT_EQ(
        ZipUtil::unzipToFolder(std::string(VELTRANE_SAMPLE_ASSETS) + "/resource/default.zip", root.path() + "art/"), 0);
    RandomReaderMgr::instance().initArtReader();
    ConfigManager::instance()->setInverseContentScale(1.0f);
    {
        SpriteStage game;
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(game.bob && game.hold && game.loop && game.flip && game.glow);

        // The swing is 2 + 4 + 2 sixteenths: half a second, 15 frames. Stop in the middle of the second pass.
        driver.step(20);
        EXPECT_EQ(game.hold->getState(), Sprite::State::kHolding);
        EXPECT_EQ(game.loop->getState(), Sprite::State::kPlaying);
        EXPECT_EQ(game.loop->getCurrentFrameIndex(), 1);  // swinging again
        const auto shot = journey::screenshotDir(driver) / "ui-sprites.png";
        ASSERT_TRUE(driver.screenshot(shot));

        auto image = readPng(shot);
        ASSERT_TRUE(image);
        // The flipped hero is the mirror of the looping one, which shows the same frame; the sword they swing
        // differs from the frame the holding hero keeps (no sword). Columns run 100 points either side of each hero.
        int mirrored = 0, differing = 0, inked = 0, columns = 0;
        for (float dx = -100; dx <= 100; dx += 2) {
            for (float y = kRow; y < kRow + 140; y += 4) {
                ++columns;
                mirrored += close(at(*image, kLoops + dx, y), at(*image, kFlips - dx - 1, y));
                differing += !close(at(*image, kLoops + dx, y), at(*image, kHolds + dx, y));
                inked += !close(at(*image, kLoops + dx, y), kPaper);
            }
        }
        EXPECT_GT(inked, columns / 10);
        EXPECT_GT(mirrored, columns * 95 / 100);
        EXPECT_GT(differing, columns / 50);
        // The glow, added over the paper beyond the hero's outline, only lightens it.
        const engine::Color4B glowed = at(*image, kBlends + 80, kRow + 64);
        EXPECT_FALSE(close(glowed, kPaper)) << int(glowed.r) << "," << int(glowed.g) << "," << int(glowed.b);
        EXPECT_GE(glowed.r, kPaper.r);
        EXPECT_GE(glowed.g, kPaper.g);
        game.bob = game.hold = game.loop = game.flip = game.glow = nullptr;
    }
    ResourceManager::instance().releaseUnusedResource();
    ResourceManager::instance().releaseUnusedResource();
    FileUtil::setWritableRootSource({});
    RandomReaderMgr::instance().initArtReader();
}

}  // namespace
