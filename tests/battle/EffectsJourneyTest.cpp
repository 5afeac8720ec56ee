#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/startup/ConfigManager.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/map/TileMap.h"
#include "battle/world/Camera.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/battle/AttackFixtures.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/sprite/ResourceManager.h"

namespace {

using attackfixtures::TestUnit;
using engine::Point;
using engine::Ref;

constexpr engine::Color4B kPaper{244, 239, 230, 255};
constexpr float kFrame = 1.0f / 30.0f;

// Draws the battle's floating numbers and drops through the camera, as the world does inside its drawing.
class EffectLayer : public engine::Node {
public:
    void draw() override {
        Camera::instance().cameraGLBegin();
        ItemObjMgr::instance().draw();
        NumObjMgr::instance().draw();
        Camera::instance().cameraGLEnd();
    }
};

// A member and a monster of the sample with the numbers of a fight over them, and drops lying, falling and picked.
// Map points equal screen points here: the camera stands at the corner of a map one screen high.
class EffectStage : public engine::ApplicationDelegate {
public:
    std::vector<Ref<Model>> units;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(kFrame);
        Camera& camera = Camera::instance();
        camera.setMaxSize({1066, 640});
        camera.setScreenSize({1066, 640});
        camera.setCameraMode(Camera::CAMERA_MODE_MAP);
        camera.setMapCamera(0, 0, 1);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kPaper));
        caption(scene, "hits and heals", 300);
        caption(scene, "drops", 780);
        figure(scene, "hero_1.spr", kMember);
        figure(scene, "npc_403.spr", kMonster);
        auto member = TestUnit::make(1, MODEL_CAMP_PLAYER, kMember);
        auto monster = TestUnit::make(2, MODEL_CAMP_MONSTER, kMonster);
        member->setSprite(Sprite::createWithFile("hero_1.spr"));
        monster->setSprite(Sprite::createWithFile("npc_403.spr"));
        units = {member, monster};
        NumObjMgr& numbers = NumObjMgr::instance();
        numbers.addObj(1234, monster.get(), kMonsterHit, 0, 0);
        numbers.addObj(87, member.get(), kMemberHit, 0, 0);
        numbers.addObj(5000, nullptr, kBossHit, 0, NumObj::kBossStyle);
        numbers.addAuraHPEffObj(250, member.get());
        numbers.addExpEffObj(35, monster.get());
        ItemObjMgr& drops = ItemObjMgr::instance();
        drops.addMoneyObj(40, kCoin, 0);
        drops.addGemObj(2, kGem, 0);
        drops.addLifeObj(30, kLife, 0);
        drops.addMoneyObj(120, kPicked, 0)->picked();
        scene->addChild(engine::make<EffectLayer>());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    static constexpr Point kMember{180, 420}, kMonster{420, 420};
    static constexpr Point kMonsterHit{400, 300}, kMemberHit{160, 300}, kBossHit{250, 200};
    static constexpr Point kCoin{700, 420}, kGem{780, 420}, kLife{860, 420}, kPicked{960, 560};

private:
    static void caption(engine::Scene* scene, const char* text, float x) {
        Ref<engine::Label> label = engine::Label::create(text, "Arial", 26);
        label->setColor(engine::Color3B{43, 45, 66});
        label->setPosition(Point(x, 610));
        scene->addChild(label);
    }
    void figure(engine::Scene* scene, const char* file, Point at) {
        Ref<Sprite> sprite = Sprite::createWithFile(file);
        if (!sprite) return;
        sprite->setPosition(at.x, Camera::kDesignHeight - at.y);
        scene->addChild(sprite);
        figures_.push_back(sprite);
    }
    std::vector<Ref<Sprite>> figures_;
};

using journey::readPng;

bool paper(engine::Color4B c) {
    return std::abs(c.r - kPaper.r) <= 8 && std::abs(c.g - kPaper.g) <= 8 && std::abs(c.b - kPaper.b) <= 8;
}

// Inked pixels in a box around a map point (map y down, image y down as well).
int inkAround(const engine::Image& image, Point at, float halfWidth, float halfHeight) {
    int inked = 0;
    for (float dx = -halfWidth; dx <= halfWidth; dx += 2)
        for (float dy = -halfHeight; dy <= halfHeight; dy += 2)
            inked += !paper(image.pixel(static_cast<int>(at.x + dx), static_cast<int>(at.y + dy)));
    return inked;
}

class BattleEffectsJourney : public testing::Test {
protected:
    void SetUp() override {
        FileUtil::setWritableRootSource([this] { return root.path(); });
        ASSERT_EQ(
            ZipUtil::unzipToFolder(std::string(VELTRANE_SAMPLE_ASSETS) + "/resource/default.zip", root.path() + "art/"),
            0);
        RandomReaderMgr::instance().initArtReader();
        // A sprite file is reported missing once until its cache is emptied: the stand-in body's is reported here
        // whatever test before looked for it.
        ResourceManager::instance().spriteData().releaseAllObject();
        ConfigManager::instance()->setInverseContentScale(1.0f);
        TileMap::instance().clearMap();
    }
    void TearDown() override {
        NumObjMgr::instance().clean();
        ItemObjMgr::instance().clean();
        ResourceManager::instance().releaseUnusedResource();
        ResourceManager::instance().releaseUnusedResource();
        FileUtil::setWritableRootSource({});
        RandomReaderMgr::instance().initArtReader();
    }
    TempDir root;
};

TEST_F(BattleEffectsJourney, NumbersAndDropsShowOverTheField) {
    EffectStage game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    // The stage's units stand in with a body the sample world does not have: the numbers and drops are watched.
    EXPECT_EQ(driver.takeProblems(),
              std::vector<std::string>{"[Missing] ObjectManager::getObject, failed to load: body_900.spr"});
    // The picked coin rises for a while; the rest stays where it was made.
    for (int i = 0; i < 24; ++i) ItemObjMgr::instance().getItemObj(3)->update(kFrame);
    driver.step(2);
    const auto shot = journey::screenshotDir(driver) / "battle-numbers-and-drops.png";
    ASSERT_TRUE(driver.screenshot(shot));
    auto image = readPng(shot);
    ASSERT_TRUE(image);
    // Damage digits start at their point and run to the right.
    EXPECT_GT(inkAround(*image, EffectStage::kMonsterHit + Point(30, 0), 30, 10), 20);
    EXPECT_GT(inkAround(*image, EffectStage::kMemberHit + Point(10, 0), 12, 10), 20);
    EXPECT_GT(inkAround(*image, EffectStage::kBossHit + Point(30, 0), 30, 10), 20);
    // Drops lie 24 points above where they were dropped.
    for (Point drop : {EffectStage::kCoin, EffectStage::kGem, EffectStage::kLife})
        EXPECT_GT(inkAround(*image, drop - Point(0, 24), 14, 14), 20) << drop.x;
    game.units.clear();
}

}  // namespace
