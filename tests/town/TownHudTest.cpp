#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "battle/world/Camera.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "input/Touch.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/TownFixture.h"
#include "town/VillageNpc.h"

using towntest::SmallTown;

namespace {

// The small town stretched to 2000 × 640: its 10 × 10 tiles are 200 × 64 points, and the camera starts at the
// top left, so a touch at (x, y) lands on the map point (x, 640 - y) while the camera stays there.
struct WideTown : SmallTown {
    static constexpr float kWidth = 2000;
    static constexpr float kHeight = 640;
    explicit WideTown(const std::set<std::pair<int, int>>& walls = {}) : SmallTown(walls) {
        Village::instance()->setMapWidth(kWidth);
        Village::instance()->setMapHeight(kHeight);
        Village::instance()->setHasInit(false);
        Village::instance()->initVillage();  // the touch effect
    }
};

engine::Ref<CCBVillage> makeHud() {
    auto hud = engine::make<CCBVillage>();
    EXPECT_TRUE(hud->init());
    hud->onLoadCompleted();
    return hud;
}

std::vector<std::unique_ptr<Action>> takePosted() {
    std::vector<std::unique_ptr<Action>> posted;
    while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction())
        posted.push_back(std::move(action));
    return posted;
}

void tap(CCBVillage& hud, engine::Point location) {
    engine::Touch touch(1, location, location);
    hud.touchBegan({&touch});
}

engine::Ref<VillageNpc> npcOfType(int id, int type, engine::Point at) {
    auto info = engine::make<NpcInfo>();
    info->setNpcId(id);
    info->setType(type);
    NpcMgr::instance()->addNpc(info);
    auto npc = engine::make<VillageNpc>();
    npc->setNpcId(id);
    npc->setPosition(at);
    return npc;
}

TEST(TownHudCamera, EachAxisIsClampedWithTheLowerBoundTestedFirst) {
    struct Case {
        float value, upper, expected;
    };
    const Case cases[] = {
        {-5, 934, 0},
        {400, 934, 400},
        {1200, 934, 934},
        // A map narrower than the screen: a negative value is raised to 0, a positive one falls to the bound.
        {-133, -266, 0},
        {167, -266, -266},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CCBVillage::clampCameraAxis(c.value, c.upper), c.expected) << c.value << " " << c.upper;
}

TEST(TownHudCamera, TheCameraFollowsTheLeaderAndStopsAtTheMapEdges) {
    WideTown town;
    auto hud = makeHud();
    auto leader = towntest::leaderAt({1000, 300});
    Camera& camera = Camera::instance();
    struct Case {
        float leaderX, cameraX;
    };
    for (const Case c : {Case{1000, 467}, Case{100, 0}, Case{1990, 934}}) {
        leader->setPosition(c.leaderX, 300);
        hud->update(0);
        EXPECT_FLOAT_EQ(camera.getX(), c.cameraX) << c.leaderX;
        EXPECT_FLOAT_EQ(camera.getY(), 0);
    }
    Village::instance()->setMapWidth(800);  // narrower than the screen
    leader->setPosition(700, 300);
    hud->update(0);
    EXPECT_FLOAT_EQ(camera.getX(), -266);
}

TEST(TownHudTouch, ATapWalksTheLeaderAndTheEffectTellsAWallFromFloor) {
    WideTown town(std::set<std::pair<int, int>>{{2, 3}});
    auto hud = makeHud();
    auto leader = towntest::leaderAt({100, 300});
    hud->update(0);
    tap(*hud, {300, 640 - 100});  // the map point (300, 100): free floor
    EXPECT_TRUE(hud->getLastClickCrossable());
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateWalk);
    EXPECT_FLOAT_EQ(leader->getMovingTarget().x, 300);
    EXPECT_FLOAT_EQ(leader->getMovingTarget().y, 100);

    tap(*hud, {500, 640 - 224});  // the wall tile (2, 3)
    EXPECT_FALSE(hud->getLastClickCrossable());
    EXPECT_FLOAT_EQ(leader->getMovingTarget().x, 500);
    EXPECT_EQ(Village::instance()->getFindRoadNpc(), nullptr);
    // The leader walks into the wall and stops there; the effect then ends.
    for (int i = 0; i < 120 && leader->getState() == VillagePlayer::kStateWalk; ++i) {
        Village::instance()->update(1.0f / 30);
        hud->update(1.0f / 30);
    }
    EXPECT_NE(leader->getState(), VillagePlayer::kStateWalk);
    EXPECT_LT(leader->getPosition().x, 400);
}

TEST(TownHudTouch, ATapWithoutALeaderOrTouchesMovesNothing) {
    WideTown town;
    auto hud = makeHud();
    takePosted();
    hud->touchBegan({});
    tap(*hud, {300, 300});
    EXPECT_EQ(Village::instance()->getTeamLeader(), nullptr);
    EXPECT_TRUE(takePosted().empty());
}

// Reaching an NPC opens what it stands for; an NPC without data, or no target at all, opens nothing.
TEST(TownHudArrival, TheReachedNpcOpensItsChaptersOrItsMissionDialog) {
    WideTown town;
    auto hud = makeHud();
    auto leader = towntest::leaderAt({100, 300});
    Village::instance()->setVillageId(10002);
    takePosted();
    struct Case {
        int type;
        int expectedAction;  // 0: none
        int second;
    };
    const Case cases[] = {
        {NPC_TYPE_GENERAL_MAP, ACTION_OPEN_CHAPTER_SELECT, CCBVillage::kNormalChapters},
        {NPC_TYPE_ELITE_MAP, ACTION_OPEN_CHAPTER_SELECT, CCBVillage::kEliteChapters},
        {NPC_TYPE_SHOP, 0, 0},
    };
    int id = 801;
    for (const Case& c : cases) {
        auto npc = npcOfType(id++, c.type, {600, 300});
        Village::instance()->setFindRoadNpc(npc.get());
        hud->setAllMenuHide(false);
        engine::NotificationCenter::instance().post(VillagePlayer::kReachTarget, leader.get());
        EXPECT_EQ(Village::instance()->getFindRoadNpc(), nullptr) << c.type;
        auto posted = takePosted();
        if (c.expectedAction == 0) {
            EXPECT_TRUE(posted.empty()) << c.type;
            EXPECT_TRUE(hud->getIsHidingAll()) << "the mission dialog hides the HUD";
            continue;
        }
        ASSERT_EQ(posted.size(), 1u) << c.type;
        EXPECT_EQ(posted[0]->type, c.expectedAction);
        EXPECT_EQ(posted[0]->iParam1, 10002);
        EXPECT_EQ(posted[0]->iParam2, c.second);
        EXPECT_FALSE(hud->getIsHidingAll());
    }
    auto stranger = engine::make<VillageNpc>();
    stranger->setNpcId(899);  // no data
    Village::instance()->setFindRoadNpc(stranger.get());
    hud->setAllMenuHide(false);
    hud->playerDidReachTarget();
    // A walk to a tapped spot ends with the same notice and no target: nothing opens, and nothing reaches the log
    // that players and operators read.
    Village::instance()->setFindRoadNpc(nullptr);
    std::vector<std::string> shown;
    engine::setLogSink([&shown](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Debug) shown.push_back(line);
    });
    hud->playerDidReachTarget();
    engine::setLogSink({});
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_TRUE(takePosted().empty());
    EXPECT_FALSE(hud->getIsHidingAll());
}

}  // namespace
