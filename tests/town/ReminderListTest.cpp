#include <gtest/gtest.h>

#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/LeftViewCell.h"
#include "devtools/DevSettings.h"
#include "player/UserData.h"
#include "text/Label.h"
#include "town/MissionTownFixture.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using towntest::MissionTown;

// The player status with every reminder condition of the status itself clear, restored afterwards.
class TownReminderList : public ::testing::Test {
protected:
    TownReminderList() : saved(UserData::instance()->status()) {
        UserData::Status& s = UserData::instance()->mutableStatus();
        s.hasFastBattle = false;
        s.trainingRoomStatus = UserData::kNone;
        s.luckBoxFreeTime = UserData::kNone;
        s.achievement = false;
        s.runingsMissionTimes = UserData::kNone;
        s.skillLearn = false;
        s.undeadTowerFreeReward = 0;
    }
    ~TownReminderList() override { UserData::instance()->mutableStatus() = saved; }

    MissionTown sample;
    UserData::Status saved;
};

// The reminders appear in their fixed order whatever order their conditions came true in, the badge counts them,
// and a list with none hides whole.
TEST_F(TownReminderList, CellsComeInTheirOrderAndAnEmptyListHides) {
    engine::Ref<CCBLeftVillageView> view = CCBLeftVillageView::create(nullptr, nullptr);
    ASSERT_TRUE(view);
    view->update(0);
    EXPECT_FALSE(view->isVisible());

    UserData::Status& s = UserData::instance()->mutableStatus();
    s.achievement = true;
    s.luckBoxFreeTime = 0;
    s.trainingRoomStatus = 0;
    s.hasFastBattle = true;
    EXPECT_EQ(CCBLeftVillageView::cellTypesNow(),
              (std::vector<int>{CELL_FAST_BATTLE, CELL_TRAINING_HOUSE, CELL_FREE_DRAW, CELL_ACHIEVEMENT}));
    s.luckBoxFreeTime = 30;  // a free draw not yet due
    view->refresh();
    view->update(0);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->getCountLabel()->getString(), "3");
    // The table keeps its cells until the list is reloaded.
    EXPECT_EQ(view->getTable()->numberOfCellsInUse(), 0u);
    view->reloadTable();
    EXPECT_EQ(view->getTable()->numberOfCellsInUse(), 3u);

    EXPECT_FALSE(view->getArrowFlag());
    view->revertButtonArrow();
    EXPECT_TRUE(view->getArrowFlag());
}

// A developer build lists the cheat panel's cell after every reminder of the player, and on its own when none is
// due, so the list then shows; the cell is titled for the panel and its button is "Go".
TEST_F(TownReminderList, ADeveloperBuildListsTheCheatPanelLast) {
    struct DeveloperBuild {
        DeveloperBuild() { DevSettings::instance().setMenuEnabled(true); }
        ~DeveloperBuild() { DevSettings::instance().setMenuEnabled(false); }
    };
    UserData::Status& s = UserData::instance()->mutableStatus();
    s.achievement = true;
    EXPECT_EQ(CCBLeftVillageView::cellTypesNow(), std::vector<int>{CELL_ACHIEVEMENT});
    {
        DeveloperBuild developer;
        EXPECT_EQ(CCBLeftVillageView::cellTypesNow(), (std::vector<int>{CELL_ACHIEVEMENT, CELL_CHEAT_PANEL}));
        s.achievement = false;
        engine::Ref<CCBLeftVillageView> view = CCBLeftVillageView::create(nullptr, nullptr);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getCellTypes(), std::vector<int>{CELL_CHEAT_PANEL});
        view->update(0);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->getCountLabel()->getString(), "1");
        engine::Ref<LeftViewCell> cell = LeftViewCell::create(nullptr, CELL_CHEAT_PANEL);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->getTitleLabel()->getString(), "Cheat panel");
        EXPECT_EQ(cell->getValueLabel()->getString(), "Change this role");
        EXPECT_EQ(cell->getButton()->getTitleForState(engine::ControlState::Normal), "Go");
        EXPECT_EQ(cell->getTimeValue(), LeftViewCell::kNoTime);
    }
    EXPECT_TRUE(CCBLeftVillageView::cellTypesNow().empty());
}

