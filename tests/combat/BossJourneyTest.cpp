#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/FieldStage.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/boss/Dragon.h"
#include "battle/boss/DragonAttObj.h"
#include "battle/boss/LvBu.h"
#include "battle/boss/Zombie.h"
#include "battle/monster/Flower.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Ref;

using journey::screenshotDir;

// A monster of the sample's tables and where it stands.
struct Placed {
    int monsterId;
    float x;
};

// Three members against a sample boss and its company on the field; the world runs itself.
class BossStage : public battletest::FieldStage {
public:
    explicit BossStage(std::vector<Placed> cast) : cast_(std::move(cast)) {}

private:
    void placeUnits(World* world) override {
        for (int slot = 1; slot <= 3; ++slot)
            addMember(world, slot, slot, 120.0f + 80.0f * static_cast<float>(slot), 100000)->property().attack = 100;
        int id = 100;
        for (const Placed& monster : cast_) addMonster(world, monster.monsterId, monster.x, id++);
    }

    std::vector<Placed> cast_;
};

void play(journey::Driver& driver, int frames) {
    for (int i = 0; i < frames; ++i) {
        World::instance()->update(Sprite::kGameFrameTime);
        driver.step(1);
    }
}

// Plays until `seen` holds, at most `frames` frames; whether it was seen.
bool playUntil(journey::Driver& driver, int frames, const std::function<bool()>& seen) {
    for (int i = 0; i < frames; ++i) {
        World::instance()->update(Sprite::kGameFrameTime);
        driver.step(1);
        if (seen()) return true;
    }
    return false;
}

void endStage(BossStage& game) {
    game.units.clear();
    AttObjMgr::instance().clean();
    CollObjMgr::instance().clean();
    World::instance()->units().members = {};
    World::instance()->cleanChapter();
}

TEST(CombatBossJourney, TheWarlordFightsTheTeamWithItsSpecialMonstersAndShowsItsBossBar) {
    {
        BossStage game({{1102, 560}, {1105, 680}, {1101, 820}, {1103, 940}});
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 7u) << "every sample monster is made";
        auto* warlord = dynamic_cast<LvBu*>(World::instance()->getWorldBoss());
        ASSERT_NE(warlord, nullptr);
        play(driver, 90);
        EXPECT_LT(warlord->getPosition().x, 800.0f) << "the Warlord walks at the team";
        EXPECT_TRUE(warlord->isBoss());
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-boss.png"));
        endStage(game);
    }
    ResourceManager::instance().releaseUnusedResource();
}

// The crypt's zombie, alone against the team but for two skeletons, winds up and charges across the view.
TEST(CombatBossJourney, TheCryptZombieChargesAcrossTheFieldAtTheTeam) {
    {
        BossStage game({{1005, 700}, {1107, 900}, {1005, 980}});
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 6u) << "every sample monster is made";
        auto* zombie = dynamic_cast<Zombie*>(World::instance()->getWorldBoss());
        ASSERT_NE(zombie, nullptr);
        EXPECT_TRUE(playUntil(driver, 600, [&] {
            return zombie->getCurAni() == Zombie::kChargeAni && zombie->getPosition().x < 800;
        })) << "the zombie charges";
        play(driver, 4);
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-boss-zombie.png"));
        EXPECT_TRUE(playUntil(driver, 300, [&] { return zombie->getCurAni() == MODEL_ANI_STAND; }))
            << "the charge ends";
        endStage(game);
    }
    ResourceManager::instance().releaseUnusedResource();
}

// The roost's wyrm never leaves its place at x 850; its trail of blasts walks across the field towards the team.
TEST(CombatBossJourney, TheAshWyrmHoldsItsPlaceAndSendsItsBlastsAcrossTheField) {
    {
        BossStage game({{1010, 640}, {1108, 850}});
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 5u) << "every sample monster is made";
        auto* wyrm = dynamic_cast<Dragon*>(World::instance()->getWorldBoss());
        ASSERT_NE(wyrm, nullptr);
        // The first blast bursts in front of the wyrm (x 744); one left of 650 has walked on. A blast just made stands
        // at 0 until its first update.
        EXPECT_TRUE(playUntil(driver, 1200, [&] {
            for (const auto& obj : AttObjMgr::instance().getAttObjList())
                if (dynamic_cast<DragonAttObj*>(obj.get()) && obj->getPosition().x > 0 && obj->getPosition().x < 650)
                    return true;
            return false;
        })) << "the blasts walk on";
        play(driver, 3);
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-boss-wyrm.png"));
        EXPECT_FLOAT_EQ(wyrm->getPosition().x, 850);
        endStage(game);
    }
    ResourceManager::instance().releaseUnusedResource();
}

}  // namespace
