#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "SampleCities.h"
#include "app/text/Language.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/mission/MissionMgr.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "town/NpcMgr.h"
#include "town/Pet.h"
#include "town/TownFixture.h"
#include "town/TownMissionPlaceNames.h"
#include "town/VillageNpc.h"

namespace pb = com::zelno::veltrane::kr5::protocol;
using towntest::SmallTown;

TEST(TownVillageMap, PointsAndTilesConvertWithTruncation) {
    SmallTown town;
    Village* v = Village::instance();
    struct Case {
        engine::Point tile;
        engine::Point point;
    };
    // Tile centres: 48 × t + 24.
    for (const Case& c : {Case{{0, 0}, {24, 24}}, Case{{2, 3}, {120, 168}}, Case{{9, 9}, {456, 456}}}) {
        EXPECT_EQ(v->tileToMapPoint(c.tile), c.point);
        EXPECT_EQ(v->mapToTilePoint(c.point), c.tile);
    }
    // Truncation toward zero: -10 / 48 is tile 0, not -1.
    EXPECT_EQ(v->mapToTilePoint({-10, 30}), engine::Point(0, 0));
    EXPECT_EQ(v->mapToTilePoint({479.9f, 95.9f}), engine::Point(9, 1));
    engine::Ref<CollisionBox> box = v->tileToCollisionBox({2, 3});
    ASSERT_TRUE(box);
}

TEST(TownVillageMap, CrossingTableTakesColumnThenRowAndRefusesOutside) {
    SmallTown town(std::set<std::pair<int, int>>{{5, 2}});
    Village* v = Village::instance();
    EXPECT_FALSE(v->canCrossWith(5, 2));
    EXPECT_TRUE(v->canCrossWith(2, 5));
    EXPECT_TRUE(v->canCrossWith(4, 2));
    EXPECT_FALSE(v->canCrossWith(10, 0));
    EXPECT_FALSE(v->canCrossWith(0, -1));
    EXPECT_FALSE(v->checkPointCanCross({5 * 48 + 1, 2 * 48 + 47}));
    EXPECT_TRUE(v->checkPointCanCross({5 * 48 - 1, 2 * 48 + 47}));
}

TEST(TownVillageMap, NoColumnsOrRowsLeaveEveryTileBlockedAndTilesAtZero) {
    SmallTown town;
    Village* v = Village::instance();
    v->releaseVillage();
    DataBlock empty(nullptr, 0);
    v->initializeMapWithCrossingData(empty, 0, 10);
    v->setMapCol(0);
    EXPECT_EQ(v->getMapData(), nullptr);
    EXPECT_FALSE(v->canCrossWith(0, 0));
    // A zero column count gives no tile size: every point is tile (0, 0), without a division fault.
    EXPECT_EQ(v->mapToTilePoint({100, 100}), engine::Point(0, 2));
    v->setMapWidth(0);
    v->setMapHeight(0);
    v->setMapRow(0);
    EXPECT_EQ(v->mapToTilePoint({100, 100}), engine::Point(0, 0));
}

TEST(TownVillageCity, AnotherCitysFileIsRefusedAndOwnCityIsTaken) {
    SmallTown town;
    Village* v = Village::instance();
    v->setVillageId(10002);
    pb::PbCity city;
    city.set_id(10003);
    city.set_col(4);
    city.set_row(2);
    city.set_crossdata(std::string(1, '\x01'));
    pb::PbNpcInfo* npc = city.add_npcs();
    npc->set_id(501);
    npc->set_name("Guard");
    npc->set_type(NPC_TYPE_GENERAL_MAP);
    npc->set_gx(1);
    npc->set_gy(3);
    EXPECT_FALSE(v->parseFromData(&city));
    EXPECT_EQ(NpcMgr::instance()->getNpcInfo(501), nullptr);
    EXPECT_EQ(v->getMapCol(), 10);

    city.set_id(10002);
    EXPECT_TRUE(v->parseFromData(&city));
    ASSERT_NE(NpcMgr::instance()->getNpcInfo(501), nullptr);
    EXPECT_EQ(NpcMgr::instance()->getGeneralMapNpc(), 501);
    EXPECT_EQ(v->getMinNpcY(), 3 * 48);
    EXPECT_EQ(v->getMapCol(), 4);
    EXPECT_EQ(v->getMapRow(), 2);
    // The first bit blocks tile (0, 0).
    EXPECT_FALSE(v->canCrossWith(0, 0));
    EXPECT_TRUE(v->canCrossWith(1, 0));
    v->releaseVillage();
    EXPECT_EQ(NpcMgr::instance()->getNpcInfo(501), nullptr);

    // A damaged file may place an NPC far beyond any integer's reach: the lowest NPC row saturates.
    npc->set_gy(-(1 << 30));
    EXPECT_TRUE(v->parseFromData(&city));
    EXPECT_EQ(v->getMinNpcY(), INT_MIN);
    v->releaseVillage();
}

