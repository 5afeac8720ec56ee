#include <gtest/gtest.h>

#include <algorithm>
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
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/Sprite.h"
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

// Whether the role's body shows anything in its current frame.
bool showsAFigure(const VillageRole& role) {
    const Sprite* body = role.getSprite();
    const Frame* frame = body ? body->getCurrentFrame() : nullptr;
    return frame != nullptr && frame->getFragmentCount() > 0;
}

// After a logout and a second login in the same process, once the leader has walked off the place where he entered,
// every figure the town draws is someone with a name: the leader once, each walker once, with name plate and shadow,
// and the townsfolk with their names. The entry mark where the leader came in is a place, and shows nobody: it wore
// a hero's figure with no name and no shadow, left behind where the leader had stood.
TEST(TownCrowdJourney, AfterASecondLoginEveryFigureInTownIsSomeoneNamed) {
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto named = [](int id) {
        const VillagePlayer* walker = Village::instance()->getModel(id);
        return walker != nullptr && walker->getNameLabel() != nullptr && walker->getShadowTex() != nullptr;
    };
    ASSERT_TRUE(awaitPolls(driver, [&] { return named(kWalkerWithPet) && named(kWalkerWithoutPet); }));
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    const engine::Point entered = leader->getPosition();
    leader->setMovingTarget({entered.x + 300, entered.y});
    ASSERT_TRUE(driver.await([&] { return leader->getState() != VillagePlayer::kStateWalk; }, 300));
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-second-login.png"));

    int leaders = 0;
    int bornPoints = 0;
    std::vector<int> walkers;
    for (const auto& role : Village::instance()->getAllModel()) {
        if (role.get() == leader) ++leaders;
        if (auto* npc = dynamic_cast<VillageNpc*>(role.get()); npc != nullptr && npc->isBornPoint()) {
            ++bornPoints;
            EXPECT_FALSE(showsAFigure(*npc)) << "the entry mark " << npc->getNpcId() << " shows a figure";
            continue;
        }
        if (dynamic_cast<Pet*>(role.get()) != nullptr || !showsAFigure(*role)) continue;
        if (auto* npc = dynamic_cast<VillageNpc*>(role.get())) {
            EXPECT_NE(npc->getNameLabel(), nullptr) << "NPC " << npc->getNpcId();
        } else if (auto* player = dynamic_cast<VillagePlayer*>(role.get())) {
            if (player != leader) walkers.push_back(player->getObjId());
            EXPECT_NE(player->getNameLabel(), nullptr) << "player " << player->getObjId();
            EXPECT_NE(player->getShadowTex(), nullptr) << "player " << player->getObjId();
        }
    }
    EXPECT_EQ(leaders, 1);
    EXPECT_EQ(bornPoints, 1);
    std::sort(walkers.begin(), walkers.end());
    EXPECT_EQ(std::adjacent_find(walkers.begin(), walkers.end()), walkers.end()) << "a walker stands twice";
    EXPECT_GE(walkers.size(), 2u);
    townjourney::endSession();
}

}  // namespace
