#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "battle/world/Camera.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "town/Pet.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "world/TownCrowd.h"

namespace {

using entryscreens::awaitReply;
using standin::world::TownCrowd;

constexpr int kWalkerWithPet = TownCrowd::kFirstWalkerId;
constexpr int kWalkerWithoutPet = TownCrowd::kFirstWalkerId + 1;
constexpr int kComingAndGoing = TownCrowd::kFirstWalkerId + 2;

// The pets in town that follow this player.
int petsOf(const VillagePlayer* owner) {
    int count = 0;
    for (const auto& role : Village::instance()->getAllModel()) {
        auto* pet = dynamic_cast<Pet*>(role.get());
        if (pet != nullptr && owner != nullptr && pet->getPetOwner() == owner) ++count;
    }
    return count;
}

const CCBChatText* chatStrip(const engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (const auto* strip = dynamic_cast<const CCBChatText*>(node)) return strip;
    for (const engine::Ref<engine::Node>& child : node->getChildren())
        if (const CCBChatText* found = chatStrip(child.get())) return found;
    return nullptr;
}

bool present(int id) { return Village::instance()->getModel(id) != nullptr; }

// Polls come every few seconds of game time; a frame is a sixtieth of one.
bool awaitPolls(journey::Driver& driver, const std::function<bool()>& predicate) {
    for (int round = 0; round < 4; ++round) {
        if (awaitReply(driver, predicate)) return true;
    }
    return false;
}

TEST(TownCrowdJourney, OtherPlayersComeAndGoWithTheirPets) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);

    ASSERT_TRUE(awaitPolls(driver, [] { return present(kWalkerWithPet) && present(kComingAndGoing); }));
    ASSERT_TRUE(present(kWalkerWithoutPet));
    // Names and pets come with the infos the town asks for next.
    ASSERT_TRUE(awaitPolls(driver, [] { return petsOf(Village::instance()->getModel(kWalkerWithPet)) == 1; }));
    EXPECT_EQ(Village::instance()->getModel(kWalkerWithPet)->getObjName(), "Rowan");
    EXPECT_EQ(petsOf(Village::instance()->getModel(kWalkerWithoutPet)), 0);
    ASSERT_TRUE(awaitPolls(driver, [] { return petsOf(Village::instance()->getModel(kComingAndGoing)) == 1; }));
    // They talk in the town's chat, which the strip at the bottom shows line by line with the speaker's name.
    const CCBChatText* strip = chatStrip(driver.runningScene());
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(awaitPolls(driver, [&] { return !strip->getPreviousText().empty(); }));
    const std::string& said = strip->getCurrentText();
    EXPECT_TRUE(said.find("Rowan") != said.npos || said.find("Wren") != said.npos || said.find("Tamsin") != said.npos)
        << said;
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-crowd.png"));

    // The third walker leaves with its pet on every fourth poll and comes back on the next.
    ASSERT_TRUE(awaitPolls(driver, [] { return !present(kComingAndGoing); }));
    int orphans = 0;
    for (const auto& role : Village::instance()->getAllModel()) {
        auto* pet = dynamic_cast<Pet*>(role.get());
        if (pet == nullptr) continue;
        bool owned = false;
        for (const auto& other : Village::instance()->getAllModel()) owned = owned || pet->getPetOwner() == other.get();
        orphans += owned ? 0 : 1;
    }
    EXPECT_EQ(orphans, 0);
    EXPECT_TRUE(present(kWalkerWithPet));
    ASSERT_TRUE(awaitPolls(driver, [] { return present(kComingAndGoing); }));
    ASSERT_TRUE(awaitPolls(driver, [] { return petsOf(Village::instance()->getModel(kComingAndGoing)) == 1; }));
    EXPECT_EQ(Village::instance()->getTotalNpcCount(), TownCrowd::kWalkers);
    EXPECT_GE(stage.received(pb::CmdTypeUploadLocation), 1u);
    townjourney::endSession();
}

// Back from the board game, the walkers go on along their lanes; each name plate on the screen stands over its walker,
// also once the walker has left the view (a plate left where its walker was last seen would cover another's).
TEST(TownCrowdJourney, NamePlatesStayOverTheirWalkersAfterTheBoardGame) {
    constexpr int kWatchedFrames = 600;
    constexpr int kBoardGameLevel = 4;
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_TRUE(awaitPolls(driver, [] { return present(kWalkerWithPet) && present(kComingAndGoing); }));
    // The leader goes east, where all three walkers are in view.
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    leader->setMovingTarget({1250, 540});
    driver.await([&] { return leader->getState() != VillagePlayer::kStateWalk; }, kWatchedFrames);
    // The board game opens at level 4: the guest has reached it, as a level-up leaves the town's sites.
    UserData::instance()->mutableStatus().level = kBoardGameLevel;
    std::vector<int> opened;
    Village::instance()->getNewUI(opened);
    picks::hud(driver)->gotoRunnings();
    ASSERT_TRUE(driver.awaitScene<RunningsScene>(60));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("leaveButton") && !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("leaveButton"));
    ASSERT_TRUE(driver.awaitScene<VillageScene>(60));
    int checked = 0;
    for (int frame = 0; frame < kWatchedFrames; ++frame) {
        driver.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (int id : {kWalkerWithPet, kWalkerWithoutPet, kComingAndGoing}) {
            const VillagePlayer* walker = Village::instance()->getModel(id);
            const engine::Label* plate = walker ? walker->getNameLabel() : nullptr;
            if (!plate || !plate->getParent()) continue;
            ++checked;
            const float over = walker->getPosition().x - Camera::instance().getX();
            ASSERT_NEAR(plate->getPosition().x, over, 1) << walker->getObjName() << " in frame " << frame;
        }
    }
    EXPECT_GT(checked, 0);
    townjourney::endSession();
}

}  // namespace
