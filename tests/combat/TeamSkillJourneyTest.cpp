/*
 * Plays two team skills on a staged field under the journey driver and checks the darkened screen,
 * the MP taken and that no attack object remains at the end. The stage places the units, the
 * driver steps the scene, and a helper advances the attack, collision and skill managers by the
 * same number of frames. Those managers are singletons, so the test empties them before the stage
 * goes out of scope.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/FieldStage.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "protocol/FightProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/Sprite.h"

namespace {

using engine::Ref;
namespace pb = com::zelno::veltrane::kr5::protocol;

using journey::screenshotDir;

// Three members and four monsters of the sample on the field.
class TeamStage : public battletest::FieldStage {
private:
    void placeUnits(World* world) override {
        // A press on a skill without a table row is refused, so the rows must be there before the
        // test presses anything.
        TeamSkillDataMgr::instance().loadDataFromFile();
        for (int slot = 1; slot <= 3; ++slot) {
            Model* member = addMember(world, slot, slot, 80.0f + 70.0f * static_cast<float>(slot), 1000);
            member->property().attack = 100;
            member->setMP(100);
        }
        int id = 100;
        for (auto [monster, x] : {std::pair{1001, 720.0f}, {1003, 820.0f}, {1004, 920.0f}, {1002, 1000.0f}}) {
            Model* unit = addMonster(world, monster, x, id++);
            // A null unit is skipped, but its id is already used up, so the later monsters keep
            // theirs.
            if (!unit) continue;
            unit->property().maxHp = 100000;
            unit->setHP(100000);
            unit->setDir(OBJ_DIR_LEFT);
        }
    }
};

// The frames of the battle's attack objects, beside the driver's.
void play(journey::Driver& driver, int frames) {
    for (int i = 0; i < frames; ++i) {
        AttObjMgr::instance().update(Sprite::kGameFrameTime);
        CollObjMgr::instance().update(Sprite::kGameFrameTime);
        TeamSkillMgr::instance()->update(Sprite::kGameFrameTime);
        driver.step(1);
    }
}

TEST(CombatTeamSkillJourney, APressDarkensTheFieldAndTheSkillsObjectsFallOnTheMonsters) {
    {
        TeamStage game;
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_EQ(game.units.size(), 7u);
        driver.step(1);  // the stage's scene runs, and with it the delayed halves of a release
        pb::FightInfo info;
        for (int id : {3, 12}) {
            pb::PbTeamSkillStatus* status = info.add_teamskillstatus();
            status->set_skillid(id);
            status->set_skilllevel(1);
            status->set_mpuse(30);
            status->set_attacknum(0);
        }
        TeamSkillMgr::instance()->setTeamSkillData(&info);
        ASSERT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(3), 1);
        // At thirty frames a second this is 1.6 s, past the second at which a press charges and
        // spawns, while the field stays dark until three.
        play(driver, 48);
        TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
        play(driver, 2);
        EXPECT_TRUE(World::instance()->getBlackBackground());
        EXPECT_FALSE(AttObjMgr::instance().getAttObjList().empty());
        ASSERT_TRUE(driver.screenshot(screenshotDir(driver) / "battle-team-skill.png"));
        // Skill 3 costs 30 / 3 = 10 each, so 100 becomes 90; the direct release of skill 12 has
        // charged nothing.
        for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(World::instance()->getMyModel(slot)->getMP(), 90) << slot;
        // A bind of skill 12 holds for four seconds, 120 frames, so 200 outlast it.
        play(driver, 200);
        EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty());
        TeamSkillMgr::instance()->clean();
        game.units.clear();
        AttObjMgr::instance().clean();
        CollObjMgr::instance().clean();
        World::instance()->cleanChapter();
    }
    // Comes after the block, when the stage and the driver are destroyed and no longer hold their
    // resources.
    ResourceManager::instance().releaseUnusedResource();
}

}  // namespace