TEST(TownVillageCountdowns, OneTickAFrameAndTheTrainingRoomCloses) {
    SmallTown town;
    Village* v = Village::instance();
    v->updateAllCd(1.0f - v->getCdTime() - 0.5f);  // bring the accumulator to 0.5 without a tick
    UserData::Status& s = UserData::instance()->mutableStatus();
    s.transportTime = 2;
    s.transportRobberyCd = 0;
    s.traingRoomNowTime = 43199;
    s.trainingRoomStatus = 0;
    s.pvpCdTime = 1;
    s.updateEquCd = 0;
    s.updateEquAllow = false;
    s.nextOLRewardSecond = -1;
    s.luckBoxFreeTime = 5;
    // 0.5 + 2.5 = 3 seconds in one frame: still one tick, two seconds kept.
    v->updateAllCd(2.5f);
    EXPECT_FLOAT_EQ(v->getCdTime(), 2.0f);
    EXPECT_EQ(s.transportTime, 1);
    EXPECT_EQ(s.transportRobberyCd, 0);
    EXPECT_EQ(s.traingRoomNowTime, 43200);
    EXPECT_EQ(s.trainingRoomStatus, 0);
    EXPECT_EQ(s.pvpCdTime, 0);
    EXPECT_TRUE(s.updateEquAllow);
    EXPECT_EQ(s.nextOLRewardSecond, -1);
    EXPECT_EQ(s.luckBoxFreeTime, 4);
    v->updateAllCd(0);
    EXPECT_EQ(s.traingRoomNowTime, 43200);
    EXPECT_EQ(s.trainingRoomStatus, 1);
    EXPECT_EQ(s.transportTime, 0);
    v->updateAllCd(0.0f);
    EXPECT_EQ(s.transportTime, 0);
    EXPECT_FLOAT_EQ(v->getCdTime(), 0.0f);
}

TEST(TownVillageUnlock, NewSitesAreReportedOnceAndOpenViewsMapToSites) {
    SmallTown town;
    datatest::useSampleTables();
    UnlockReqMgr::instance().loadFromFile();
    Village* v = Village::instance();
    v->resetData();
    UserData::instance()->mutableStatus().level = 6;
    // The world map opens with the third mission, which this player has handed in.
    MissionMgr::instance()->completedMission(samplecities::kEmbersOfAshford);
    v->initUnlockedUIArray();
    EXPECT_EQ(v->getUnlockedUIArray(), (std::vector<int>{2, 3, 4, 5, 11, 13, 15, 22, 26, 34}));
    EXPECT_TRUE(v->isUnlocked(5));
    EXPECT_FALSE(v->isUnlocked(6));
    UserData::instance()->mutableStatus().level = 10;
    std::vector<int> fresh;
    v->getNewUI(fresh);
    EXPECT_EQ(fresh, std::vector<int>{6});
    fresh.clear();
    v->getNewUI(fresh);
    EXPECT_TRUE(fresh.empty());
    v->resetData();
    UserData::instance()->mutableStatus().level = 0;
    const google::protobuf::RepeatedField<std::int64_t> none;
    MissionMgr::instance()->addCompletedMissionID(&none);

    Language::instance()->loadFromText(
        "\"VILLAGE_INFO_36\" = \"Forge\";\n\"VILLAGE_INFO_47\" = \"Pets\";\n"
        "\"VILLAGE_INFO_54\" = \"Arena\";\n\"VILLAGE_INFO_37\" = \"Bag\";\n");
    struct Case {
        int openId, site;
        bool titled;
    };
    for (const Case& c : {Case{1, 6, true}, Case{2, 0, false}, Case{4, 22, true}, Case{11, 34, true}, Case{14, 7, true},
                          Case{0, 0, false}, Case{15, 0, false}}) {
        EXPECT_EQ(Village::getVillageUiSiteByOpenId(c.openId), c.site) << c.openId;
        EXPECT_EQ(!Village::getViewNameByOpenId(c.openId).empty(), c.titled) << c.openId;
    }
    EXPECT_EQ(Village::getViewNameByOpenId(4), "Pets");
    Language::instance()->loadFromText("");
}

