/*
 * Sets up what the chapter screen tests share: a scene with its driver, the sample's data, a small
 * town with a leader, and helpers that build the messages a screen is opened with. The constructor
 * fills singletons such as the player's status and the village, and the destructor clears what
 * could reach the next test. Tests add their popup to scene(), act on it and read the queued
 * actions with takePosted.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "battle/BattleFixture.h"
#include "data/DataTestSupport.h"
#include "data/text/LoadingDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "protocol/ChapterProto.pb.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "town/MissionTownFixture.h"
#include "town/TownFixture.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"

namespace chaptertest {

// The chapter screens over an empty scene, with the sample's layouts, strings and tables and a leader in a town of
// the second city, whose first-visit tutorial does not run.
class ChapterScreens : public ::testing::Test {
protected:
    static constexpr int kCity = 10002;

    ChapterScreens() : driver(stage, journey::sampleAssets()) {
        driver.step(1);
        battletest::useSampleBattleData();
        LoadingDataMgr::instance().loadMessage();
        UnlockReqMgr::instance().loadFromFile();
        leader = towntest::leaderAt({100, 100});
        Village::instance()->setVillageId(kCity);
        setEnergy(60);
        UserData::instance()->mutableStatus().hasFastBattle = false;
    }
    // Runs before the members are destroyed, so the stage and the town still stand while leftover
    // actions, the loading display and the village id are cleared.
    ~ChapterScreens() override {
        takePosted();
        ViewHelper::stopLoading();
        Village::instance()->setVillageId(0);
    }

    // Both parts are written, so the player's energy is exactly the number given and tests can sit
    // right at a limit.
    static void setEnergy(int energy) {
        UserData::instance()->mutableStatus().basicEnergy = energy;
        UserData::instance()->mutableStatus().extraEnergy = 0;
    }

    static pb::SectionInfo section(int id, int grade, int status) {
        pb::SectionInfo info;
        info.set_sectionid(id);
        info.set_name("section " + std::to_string(id));
        info.set_grade(grade);
        info.set_battlestatus(status);
        return info;
    }
    // The defaults describe a chapter without obstacles: the bag has room and a sweep needs grade
    // 3. The id joins city and instance, so city 10002 with instance 1 gives 100021. The energy
    // cost is left unset.
    static pb::ChapterInfo chapter(int city, int instance, const std::vector<pb::SectionInfo>& sections) {
        pb::ChapterInfo info;
        info.set_chapterid(city * 10 + instance);
        info.set_name("chapter");
        info.set_instance(instance);
        info.set_playerbaghasemtrybox(true);
        info.set_cityid(city);
        info.set_fastbattlesecond(0);
        info.set_fastbattlegrade(3);
        for (const pb::SectionInfo& entry : sections) *info.add_section() = entry;
        return info;
    }

    // The actions posted since the last call, oldest first.
    static std::vector<std::unique_ptr<Action>> takePosted() {
        // Each action leaves the queue as it is fetched and belongs to the caller; an empty
        // pointer ends the loop. Calling this and ignoring the result therefore clears the queue.
        std::vector<std::unique_ptr<Action>> actions;
        while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction())
            actions.push_back(std::move(action));
        return actions;
    }

    engine::Scene* scene() { return stage.scene.get(); }

    // Members are built in this order and destroyed in reverse. The driver is constructed from the
    // stage, so the stage has to stay ahead of it.
    towntest::PlainStage stage;
    journey::Driver driver;
    datatest::SampleStrings strings;
    towntest::SmallTown town;
    engine::Ref<VillagePlayer> leader;
};

}  // namespace chaptertest
