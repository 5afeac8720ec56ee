/*
 * Drives the town's mission list with replies handed to it by hand. Each test prepares what the
 * leader has, creates the list, and then works it through its table rows, tab buttons or a row's
 * go action. ViewHelper's busy indicator tells whether a tab has asked for its missions. The
 * indicator, the action queue and the guide step outlive a single list, which is why they are
 * stopped, drained or reset around the checks.
 */
#include <gtest/gtest.h>

#include "app/action/ActionType.h"
#include "ccb/village/CCBMissionCell.h"
#include "ccb/village/CCBMissionList.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/MissionTownFixture.h"
#include "town/TownReplies.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using towntest::reply;

using towntest::MissionTown;

// Searches depth first, the node itself before its children, and gives the first match, or null
// for a null root or an unknown name. The callers here use the result unchecked, so the name must
// exist in the layout.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = findNamed(child.get(), name)) return found;
    return nullptr;
}

// A mission of the sample with the rewards given.
pb::PbMissionData mission(int id, int coins, int teamExp, int item) {
    // Copying a whole sample mission keeps its NPCs and texts filled in; only the fields set below
    // differ.
    pb::PbMissionData data = MissionTown::missions().front();
    data.set_id(id);
    data.set_rewardmoney(coins);
    data.set_rewardteamexp(teamExp);
    data.set_rewarditem(item);
    data.set_status(1);
    data.set_targetnum(0);
    return data;
}

class TownMissionList : public ::testing::Test {
protected:
    // The tabs test ends with a request still pending, and its indicator would otherwise stay on
    // for the next test.
    ~TownMissionList() override { ViewHelper::stopLoading(); }
    // The mission row is a tagged child of the table's own cell; null when the table has no cell
    // at that index.
    CCBMissionCell* row(unsigned index) const {
        engine::TableViewCell* cell = list->getTable()->cellAtIndex(index);
        return cell ? cell->getChildByTag<CCBMissionCell>(CCBMissionList::kCellTag) : nullptr;
    }
    bool shows(CCBMissionCell* cell, const char* name) const { return findNamed(cell, name)->isVisible(); }
    void tapTab(const char* name) {
        dynamic_cast<engine::Button*>(findNamed(list.get(), name))
            ->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    }

    MissionTown sample;
    // Declared after the town, so it is released first, while the leader and the scene still
    // exist.
    engine::Ref<CCBMissionList> list;
};

// The received tab is asked for on opening; each tab is asked for once, a refused one again on the next switch. A
// reused row shows again the rewards that its previous mission hid.
TEST_F(TownMissionList, TabsAskOnceAndReusedRowsShowTheirRewardsAgain) {
    pb::PbMissionList received;
    *received.add_mission() = mission(11, 0, 0, 0);
    sample.leader->refreshReceiveMissionList(&received);
    pb::PbMissionList offered;
    *offered.add_mission() = mission(12, 300, 120, 7001);
    *offered.add_mission() = mission(13, 5, 0, 0);
    sample.leader->refreshCanReceiveMission(&offered);

    list = CCBMissionList::createView();
    ASSERT_TRUE(list);
    EXPECT_TRUE(ViewHelper::isLoading());
    EXPECT_EQ(list->getCurrentTab(), CCBMissionList::kReceived);
    pb::Result ok = reply(pb::CmdTypePlayerMissionList, pb::CODE_SUCCESS);
    list->handleNetworkData(&ok);
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_TRUE(list->isLoaded(CCBMissionList::kReceived));
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTable()), 1u);
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->getMission()->id, 11);
    for (const char* hidden : {"goldImage", "goldLabel", "expImage", "expLabel", "itemImage", "itemLabel"})
        EXPECT_FALSE(shows(row(0), hidden)) << hidden;

    tapTab("bt_mission2");
    EXPECT_TRUE(ViewHelper::isLoading());
    EXPECT_EQ(list->getCurrentTab(), CCBMissionList::kReceivable);
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTable()), 2u);
    // The table index that showed mission 11 without rewards now shows mission 12 with all three.
    EXPECT_EQ(row(0)->getMission()->id, 12);
    for (const char* shown : {"goldImage", "goldLabel", "expImage", "expLabel", "itemImage", "itemLabel"})
        EXPECT_TRUE(shows(row(0), shown)) << shown;
    EXPECT_EQ(dynamic_cast<engine::Label*>(findNamed(row(0), "goldLabel"))->getString(), "+300");
    // The item label gives a count, not the item id 7001.
    EXPECT_EQ(dynamic_cast<engine::Label*>(findNamed(row(0), "itemLabel"))->getString(), "+1");
    EXPECT_FALSE(shows(row(1), "expLabel"));

    // A refusal ends the busy state but leaves the tab unloaded, which is what makes the later
    // switch back ask again.
    pb::Result refused = reply(pb::CmdTypePlayerCanRecMission, 9997);
    list->handleNetworkData(&refused);
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_FALSE(list->isLoaded(CCBMissionList::kReceivable));
    tapTab("bt_mission1");
    EXPECT_FALSE(ViewHelper::isLoading());
    tapTab("bt_mission2");
    EXPECT_TRUE(ViewHelper::isLoading());
}

// The go button walks the leader towards its mission and closes the list; a mission id below 1 does nothing.
TEST_F(TownMissionList, GoSetsTheLeadersMissionAndClosesTheList) {
    pb::PbMissionList received;
    *received.add_mission() = mission(1, 100, 0, 0);
    *received.add_mission() = mission(0, 100, 0, 0);
    sample.leader->refreshReceiveMissionList(&received);
    sample.setStatuses({{1, 2}});
    list = CCBMissionList::createView();
    ASSERT_TRUE(list);
    // Drops whatever was posted so far, so that the checks below see the go button's actions
    // alone.
    MissionTown::takePosted();
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTable()), 2u);
    // The order of the two rows is not assumed; each is picked by its mission id.
    CCBMissionCell* go = row(0)->getMission()->id == 1 ? row(0) : row(1);
    CCBMissionCell* none = go == row(0) ? row(1) : row(0);
    none->actionGo(nullptr, 0);
    EXPECT_TRUE(MissionTown::takePosted().empty());
    go->actionGo(nullptr, 0);
    EXPECT_EQ(MissionTown::takePosted(), std::vector<int>{ACTION_CLOSE_MISSION_LIST});
    EXPECT_EQ(sample.leader->getCurMissionId(), 1);
    EXPECT_TRUE(sample.leader->isAutoFindRoad());
    // 501 is the NPC where sample mission 1 is handed in; 502 is the one who gives it.
    EXPECT_EQ(sample.leader->getTargetNpc(), 501);
}

// The step after the first draw points at the mission button; with the second town open no list step follows, so
// opening the list ends it, even with no mission to show. Any other step stays.
TEST_F(TownMissionList, OpeningItEndsTheStepAfterTheFirstDraw) {
    for (const auto& [step, ends] :
         {std::pair{GUIDE_STEP_MISSION_BUTTON_AGAIN, true}, std::pair{GUIDE_STEP_MISSION_BUTTON_HINT, false}}) {
        GuideMgr::instance().resetForTest();
        GuideMgr::instance().mGuideStep = step;
        list = CCBMissionList::createView();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0u);
        EXPECT_EQ(GuideMgr::instance().mGuideStep, ends ? GUIDE_STEP_NONE : step) << step;
        // Creating the list starts the indicator, so it is stopped before the next pass.
        ViewHelper::stopLoading();
    }
    GuideMgr::instance().resetForTest();
}

}  // namespace
