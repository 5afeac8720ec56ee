#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "battle/BattleFixture.h"
#include "data/DataTestSupport.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"

namespace characterscreens {

using journey::EmptyStage;

// The sample's assets, strings and tables, and a roster of the given characters (job, level, grade, combat power),
// all unlocked and in no team. The team slots start empty and every team point open.
class Roster : public ::testing::Test {
public:
    struct Character {
        int job, level, grade, power;
    };

    // The characters as the roster holds them, with every team point open and the team slots empty; for screens
    // opened outside a test of this fixture too.
    static void enlist(const std::vector<Character>& characters) {
        UserData::instance()->clean();
        PlayerInfoMgr::instance()->cleanPlayerInfo();
        for (const Character& c : characters) {
            UserData::instance()->addJob(c.job);
            auto info = engine::make<PlayerInfo>();
            info->job = c.job;
            info->level = c.level;
            info->grade = c.grade;
            info->combatPower = c.power;
            info->unlocked = true;
            info->teamStatus = UserData::kTeamNone;
            PlayerInfoMgr::instance()->addPlayInfo(info);
        }
        for (int point = 1; point <= UserData::kTroopPoints; ++point) UserData::instance()->setUnlockPoint(point, true);
        for (int slot = 0; slot < UserData::kTeamSlots; ++slot) UserData::instance()->setTeamSlot(slot, -1);
    }

protected:
    Roster() : driver(stage, {std::string(VELTRANE_SAMPLE_ASSETS) + "/"}) {}

    void SetUp() override {
        battletest::useSampleBattleData();
        driver.step(1);
    }
    void TearDown() override {
        PlayerInfoMgr::instance()->cleanPlayerInfo();
        UserData::instance()->clean();
    }

    void roster(const std::vector<Character>& characters) { enlist(characters); }

    datatest::SampleStrings strings;
    EmptyStage stage;
    journey::Driver driver;
};

}  // namespace characterscreens