namespace {
// A role whose update empties the town, as an arrival handler that leaves the town does.
struct LeavingRole : VillageRole {
    int updates = 0;
    void update(float) override {
        ++updates;
        Village::instance()->releaseAllModel();
    }
};
}  // namespace

TEST(TownVillageRoles, AnUpdateThatEmptiesTheTownFinishesThePassSafely) {
    SmallTown town;
    Village* v = Village::instance();
    auto first = engine::make<LeavingRole>();
    auto second = engine::make<LeavingRole>();
    first->setPosition(10, 10);
    second->setPosition(10, 20);
    v->addModel(first);
    v->addModel(second);
    v->updateAllModel(0.1f);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_TRUE(v->getAllModel().empty());
}

TEST(TownVillageRoles, AClearedPlayerLeavesWithItsPetsAfterItsLastUpdate) {
    SmallTown town;
    battletest::useSampleBattleData();
    Village* v = Village::instance();
    engine::Ref<VillagePlayer> other = v->createPlayerToVillageModel(42, 0, 0);
    other->setPosition(100, 100);
    v->addModel(other);
    engine::Ref<Pet> pet = Pet::initWithSpr("");
    pet->setPetOwner(other);
    pet->setFollowTarget(other);
    v->addModel(pet);
    auto npc = engine::make<VillageNpc>();
    npc->setActive(false);
    v->addModel(npc);
    other->setActive(false);
    v->updateAllModel(0);
    ASSERT_EQ(v->getAllModel().size(), 1u);
    EXPECT_EQ(v->getAllModel().front().get(), npc.get());
}

TEST(TownVillageRoles, DrawOrderIsByWholeYThenOrderId) {
    SmallTown town;
    Village* v = Village::instance();
    auto low = engine::make<VillageNpc>();
    auto high = engine::make<VillageNpc>();
    auto tie = engine::make<VillageNpc>();
    low->setPosition(0, 50.9f);
    high->setPosition(0, 10);
    tie->setPosition(0, 50.1f);
    tie->setOrderId(-1);
    v->addModel(low);
    v->addModel(high);
    v->addModel(tie);
    const auto& m = v->getAllModel();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].get(), high.get());
    EXPECT_EQ(m[1].get(), tie.get());
    EXPECT_EQ(m[2].get(), low.get());
}

TEST(TownVillageLifecycle, ReleasingTheTownForgetsTheAutoWalkTarget) {
    SmallTown town;
    Village* v = Village::instance();
    auto npc = engine::make<VillageNpc>();
    v->addModel(npc);
    v->setFindRoadNpc(npc);
    v->releaseVillage();
    EXPECT_EQ(v->getFindRoadNpc(), nullptr);
    EXPECT_TRUE(v->getAllModel().empty());
}

