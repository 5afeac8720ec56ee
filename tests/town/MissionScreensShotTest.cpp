/*
 * Draws the mission dialog in three states, the mission list and the reminder list over the sample
 * town's scene and saves a picture of each. Each view is added to the scene, given some frames,
 * shot and taken out again before the next, so no two of them share a picture. No pixels are
 * compared: the test checks that the views open and the screenshot calls succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/MissionDialogCell.h"
#include "player/UserData.h"
#include "protocol/MissionProto.pb.h"
#include "support/paths/SamplePaths.h"
#include "town/MissionTownFixture.h"
#include "ui/view/ViewHelper.h"

namespace {

using towntest::MissionTown;

// Creates the folder when needed; an existing one is left as it is.
std::filesystem::path shotPath(const std::string& name) {
    std::filesystem::create_directories(VELTRANE_SCREENSHOTS);
    return std::filesystem::path(VELTRANE_SCREENSHOTS) / name;
}

// The mission screens drawn over an empty scene from the sample's layouts, pictures and strings: the dialog in its
// row list, conversation and mission panel, the mission list with rows, and the reminder list expanded. Nothing the
// layouts name is missing.
TEST(TownMissionScreens, DrawFromTheSampleWithNothingMissing) {
    MissionTown sample;
    sample.setStatuses({{1, 0}, {3, 0}});
    engine::Scene* scene = sample.stage.scene.get();

    engine::Ref<VillageNpc> npc = sample.npc(502);
    engine::Ref<CCBMissionDialog> dialog = CCBMissionDialog::createView();
    ASSERT_TRUE(dialog);
    scene->addChild(dialog.get());
    dialog->initWith(nullptr, npc.get());
    sample.driver.step(20);
    EXPECT_TRUE(sample.driver.screenshot(shotPath("town_mission_dialog_rows.png")));
    // The row is found by its button tag, so its place in the list does not matter.
    MissionDialogCell* first = nullptr;
    for (const auto& row : dialog->getRowViews())
        if (row->getButtonTag() == 1) first = row.get();
    ASSERT_NE(first, nullptr);
    dialog->missionDetail(first);
    sample.driver.step(30);
    EXPECT_TRUE(sample.driver.screenshot(shotPath("town_mission_dialog_talk.png")));
    while (dialog->isWaitingForTap()) dialog->nextDialog();
    sample.driver.step(30);
    EXPECT_TRUE(sample.driver.screenshot(shotPath("town_mission_dialog_panel.png")));
    dialog->removeFromParent();

    pb::PbMissionList received;
    for (const pb::PbMissionData& data : MissionTown::missions()) {
        pb::PbMissionData* entry = received.add_mission();
        *entry = data;
        // The sample missions leave status and target count unset, so both are filled in here.
        entry->set_status(1);
        entry->set_targetnum(0);
    }
    sample.leader->refreshReceiveMissionList(&received);
    engine::Ref<CCBMissionList> list = CCBMissionList::createView();
    ASSERT_TRUE(list);
    // No reply is handed in here, so the busy indicator is stopped by hand to keep it out of the
    // picture.
    ViewHelper::stopLoading();
    scene->addChild(list.get());
    sample.driver.step(20);
    EXPECT_TRUE(sample.driver.screenshot(shotPath("town_mission_list.png")));
    list->removeFromParent();

    UserData::Status& s = UserData::instance()->mutableStatus();
    // A copy, unlike the reference above it, so the shared status can be put back at the end.
    const UserData::Status saved = s;
    s.hasFastBattle = true;
    s.fastBattleSecond = 95;
    s.trainingRoomStatus = 1;
    s.traingRoomNowTime = 600;
    s.luckBoxFreeTime = 0;
    s.achievement = true;
    engine::Ref<CCBLeftVillageView> reminders = CCBLeftVillageView::create(nullptr, nullptr);
    ASSERT_TRUE(reminders);
    reminders->reloadTable();
    scene->addChild(reminders.get());
    sample.driver.step(20);
    EXPECT_TRUE(sample.driver.screenshot(shotPath("town_reminder_list.png")));
    reminders->removeFromParent();
    s = saved;
}

}  // namespace
