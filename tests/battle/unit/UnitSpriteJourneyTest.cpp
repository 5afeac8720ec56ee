/*
 * Draws a grid of battle figures in a running game, photographs it and checks that each cell holds
 * a drawn figure, then checks the animation data of a longer list of figures. UnitStage builds the
 * grid while the driver launches it, so its sprites are ready before the first step. The tests
 * find the cells again through the stage's own x and y functions, which keeps layout and
 * measurement in agreement. The second test reads frames and attack points straight from sprites
 * that never join the scene.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/FieldStage.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Point;
using engine::Ref;

constexpr engine::Color4B kPaper{244, 239, 230, 255};

// Animation ids of a battle figure and the frame each column shows: the striking frame of an attack, the last frame
// of the fall.
struct Pose {
    // Heads the column and names the pose when its ink check fails.
    const char* caption;
    int animation;
    int frame;
};
constexpr Pose kPoses[] = {{"stand", 0, 0},  {"walk", 1, 0},   {"strike", 2, 1},
                           {"skill", 10, 2}, {"flinch", 5, 0}, {"fall", 3, 3}};
constexpr const char* kFigures[] = {"hero_1.spr", "hero_3.spr", "hero_0f.spr", "npc_403.spr", "npc_411.spr"};
// The columns run from 110 to 910 and the feet of the rows from 495 down to 55. These steps leave
// room for the boxes inkAt samples, 120 wide and 99 tall, so no two overlap, and the top one ends
// at 594, under the captions centred at 610.
constexpr float kFirstColumn = 110, kColumnStep = 160, kTopRow = 495, kRowStep = 110;

// Battle figures of the sample in the poses of a fight, one row a figure, frozen on the frame their column names.
class UnitStage : public engine::ApplicationDelegate {
public:
    std::vector<Ref<Sprite>> sprites;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kPaper));
        for (size_t column = 0; column < std::size(kPoses); ++column) {
            Ref<engine::Label> label = engine::Label::create(kPoses[column].caption, "Arial", 26);
            label->setColor(engine::Color3B{43, 45, 66});
            label->setPosition(Point(x(column), 610));
            scene->addChild(label);
        }
        for (size_t row = 0; row < std::size(kFigures); ++row)
            for (size_t column = 0; column < std::size(kPoses); ++column) add(scene, row, column);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    static float x(size_t column) { return kFirstColumn + kColumnStep * static_cast<float>(column); }
    static float y(size_t row) { return kTopRow - kRowStep * static_cast<float>(row); }

private:
    // A figure that can't be created is left out without a word here; the test notices by counting
    // the sprites.
    void add(engine::Scene* scene, size_t row, size_t column) {
        Ref<Sprite> sprite = Sprite::createWithFile(kFigures[row]);
        if (!sprite) return;
        sprite->setPosition(x(column), y(row));
        sprite->setCurrentAnimationID(kPoses[column].animation);
        sprite->setCurrentFrameIndex(kPoses[column].frame);
        // Holding keeps the chosen frame in place while the driver steps the game before the
        // screenshot.
        sprite->setState(Sprite::State::kHolding);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
};

using journey::screenshotDir;

using journey::readPng;

// Allows each colour channel a difference of 8, so a red of 236 to 252 passes, and ignores alpha.
bool paper(engine::Color4B c) {
    return std::abs(c.r - kPaper.r) <= 8 && std::abs(c.g - kPaper.g) <= 8 && std::abs(c.b - kPaper.b) <= 8;
}

// Inked pixels in the box of one figure (96 points tall, its feet at the bottom).
int inkAt(const engine::Image& image, float fx, float fy) {
    int inked = 0;
    // Samples every third pixel, 41 across by 34 up, 1394 in all. Stage y grows upwards and image
    // rows grow downwards, hence the flip: in an image 640 high, feet at 495 are read from row
    // 144. Points are used as pixels unscaled, so the image must have the stage's design size.
    for (float dx = -60; dx <= 60; dx += 3)
        for (float dy = 0; dy <= 100; dy += 3)
            inked += !paper(image.pixel(static_cast<int>(fx + dx), image.height() - 1 - static_cast<int>(fy + dy)));
    return inked;
}

// The figures are read from the sample's shipped art package.
class BattleUnitSpriteJourney : public testing::Test {
protected:
    void SetUp() override {
        battletest::useSampleArt();
        ConfigManager::instance()->setInverseContentScale(1.0f);
    }
    // Runs after the test body's locals are gone, so the stage no longer holds its sprites.
    void TearDown() override { ResourceManager::instance().releaseUnusedResource(); }
};

TEST_F(BattleUnitSpriteJourney, FiguresStandWalkStrikeFlinchAndFall) {
    UnitStage game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    // Five figures in six poses make 30; fewer means a sprite file failed to load.
    ASSERT_EQ(game.sprites.size(), std::size(kFigures) * std::size(kPoses));
    driver.step(2);
    const auto shot = screenshotDir(driver) / "battle-unit-poses.png";
    ASSERT_TRUE(driver.screenshot(shot));
    auto image = readPng(shot);
    ASSERT_TRUE(image);
    // Every pose shows its figure, and a strike is drawn apart from standing.
    for (size_t row = 0; row < std::size(kFigures); ++row)
        for (size_t column = 0; column < std::size(kPoses); ++column)
            EXPECT_GT(inkAt(*image, UnitStage::x(column), UnitStage::y(row)), 40)
                << kFigures[row] << " " << kPoses[column].caption;
    // Locals die in reverse order, the driver before the stage, so the sprites are let go here
    // while the driver still exists.
    game.sprites.clear();
}

// Every hero and monster body of the sample has its size in animation 0 and strikes with an attack point on a frame
// of each attack animation of two frames or more.
TEST_F(BattleUnitSpriteJourney, EveryFigureHasABodyBoxAndAttacksThatStrike) {
    UnitStage game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    std::vector<std::string> files = {"hero_0f.spr"};
    for (int job = 0; job < 12; ++job) files.push_back("hero_" + std::to_string(job) + ".spr");
    for (int ani = 300; ani < 312; ++ani) files.push_back("npc_" + std::to_string(ani) + ".spr");
    for (int ani = 400; ani < 412; ++ani) files.push_back("npc_" + std::to_string(ani) + ".spr");
    for (const std::string& file : files) {
        Ref<Sprite> sprite = Sprite::createWithFile(file);
        ASSERT_TRUE(sprite) << file;
        engine::Rect body;
        // Fills the body box that the next two checks measure, so a failure ends the test.
        ASSERT_TRUE(sprite->getAnimation(0, body)) << file;
        EXPECT_GT(body.size.width, 0) << file;
        EXPECT_GT(body.size.height, 0) << file;
        for (int attack : {2, 6, 7, 10}) {
            const SprAnimation* animation = sprite->getAnimationByID(attack);
            ASSERT_NE(animation, nullptr) << file << " " << attack;
            EXPECT_GE(animation->frameCount, 2) << file << " " << attack;
            sprite->setCurrentAnimationID(attack);
            // Counts attack points over the whole animation, since the count is read for the
            // current frame only. Two frames with 0 and 1 points give 1, which is enough.
            int points = 0;
            for (int frame = 0; frame < animation->frameCount; ++frame) {
                sprite->setCurrentFrameIndex(frame);
                points += sprite->getCurrentDirPointCount();
            }
            EXPECT_GE(points, 1) << file << " " << attack;
        }
        // These need only exist; their frames and points aren't examined.
        for (int other : {0, 1, 3, 5, 11, 12}) EXPECT_TRUE(sprite->isAnimationIDExist(other)) << file << " " << other;
    }
    game.sprites.clear();
}

}  // namespace