// A running arena cool-down shows its countdown with the clear button in yellow; once it ends the value line turns
// to the fights left at once, while title colour and button keep until the cell is built again.
TEST_F(TownReminderList, ArenaCellFollowsItsCooldown) {
    UserData::Status& s = UserData::instance()->mutableStatus();
    s.pvpCdTime = 65;
    s.pvpTimesLeft = 3;
    engine::Ref<LeftViewCell> cell = LeftViewCell::create(nullptr, CELL_ARENA);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getTitleLabel()->getString(), "Arena");
    EXPECT_EQ(cell->getValueLabel()->getString().rfind("Rest ", 0), 0u);
    EXPECT_EQ(cell->getButton()->getTitleForState(engine::ControlState::Normal), "Clear");
    const engine::Color3B yellow{255, 239, 129};
    EXPECT_EQ(cell->getTitleColor().first, yellow);

    s.pvpCdTime = 0;
    cell->refreshValueLabel();
    EXPECT_EQ(cell->getValueLabel()->getString(), "3 fights left");
    EXPECT_EQ(cell->getButton()->getTitleForState(engine::ControlState::Normal), "Clear");
    cell->setType(CELL_ARENA);
    EXPECT_EQ(cell->getButton()->getTitleForState(engine::ControlState::Normal), "Fight");
    EXPECT_EQ(cell->getTitleColor().first, (engine::Color3B{54, 255, 0}));
}

// The equipment cell without a cool-down opens the equipment screen on its level-up tab; the friends, skills and
// draw cells post their screens.
TEST_F(TownReminderList, CellsPostTheirScreens) {
    UserData::instance()->mutableStatus().updateEquAllow = true;
    const struct {
        int type;
        int posted;
    } cases[] = {{CELL_EQUIP_LEVEL_UP, ACTION_OPEN_EQUIPMENT},
                 {CELL_FRIENDS, ACTION_OPEN_FRIENDS},
                 {CELL_SKILLS, ACTION_OPEN_SKILLS},
                 {CELL_FREE_DRAW, ACTION_OPEN_FRAGMENT_DRAW}};
    for (const auto& c : cases) {
        engine::Ref<LeftViewCell> cell = LeftViewCell::create(nullptr, c.type);
        ASSERT_TRUE(cell);
        MissionTown::takePosted();
        cell->cellAction(nullptr, 0);
        EXPECT_EQ(MissionTown::takePosted(), std::vector<int>{c.posted}) << c.type;
    }
    engine::Ref<LeftViewCell> equipment = LeftViewCell::create(nullptr, CELL_EQUIP_LEVEL_UP);
    EXPECT_EQ(equipment->getTimeValue(), LeftViewCell::kNoTime);
    EXPECT_EQ(equipment->getValueLabel()->getString(), "Ready to upgrade");
}

// A value line that wraps sits at the cell's bottom edge; a reused cell whose line fits again goes back up.
TEST_F(TownReminderList, WrappedValueLineSitsAtTheBottom) {
    UserData::Status& s = UserData::instance()->mutableStatus();
    s.trainingRoomStatus = 3;
    engine::Ref<LeftViewCell> cell = LeftViewCell::create(nullptr, CELL_TRAINING_HOUSE);
    ASSERT_TRUE(cell);
    const float height = cell->getContentSize().height;
    EXPECT_FLOAT_EQ(cell->getValueLabel()->getPositionY(), 0.1f * height);
    s.runingsMissionType = 0;
    s.runingsMissionTimes = 1234567;
    Language::instance()->loadFromText("\"LEFT_INFO_61\" = \"%d plays are left for you to use on the board today\";");
    cell->setType(CELL_BOARD_GAME);
    EXPECT_FLOAT_EQ(cell->getValueLabel()->getPositionY(), 0);
    cell->setType(CELL_UNDEAD_TOWER);
    EXPECT_FLOAT_EQ(cell->getValueLabel()->getPositionY(), 0.1f * height);
}

// Every cell's button title stays inside its button with a little room at each side: "Upgrade" at the title size
// ran past the edges of the green button.
TEST_F(TownReminderList, ButtonTitlesFitTheirButtons) {
    UserData::instance()->mutableStatus().updateEquAllow = true;
    for (int type :
         {CELL_FRIENDS, CELL_ARENA, CELL_EQUIP_LEVEL_UP, CELL_FAST_BATTLE, CELL_BOARD_GAME, CELL_UNDEAD_TOWER,
          CELL_TRAINING_HOUSE, CELL_SKILLS, CELL_FREE_DRAW, CELL_ACHIEVEMENT, CELL_CHEAT_PANEL}) {
        engine::Ref<LeftViewCell> cell = LeftViewCell::create(nullptr, type);
        ASSERT_TRUE(cell) << type;
        const engine::Button* button = cell->getButton();
        ASSERT_NE(button, nullptr) << type;
        const engine::Node* title = button->getTitleLabel();
        ASSERT_NE(title, nullptr) << type;
        constexpr float kRoom = 4;
        EXPECT_LE(title->getContentSize().width + 2 * kRoom, button->getContentSize().width)
            << type << " \"" << button->getCurrentTitle() << "\"";
    }
}

}  // namespace
