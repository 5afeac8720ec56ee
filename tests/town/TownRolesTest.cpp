/*
 * Drives the town's moving figures frame by frame and checks where they end up: the leader walking
 * and finding his road, pets following, and NPCs showing missions and building upgrades. Figures
 * are built by hand, given a state, and then stepped with update at a thirtieth of a second. Much
 * of the state sits in singletons such as Village, MissionMgr, NpcMgr, UnionMgr and Camera, so the
 * order of setup matters: the SmallTown fixture comes first, then the leader, then the data an NPC
 * or a mission walk reads. Village positions grow downward in y, so walking down raises y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/world/Camera.h"
#include "core/NotificationCenter.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "protocol/MissionProto.pb.h"
#include "scene/Node.h"
#include "text/Label.h"
#include "town/Pet.h"
#include "town/TownFixture.h"
#include "town/VillageNpc.h"

namespace pb = com::zelno::veltrane::kr5::protocol;
using towntest::SmallTown;

namespace {
// One frame in seconds. At the town speed of 300 points a second a frame covers 10 points, and at
// the world map speed of 150 it covers 5; the expected stopping points below rest on these steps.
constexpr float kFrame = 1.0f / 30;

// Counts the arrival notices of the own leader.
struct ArrivalCounter {
    // Stays 0 when a walk ends without reaching its target, which is how a blocked walk is told
    // from a finished one.
    int arrivals = 0;
    ArrivalCounter() {
        // The observer is keyed by this object and the callback captures it, so the counter has to
        // exist before the walk starts.
        engine::NotificationCenter::instance().addObserver(this, VillagePlayer::kReachTarget,
                                                           [this](engine::Object*) { ++arrivals; });
    }
    // The notification center outlives the test, so the callback has to go before the counter it
    // writes to does.
    ~ArrivalCounter() { engine::NotificationCenter::instance().removeObserver(this, VillagePlayer::kReachTarget); }
};

// Steps the player until it leaves the walking state or the frame limit is used up, and returns
// the frames spent. The limit keeps a walk that never ends from hanging the test; a player that is
// already standing gives 0.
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
    // Tiles are 48 points wide, so column 5 begins at x 240. Its blocked rows 0 to 3 cover y from
    // 0 up to 192, which takes in the leader's path at y 120.
    SmallTown town(std::set<std::pair<int, int>>{{5, 0}, {5, 1}, {5, 2}, {5, 3}});
    ArrivalCounter counter;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    leader->setMovingTarget({400, 120});
    ASSERT_EQ(leader->getSprite()->getCurrentAnimationID(), VillagePlayer::kAniWalk);
    EXPECT_EQ(leader->getVelocity(), engine::Point(300, 0));
    walk(*leader, 100);
    // The state alone can't show that the target was missed, since an arrival ends in standing as
    // well. The position and the arrival count below tell the two apart.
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
    // A walk with no sideways part still needs a facing, and here it comes out as left, while the
    // vertical direction is kept separately.
    EXPECT_EQ(leader->getDir(), OBJ_DIR_LEFT);
    EXPECT_EQ(leader->getMoveDirY(), VillagePlayer::kMoveDown);
    leader->update(kFrame);
    EXPECT_NEAR(leader->getPosition().y, 110, 0.01);
    walk(*leader, 100);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
    // From 100 to 300 takes about 20 steps of 10. The steps are not exact in floating point, so
    // the walk may end up to one step past the row, hence the range of 300 to just over 310
    // instead of a single value.
    EXPECT_GE(leader->getPosition().y, 300);
    EXPECT_LT(leader->getPosition().y, 310.01);
    EXPECT_EQ(counter.arrivals, 1);
}

TEST(TownPlayerWalk, SpeedByPlaceAndAZeroWalk) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    // The flag is set before the target because the velocity is read right after setMovingTarget:
    // 150 points a second on the world map against 300 in town.
    leader->setIsInWorldMap(true);
    leader->setMovingTarget({120, 420});
    EXPECT_EQ(leader->getVelocity(), engine::Point(0, 150));
    leader->setIsInWorldMap(false);
    // The target is the spot the leader already stands on. The zero distance must give a zero
    // velocity and not a division by zero, and a single update then ends the walk.
    leader->setMovingTarget({120, 120});
    EXPECT_EQ(leader->getVelocity(), engine::Point(0, 0));
    leader->update(kFrame);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
}

TEST(TownPlayerWalk, NoStepWhileTheBodyIsNotWalking) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({120, 120});
    leader->setMovingTarget({400, 120});
    // The state and the animation are separate. Changing only the animation leaves the state at
    // walking, yet update must not move a body that isn't showing the walk.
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
    // The square reaches 40 points before the target at 300, so the walk from 100 covers 160
    // points in 32 frames, well within the limit of 200.
    walk(*leader, 200);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateStand);
    // Five points a frame; the square starts at 260.
    EXPECT_NEAR(leader->getPosition().x, 260, 0.01);
}

// Both the fill and the stroke colour depend on the kind. For kind 3 they also depend on the sex,
// where 0 has one pair of colours and the values 1 and 2 are checked against another. A kind
// without colours of its own, such as 9, falls back to white.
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

// Another player's name plate is a node of its own over the town, shown where it was last put. Out of view the player
// is not drawn, and its plate goes along with it instead of staying over the spot where it last stood on the screen,
// where someone else may stand by now (the camera jumps when the town comes back from another scene).
TEST(TownPlayerLook, TheNamePlateOfAPlayerOutOfViewLeavesTheScreenWithIt) {
    SmallTown town;
    auto labels = engine::make<engine::Node>();
    Village* village = Village::instance();
    towntest::leaderAt({100, 100});
    engine::Ref<VillagePlayer> walker = village->createPlayerToVillageModel(90001, 0, 0);
    walker->setRoleType(VillageRole::kRoleOtherPlayer);
    walker->setObjName("Rowan");
    walker->setPosition(300, 200);
    village->addModel(walker);
    village->setModelParentNode(labels.get());
    Camera& camera = Camera::instance();
    camera.setX(0);
    walker->drawRoleNameAboveHead();
    const engine::Label* plate = walker->getNameLabel();
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->getParent(), labels.get());
    const engine::Point shown = plate->getPosition();

    // With the camera at 400 the walker at x 300 lies 100 points left of the screen edge.
    camera.setX(400);
    // The rectangle lies far from the walker, so the walker itself is not drawn. Its plate must
    // still be moved by the full camera shift of 400.
    village->drawAllModel({2000, 2000, 2100, 2100});
    EXPECT_FLOAT_EQ(plate->getPosition().x, shown.x - 400);
    EXPECT_FLOAT_EQ(plate->getPosition().y, shown.y);
    // The camera is shared between tests and goes back to 0. The label node is destroyed before
    // the town at the end of the test, so the village is detached from it first.
    camera.setX(0);
    village->setModelParentNode(nullptr);
}

TEST(TownPet, FollowsFromEightyPointsAndRunsStraightUp) {
    battletest::useSampleBattleData();
    auto target = engine::make<VillageRole>();
    target->setPosition(100, 100);
    engine::Ref<Pet> pet = Pet::initWithSpr("");
    pet->setFollowTarget(target);
    // Setting the target also puts the pet on the target's position.
    EXPECT_EQ(pet->getPosition(), engine::Point(100, 100));
    // The limit of 80 points counts as far enough: 180 is exactly 80 away from 100 and starts the
    // following, while 179.9 does not.
    pet->setPosition(100, 180);
    EXPECT_TRUE(pet->shouldFollow());
    pet->setPosition(100, 179.9f);
    EXPECT_FALSE(pet->shouldFollow());

    pet->setPosition(100, 300);
    pet->changeState(Pet::kStateFollow);
    // A tenth of a second moves the pet 30 points, from 300 to 270, which is 300 points a second.
    // With the target straight above, x must not drift.
    pet->doFollow(0.1f);
    EXPECT_NEAR(pet->getPosition().x, 100, 0.001);
    EXPECT_NEAR(pet->getPosition().y, 270, 0.001);
}

// The waiting times vary, so they are checked as ranges: standing lasts 5 to 9 seconds with both
// ends included, an action from 2 up to but not including 4.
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

    // The target is now far beyond the following distance, so only the inactive flag can keep the
    // pet at its place during a whole second.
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
    // Takes the first three ids that the loaded monster data knows, so the test doesn't depend on
    // particular ids. The upper bound ends the search if there are too few, and the assertion
    // after it reports that.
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
    // The leader owns all three pets, but only one of them follows him directly; the other two
    // have some other follow target, which makes a chain and not a cluster.
    EXPECT_EQ(followsLeader, 1);
    Village::instance()->removeTeamPet();
    // The one model left is the leader, so removing the pets must not take their owner along.
    EXPECT_EQ(Village::instance()->getAllModel().size(), 1u);
}

namespace {
// Appends a mission to the list and fills in the fields these tests read. The local and receiveNpc
// arguments say where it is given, arrive and arriveNpc where it is handed in. The returned
// pointer belongs to the list and must not be freed or used after the list is gone.
pb::PbMissionData* addMission(pb::PbMissionList& list, int id, int type, int local, int receiveNpc, int arrive,
                              int arriveNpc) {
    pb::PbMissionData* m = list.add_mission();
    m->set_id(id);
    m->set_level(1);
    m->set_name("m" + std::to_string(id));
    m->set_missiontype(type);
    m->set_local(local);
    m->set_receivenpc(receiveNpc);
    m->set_arrive(arrive);
    m->set_arrivenpc(arriveNpc);
    return m;
}
}  // namespace

TEST(TownAutoWalk, AMissionLeadsToItsGiverOrReceiverInThisTownOrAnother) {
    SmallTown town;
    Village* v = Village::instance();
    v->setVillageId(10001);
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({48, 48});
    google::protobuf::RepeatedPtrField<pb::PbMissionStatus> statuses;
    // Mission 11 has status 0 and can still be taken, so the road leads to its giver. Mission 12
    // has status 1 and is already taken, so the road leads to where it is handed in.
    for (auto [id, status] : {std::pair{11, 0}, std::pair{12, 1}}) {
        pb::PbMissionStatus* s = statuses.Add();
        s->set_missionid(id);
        s->set_status(status);
        s->set_targetnum(0);
    }
    leader->refreshAllMissionListWithArray(statuses);
    pb::PbMissionList canReceive, received;
    addMission(canReceive, 11, 3, 10001, 601, 10001, 601);
    addMission(received, 12, 3, 10001, 601, 10002, 602);
    leader->refreshCanReceiveMission(&canReceive);
    leader->refreshReceiveMissionList(&received);

    // An id in neither list is refused, and no walk begins.
    EXPECT_FALSE(v->handleAutoFindRoad(99));
    ASSERT_TRUE(v->handleAutoFindRoad(11));
    EXPECT_EQ(leader->getTargetNpc(), 601);
    EXPECT_EQ(leader->getFindRoadState(), VillagePlayer::kFindRoadInVillage);
    ASSERT_TRUE(v->handleAutoFindRoad(12));
    // Mission 12 ends in town 10002 while the leader is in 10001, so both the other town and the
    // NPC waiting there are kept, and the state becomes the one for crossing towns.
    EXPECT_EQ(leader->getTargetVillage(), 10002);
    EXPECT_EQ(leader->getTargetNpc(), 602);
    EXPECT_EQ(leader->getFindRoadState(), VillagePlayer::kFindRoadAcrossVillages);
    EXPECT_EQ(leader->getCurMissionId(), 12);
    leader->stopAutoFindRoad();
    EXPECT_EQ(leader->getFindRoadState(), VillagePlayer::kFindRoadNone);
}

TEST(TownAutoWalk, TheLeaderWalksToTheSpotBesideItsNpc) {
    // The blocked tile (2, 8) covers x 96 to 144 and y 384 to 432, where the spot beside the lower
    // NPC would fall.
    SmallTown town(std::set<std::pair<int, int>>{{2, 8}});
    Village* v = Village::instance();
    v->setVillageId(10001);
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({48, 48});
    auto upper = engine::make<VillageNpc>();
    upper->setNpcId(601);
    upper->setPosition(120, 100);
    auto lower = engine::make<VillageNpc>();
    lower->setNpcId(602);
    lower->setPosition(120, 400);  // beyond 0.6 × 480 = 288
    auto free = engine::make<VillageNpc>();
    free->setNpcId(603);
    free->setPosition(300, 400);
    v->addModel(upper);
    v->addModel(lower);
    // In the upper 60% of the map (up to 288) the spot is 5 points lower, elsewhere 5 points higher.
    EXPECT_EQ(v->getNPCPointInVillage(upper), engine::Point(120, 105));
    // This NPC was never added to the village; the spot is worked out from the NPC passed in and
    // the map alone.
    EXPECT_EQ(v->getNPCPointInVillage(free), engine::Point(300, 395));
    // 5 points above (120, 400) is tile (2, 8), the wall: the NPC's own spot.
    EXPECT_EQ(v->getNPCPointInVillage(lower), engine::Point(120, 400));

    // The destination is recorded first, and the next call turns it into a walk: it finds NPC 601
    // among the village's models and sets the spot beside it as the moving target.
    v->setAutoFindRoad(10001, 601, -1, 0);
    v->handleAutoFindRoadInVillage();
    EXPECT_EQ(v->getFindRoadNpc(), upper.get());
    EXPECT_TRUE(leader->isMovingToNpc());
    EXPECT_EQ(leader->getMovingTarget(), engine::Point(120, 105));
    // Releasing the village also clears the NPC being walked to, so that no pointer to a removed
    // model remains.
    v->releaseVillage();
    EXPECT_EQ(v->getFindRoadNpc(), nullptr);
}

TEST(TownNpcMissions, TheGiverAndTheReceiverSeeTheirSideOfAMission) {
    SmallTown town;
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({48, 48});
    pb::PbMissionList missions;
    addMission(missions, 21, 3, 10001, 601, 10001, 602);  // given by 601, handed in at 602
    addMission(missions, 22, 3, 10001, 601, 10001, 601);  // given and handed in at 601
    for (const pb::PbMissionData& m : missions.mission()) {
        auto data = engine::make<MissionData>();
        ASSERT_TRUE(data->parseFromData(&m));
        // The missions have to be registered before initNpcData runs, because the NPCs collect
        // their own entries from them there.
        MissionMgr::instance()->addMission(data);
    }
    auto giver = engine::make<VillageNpc>();
    giver->setNpcId(601);
    giver->initNpcData();
    auto receiver = engine::make<VillageNpc>();
    receiver->setNpcId(602);
    receiver->initNpcData();
    // Mission 22 is both given and handed in at 601 but makes a single entry, so 601 has two
    // entries and 602 has one.
    ASSERT_EQ(giver->getMissionStatusArray().size(), 2u);
    ASSERT_EQ(receiver->getMissionStatusArray().size(), 1u);

    // Gives the status an NPC shows for a mission, or -1 if the NPC has no entry for it, which
    // none of the expected values can be mistaken for.
    auto sideOf = [](VillageNpc& npc, int mission) {
        for (const auto& e : npc.getMissionStatusArray())
            if (e->missionId == mission) return e->status;
        return -1;
    };
    struct Case {
        int leaderStatus, giverSide, receiverSide, sameNpcSide;
    };
    // Status 4 means the NPC has nothing to show. With leader status 0 the giver 601 shows 0 and
    // the receiver 602 shows 4; with 1 or 2 it is the other way round, the receiver showing that
    // status and the giver 4. An NPC that is both follows the leader's status throughout.
    for (const Case& c : {Case{0, 0, 4, 0}, Case{1, 4, 1, 1}, Case{2, 4, 2, 2}}) {
        google::protobuf::RepeatedPtrField<pb::PbMissionStatus> statuses;
        for (int id : {21, 22}) {
            pb::PbMissionStatus* s = statuses.Add();
            s->set_missionid(id);
            s->set_status(c.leaderStatus);
            s->set_targetnum(3);
        }
        leader->refreshAllMissionListWithArray(statuses);
        giver->refreshNpcMissionStatusBy(leader);
        receiver->refreshNpcMissionStatusBy(leader);
        EXPECT_EQ(sideOf(*giver, 21), c.giverSide) << c.leaderStatus;
        EXPECT_EQ(sideOf(*receiver, 21), c.receiverSide) << c.leaderStatus;
        EXPECT_EQ(sideOf(*giver, 22), c.sameNpcSide) << c.leaderStatus;
        // Only a mission the NPC offers is answered.
        EXPECT_EQ(static_cast<bool>(receiver->getNpcRelatingMisson(21)), c.receiverSide != 4) << c.leaderStatus;
    }
    // A mission the leader does not know is not offered at all.
    leader->refreshAllMissionListWithArray({});
    giver->refreshNpcMissionStatusBy(leader);
    EXPECT_EQ(sideOf(*giver, 21), 4);
    EXPECT_TRUE(giver->getValidMissions().empty());
    EXPECT_FALSE(giver->hasMission());
}

TEST(TownNpcBuilding, NoUnionDataMeansNoLevelAndAnEndedCountdownRaisesTheLevel) {
    SmallTown town;
    auto info = engine::make<NpcInfo>();
    info->setNpcId(701);
    info->setType(NPC_TYPE_UNION_BUILDING);
    info->setValue(3);
    NpcMgr::instance()->addNpc(info);
    auto npc = engine::make<VillageNpc>();
    npc->setNpcId(701);
    // The union data is shared between tests, so it is cleared before initNpcData looks for a
    // building there.
    UnionMgr::instance()->setCurUnionData(nullptr);
    npc->initNpcData();  // no union city is open
    EXPECT_EQ(npc->getBuilding(), nullptr);
    EXPECT_EQ(npc->getLevelLabel(), nullptr);
    // A union building NPC without a building must still get through a frame.
    npc->update(kFrame);

    auto building = engine::make<UnionBuilding>();
    building->type = 3;
    building->level = 4;
    building->cdTime = 2;
    npc->setBuilding(building);
    // A countdown still running at 2 leaves the level at 4.
    npc->update(kFrame);
    EXPECT_EQ(building->level, 4);
    building->cdTime = 0;
    npc->update(kFrame);
    EXPECT_EQ(building->level, 5);
    // The countdown that ended has been counted once, from 4 to 5. Another frame must not raise
    // the level again.
    npc->update(kFrame);
    EXPECT_EQ(building->level, 5);
}

// A building with an upgrade under way shows its countdown, its level and its name over its head, each above the
// one before and none covering another.
TEST(TownNpcBuilding, ItsCountdownLevelAndNameStackWithoutCoveringEachOther) {
    SmallTown town;
    auto info = engine::make<NpcInfo>();
    info->setNpcId(701);
    info->setName("Hall Steward");
    info->setType(NPC_TYPE_UNION_BUILDING);
    info->setValue(3);
    NpcMgr::instance()->addNpc(info);
    auto npc = engine::make<VillageNpc>();
    npc->setNpcId(701);
    UnionMgr::instance()->setCurUnionData(nullptr);
    npc->initNpcData();
    auto building = engine::make<UnionBuilding>();
    building->type = 3;
    building->level = 2;
    building->cdTime = 90;
    // The building is set before initLevelString, which writes its level into the label as LV2.
    npc->setBuilding(building);
    npc->initLevelString();
    npc->update(kFrame);
    npc->updateFlagPosition(0);

    // Ordered from the lowest label to the highest, so that each neighbouring pair can be compared
    // in turn.
    const engine::Label* stack[] = {npc->getCountdownLabel(), npc->getLevelLabel(), npc->getNameLabel()};
    for (const engine::Label* label : stack) ASSERT_NE(label, nullptr);
    EXPECT_EQ(npc->getLevelLabel()->getString(), "LV2");
    for (int i = 0; i < 2; ++i) {
        const engine::Label* below = stack[i];
        const engine::Label* above = stack[i + 1];
        const float apart = above->getPosition().y - below->getPosition().y;
        // Half of both heights together is the least distance at which two centred labels don't
        // overlap: heights of 20 and 24 need 22 points. The difference is signed, so labels in the
        // wrong order fail as well.
        EXPECT_GE(apart, (below->getContentSize().height + above->getContentSize().height) / 2)
            << below->getString() << " and " << above->getString() << " overlap";
    }
}