TEST(TownVillageBoss, MissingMapDataGivesTheOriginAndTheLeftFacing) {
    SmallTown town;
    Village* v = Village::instance();
    v->releaseVillage();
    EXPECT_EQ(v->getPlayerBornPointInWorldBoss(), engine::Point(0, 0));
    EXPECT_EQ(v->getBossBornPointInWorldBoss(), engine::Point(0, 0));
    EXPECT_EQ(v->getBossFaceDir(), OBJ_DIR_LEFT);
    // A map without the two points is missing data too: not the centre of the first tile.
    pb::PbCity city;
    city.set_id(1);
    city.set_col(10);
    city.set_row(10);
    city.set_crossdata(std::string(13, '\0'));
    v->initializeMapWith(&city);
    ASSERT_NE(v->getMapData(), nullptr);
    EXPECT_EQ(v->getPlayerBornPointInWorldBoss(), engine::Point(0, 0));
    EXPECT_EQ(v->getBossBornPointInWorldBoss(), engine::Point(0, 0));
    EXPECT_EQ(v->getBossFaceDir(), OBJ_DIR_LEFT);
}

TEST(TownVillageBoss, ABossVillageMapKeepsItsPointsInTheMapDataOnly) {
    SmallTown town;
    Village* v = Village::instance();
    pb::PbCity city;
    city.set_id(1);
    city.set_col(10);
    city.set_row(10);
    city.set_crossdata(std::string(13, '\0'));
    pb::PbNpcInfo* born = city.add_npcs();
    born->set_id(Village::kBossBornPoint);
    born->set_gx(3);
    born->set_gy(2);
    born->set_dir(0);
    v->initializeMapWith(&city);
    EXPECT_EQ(NpcMgr::instance()->getNpcInfo(Village::kBossBornPoint), nullptr);
    EXPECT_EQ(v->getBossBornPointInWorldBoss(), engine::Point(168, 120));
    EXPECT_EQ(v->getBossFaceDir(), 0);
}

namespace {
pb::PbPlayerLoc* addLoc(pb::PbPlayerLocList& list, int id, int x, int y, int nx, int ny) {
    pb::PbPlayerLoc* loc = list.add_playerloc();
    loc->set_playerid(id);
    loc->set_character(0);
    loc->set_gender(0);
    loc->set_x(x);
    loc->set_y(y);
    loc->set_nextx(nx);
    loc->set_nexty(ny);
    return loc;
}

// Puts infos of these players in the cache, so that the sync asks the server for none.
void cacheInfos(std::initializer_list<int> ids, int pet = 0) {
    pb::PbPlayerInfosList infos;
    for (int id : ids) {
        pb::PbPlayerInfos* info = infos.add_playerinfos();
        info->set_playerid(id);
        info->set_characterid(0);
        info->set_playerlevel(3);
        info->set_playername("P" + std::to_string(id));
        info->set_online(true);
        info->set_eququality(0);
        info->set_gender(0);
        if (pet != 0) info->add_followmonsterid(pet);
    }
    PlayerInfoBuffer::instance()->refreshPlayerInfo(&infos, -5);
}
}  // namespace

