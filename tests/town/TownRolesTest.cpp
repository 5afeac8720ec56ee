#include <gtest/gtest.h>

#include <cmath>

#include "core/NotificationCenter.h"
#include "town/Pet.h"
#include "town/TownFixture.h"

using towntest::SmallTown;

namespace {
constexpr float kFrame = 1.0f / 30;

// Counts the arrival notices of the own leader.
struct ArrivalCounter {
    int arrivals = 0;
    ArrivalCounter() {
        engine::NotificationCenter::instance().addObserver(this, VillagePlayer::kReachTarget,
                                                           [this](engine::Object*) { ++arrivals; });
    }
    ~ArrivalCounter() { engine::NotificationCenter::instance().removeObserver(this, VillagePlayer::kReachTarget); }
};

int walk(VillagePlayer& player, int frames) {
    int walked = 0;
    while (walked < frames && player.getState() == VillagePlayer::kStateWalk) {
        player.update(kFrame);
        ++walked;
    }
    return walked;
}
}  // namespace

TEST(TownPlayerWalk, AWallStopsTheWalkOnTheLastFreePointWithoutArrival) {
    SmallTown town(std::set<std::pair<int, int>>{{5, 0}, {5, 1}, {5, 2}, {5, 3}});
    ArrivalCounter counter;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    leader->setMovingTarget({400, 120});
    ASSERT_EQ(leader->getSprite()->getCurrentAnimationID(), VillagePlayer::kAniWalk);
    EXPECT_EQ(leader->getVelocity(), engine::Point(300, 0));
    walk(*leader, 100);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
    EXPECT_TRUE(leader->isStopped());
    // Ten points a frame from 120: 230 is the last point before the wall at 240.
    EXPECT_NEAR(leader->getPosition().x, 230, 0.01);
    EXPECT_EQ(counter.arrivals, 0);
}

TEST(TownPlayerWalk, AStraightWalkDownFacesLeftAndArrivesOnItsTargetRow) {
    SmallTown town;
    ArrivalCounter counter;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 100});
    leader->setMovingTarget({120, 300});
    EXPECT_EQ(leader->getDir(), OBJ_DIR_LEFT);
    EXPECT_EQ(leader->getMoveDirY(), VillagePlayer::kMoveDown);
    leader->update(kFrame);
    EXPECT_NEAR(leader->getPosition().y, 110, 0.01);
    walk(*leader, 100);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
    EXPECT_GE(leader->getPosition().y, 300);
    EXPECT_LT(leader->getPosition().y, 310.01);
    EXPECT_EQ(counter.arrivals, 1);
}

TEST(TownPlayerWalk, SpeedByPlaceAndAZeroWalk) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    leader->setIsInWorldMap(true);
    leader->setMovingTarget({120, 420});
    EXPECT_EQ(leader->getVelocity(), engine::Point(0, 150));
    leader->setIsInWorldMap(false);
    leader->setMovingTarget({120, 120});
    EXPECT_EQ(leader->getVelocity(), engine::Point(0, 0));
    leader->update(kFrame);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
}

TEST(TownPlayerWalk, NoStepWhileTheBodyIsNotWalking) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    leader->setMovingTarget({400, 120});
    leader->changeAni(VillagePlayer::kAniStand);
    leader->update(kFrame);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateWalk);
    EXPECT_EQ(leader->getPosition().x, 120);
}

TEST(TownPlayerWalk, WorldMapWalkEndsInsideTheArrivalSquare) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({100, 100});
    leader->setSimpleWalking(true);
    leader->setIsInWorldMap(true);
    leader->setMovingTarget({300, 100});
    walk(*leader, 200);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
    // Five points a frame; the square starts at 260.
    EXPECT_NEAR(leader->getPosition().x, 260, 0.01);
}

TEST(TownPlayerLook, HeadLabelColoursByKindAndGender) {
    struct Case {
        int kind;
        bool stroke;
        int sex;
        engine::Color3B colour;
    };
    for (const Case& c :
         {Case{1, false, 0, {247, 250, 49}}, Case{1, true, 1, {91, 64, 7}}, Case{2, false, 0, {132, 247, 107}},
          Case{2, true, 0, {8, 26, 33}}, Case{3, false, 0, {12, 251, 255}}, Case{3, true, 0, {3, 59, 64}},
          Case{3, false, 1, {254, 158, 183}}, Case{3, true, 2, {116, 13, 13}}, Case{9, false, 0, {255, 255, 255}}}) {
        EXPECT_EQ(VillagePlayer::getTextColor(c.kind, c.stroke, c.sex), c.colour) << c.kind << c.stroke << c.sex;
    }
}

TEST(TownPet, FollowsFromEightyPointsAndRunsStraightUp) {
    battletest::useSampleBattleData();
    auto target = engine::make<VillageRole>();
    target->setPosition(100, 100);
    engine::Ref<Pet> pet = Pet::initWithSpr("");
    pet->setFollowTarget(target);
    EXPECT_EQ(pet->getPosition(), engine::Point(100, 100));
    pet->setPosition(100, 180);
    EXPECT_TRUE(pet->shouldFollow());
    pet->setPosition(100, 179.9f);
    EXPECT_FALSE(pet->shouldFollow());

    pet->setPosition(100, 300);
    pet->changeState(Pet::kStateFollow);
    pet->doFollow(0.1f);
    EXPECT_NEAR(pet->getPosition().x, 100, 0.001);
    EXPECT_NEAR(pet->getPosition().y, 270, 0.001);
}

TEST(TownPet, TheFirstStandingFrameStartsAnIdleActionAndADeadPetStaysPut) {
    battletest::useSampleBattleData();
    auto target = engine::make<VillageRole>();
    engine::Ref<Pet> pet = Pet::initWithSpr("");
    pet->setFollowTarget(target);
    pet->update(kFrame);
    EXPECT_EQ(pet->getState(), Pet::kStateAction);
    EXPECT_GE(pet->getStandTime(), 5);
    EXPECT_LE(pet->getStandTime(), 9);
    EXPECT_GE(pet->getActionTime(), 2);
    EXPECT_LT(pet->getActionTime(), 4);

    target->setPosition(500, 0);
    pet->setActive(false);
    pet->update(1);
    EXPECT_EQ(pet->getPosition(), engine::Point(0, 0));
    for (int i = 0; i < 200; ++i) {
        const int s = Pet::nextStandSeconds();
        ASSERT_GE(s, 5);
        ASSERT_LE(s, 9);
    }
}

TEST(TownPet, ChainsFollowTheOwnerThenEachOther) {
    SmallTown town;
    battletest::useSampleBattleData();
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({200, 200});
    const auto& monsters = MonsterDataMgr::instance();
    std::vector<int> ids;
    for (int id = 1; id < 100000 && ids.size() < 3; ++id)
        if (monsters.getMonster(id) != nullptr) ids.push_back(id);
    ASSERT_EQ(ids.size(), 3u);
    Village::instance()->initPetWith(ids, leader);
    std::vector<Pet*> pets;
    for (const auto& role : Village::instance()->getAllModel())
        if (auto* pet = engine::cast<Pet>(role.get())) pets.push_back(pet);
    ASSERT_EQ(pets.size(), 3u);
    int followsLeader = 0;
    for (Pet* pet : pets) {
        EXPECT_EQ(pet->getPetOwner(), leader.get());
        if (pet->getFollowTaget() == leader.get()) ++followsLeader;
    }
    EXPECT_EQ(followsLeader, 1);
    Village::instance()->removeTeamPet();
    EXPECT_EQ(Village::instance()->getAllModel().size(), 1u);
}