TEST(TownOtherPlayers, ComingLeavingAndTheCap) {
    SmallTown town;
    battletest::useSampleBattleData();
    Village* v = Village::instance();
    cacheInfos({801, 802, 803, 804});
    v->setMaxNpcCount(2);
    v->setTotalNpcCount(0);

    // 801 comes and leaves in the same reply: never shown, and it holds no place under the cap.
    pb::PbPlayerLocList list;
    addLoc(list, 801, 100, 100, 200, 100);
    addLoc(list, 801, -1, -1, 200, 100);
    addLoc(list, 802, 100, 100, 200, 100);
    addLoc(list, 803, 120, 120, 140, 120);
    addLoc(list, 804, 120, 120, 140, 120);  // over the cap of two
    v->handleSynchronousData(&list);
    v->updateAllModel(0);
    EXPECT_EQ(v->getTotalNpcCount(), 2);
    EXPECT_EQ(v->getModel(801), nullptr);
    ASSERT_NE(v->getModel(802), nullptr);
    ASSERT_NE(v->getModel(803), nullptr);
    EXPECT_EQ(v->getModel(804), nullptr);
    EXPECT_EQ(v->getModel(802)->getRoleType(), VillageRole::kRoleOtherPlayer);
    EXPECT_EQ(v->getModel(802)->getObjName(), "P802");

    // Only the next point at -1 is no leave marker; both of the current point are.
    pb::PbPlayerLocList second;
    addLoc(second, 802, 150, 100, -1, 100);
    addLoc(second, 803, -1, -1, 300, 300);
    v->handleSynchronousData(&second);
    v->updateAllModel(0);
    EXPECT_NE(v->getModel(802), nullptr);
    EXPECT_EQ(v->getModel(803), nullptr);
    EXPECT_EQ(v->getTotalNpcCount(), 1);

    // The place is free again for a newcomer.
    pb::PbPlayerLocList third;
    addLoc(third, 804, 120, 120, 140, 120);
    v->handleSynchronousData(&third);
    VillagePlayer* newcomer = v->getModel(804);
    EXPECT_NE(newcomer, nullptr);
    EXPECT_EQ(v->getTotalNpcCount(), 2);

    // The same list again moves who is there: nobody leaves and nobody is made anew.
    v->handleSynchronousData(&third);
    v->updateAllModel(0);
    EXPECT_EQ(v->getModel(804), newcomer);
    EXPECT_EQ(v->getTotalNpcCount(), 2);
    v->setTotalNpcCount(0);
}

namespace {
int petsIn(const Village* v) {
    int count = 0;
    for (const auto& role : v->getAllModel()) count += dynamic_cast<Pet*>(role.get()) != nullptr ? 1 : 0;
    return count;
}
}  // namespace

// A player the cache knows asks the server for nothing, yet comes with the pet of that info, every time he comes.
TEST(TownOtherPlayers, AKnownPlayerComesBackWithHisPet) {
    SmallTown town;
    battletest::useSampleBattleData();
    Village* v = Village::instance();
    cacheInfos({811, 812}, 1001);
    v->setMaxNpcCount(5);
    v->setTotalNpcCount(0);
    for (int visit = 0; visit < 2; ++visit) {
        pb::PbPlayerLocList come;
        addLoc(come, 811, 100, 100, 200, 100);
        // 812 comes and goes in one reply: neither he nor a pet of his is shown.
        addLoc(come, 812, 100, 100, 200, 100);
        addLoc(come, 812, -1, -1, -1, -1);
        v->handleSynchronousData(&come);
        v->updateAllModel(0);
        ASSERT_NE(v->getModel(811), nullptr) << visit;
        EXPECT_EQ(v->getModel(812), nullptr) << visit;
        EXPECT_EQ(petsIn(v), 1) << visit;
        pb::PbPlayerLocList leave;
        addLoc(leave, 811, -1, -1, -1, -1);
        v->handleSynchronousData(&leave);
        v->updateAllModel(0);
        v->updateAllModel(0);
        EXPECT_EQ(v->getModel(811), nullptr) << visit;
        EXPECT_EQ(petsIn(v), 0) << visit;
    }
    v->setTotalNpcCount(0);
}

// A position entry whose id a role that is no player already carries is skipped: no second role of that id.
TEST(TownOtherPlayers, AnEntryOfAnIdThatNoPlayerCarriesIsSkipped) {
    SmallTown town;
    battletest::useSampleBattleData();
    Village* v = Village::instance();
    cacheInfos({821, 822});
    v->setMaxNpcCount(5);
    v->setTotalNpcCount(0);
    auto npc = engine::make<VillageNpc>();
    npc->initWithID(821, OBJ_TYPE_NONE);
    v->addModel(npc.get());
    const std::size_t before = v->getAllModel().size();
    pb::PbPlayerLocList list;
    addLoc(list, 821, 100, 100, 200, 100);
    addLoc(list, 822, 100, 100, 200, 100);
    v->handleSynchronousData(&list);
    v->updateAllModel(0);
    EXPECT_EQ(v->getModel(821), nullptr);
    EXPECT_NE(v->getModel(822), nullptr);
    EXPECT_EQ(v->getTotalNpcCount(), 1);
    EXPECT_EQ(v->getAllModel().size(), before + 1);
    v->removeModel(npc.get());
    v->setTotalNpcCount(0);
}

// A mission's text names its NPC from the NPC table also while he stands in another town, where the town has no
// figure of him; an id the table lacks names nobody.
TEST(TownMissionNames, AnNpcOfAnotherTownIsNamedFromTheNpcTable) {
    NpcMgr* npcs = NpcMgr::instance();
    npcs->clean();
    ASSERT_TRUE(npcs->arrayToNpcData({{"601", "Forgemaster Hale", "1", "0", "0", "60007", "10", "8", "4", "0"}}));
    const TownMissionPlaceNames names;
    EXPECT_EQ(names.npcName(601), "Forgemaster Hale");
    EXPECT_EQ(names.npcName(602), "");
    npcs->clearNpcData();
}

// A mission's reward icons, dropped over the town, have no fighter to fly to: once their time on the ground is over
// they are picked up where they lie and leave the town, instead of staying on the map for good.
TEST(TownVillageRewards, RewardIconsArePickedUpWhereTheyLieAndLeaveTheTown) {
    SmallTown town;
    Village* v = Village::instance();
    World::instance()->units().members.fill(nullptr);
    v->cleanItemObj();
    v->addItemObj("ccb/ccbResources/pickitem/icon_coin1.png", 200, {300, 300}, false);
    v->addItemObj("ccb/ccbResources/stat/battle_reward4.png", 50, {320, 260}, false);
    ASSERT_EQ(v->getItemObjs().size(), 2u);
    constexpr float kFrame = 1.0f / 60;
    // Lying on the ground for its three seconds, each is still there.
    for (int i = 0; i < 170; ++i) v->updateItemObj(kFrame);
    ASSERT_EQ(v->getItemObjs().size(), 2u);
    EXPECT_EQ(v->getItemObjs()[0]->getState(), DROP_STATE_ON_GROUND);
    for (int i = 0; i < 20; ++i) v->updateItemObj(kFrame);
    ASSERT_EQ(v->getItemObjs().size(), 2u);
    EXPECT_TRUE(v->getItemObjs()[0]->hasPicked());
    EXPECT_TRUE(v->getItemObjs()[1]->hasPicked());
    for (int i = 0; i < 600 && !v->getItemObjs().empty(); ++i) v->updateItemObj(kFrame);
    EXPECT_TRUE(v->getItemObjs().empty());
}

// The chat's town channel keeps the lines of the town they were heard in: a new start in the same town (after a
// fight) keeps them, entering another town, a boss's or a normal one, empties it; the world channel keeps its lines.
TEST(TownVillageMap, EnteringAnotherTownEmptiesTheChatsTownChannelOnly) {
    SmallTown town;
    Village* v = Village::instance();
    ChatMgr* chats = ChatMgr::instance();
    chats->clean();
    const auto line = [](int channel) {
        pb::PbChatMessage message;
        message.set_message("hello");
        message.set_sendtype(channel);
        return ChatData::initWith(&message);
    };
    constexpr int kBrightwater = 10001, kFrostfell = 10004, kEmberhold = 10002;
    v->setVillageId(kBrightwater);
    v->initVillage();
    chats->addChat(line(ChatData::kCity).get());
    chats->addChat(line(ChatData::kWorld).get());
    v->initVillage();
    EXPECT_EQ(chats->getCityChat().size(), 1u) << "the same town again";

    for (int other : {kFrostfell, kEmberhold}) {
        v->setVillageId(other);
        v->initVillage();
        EXPECT_TRUE(chats->getCityChat().empty()) << other;
        EXPECT_EQ(chats->getWorldChat().size(), 1u) << other;
        chats->addChat(line(ChatData::kCity).get());
    }
    chats->clean();
}
