#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "data/DataTestSupport.h"
#include "data/table/TableReader.h"
#include "data/unlock/UnlockReqMgr.h"
#include "io/FileUtils.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/MissionProto.pb.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "story/GuideOverlay.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "text/TextRasterizer.h"
#include "town/TownFixture.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/UiTestSupport.h"
#include "widget/Button.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

// The sample's bar buttons: 94 wide, 85 high; they are laid 95% of their width apart.
constexpr float kSize = 94;
constexpr float kHeight = 85;
constexpr float kStep = kSize * 0.95f;
constexpr float kRight = 1066;

engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (const engine::Ref<engine::Node>& child : root->getChildren()) {
        if (engine::Node* found = findNamed(child.get(), name)) return found;
    }
    return nullptr;
}

int postedCount() {
    int count = 0;
    while (ActionManager::instance()->getFirstAction()) ++count;
    return count;
}

// The sample's assets, tables and strings, a small normal town and a HUD; the player has handed in the third
// mission, which opens the world map (11), and his level decides the other open sites: level 1 opens 2, 3, 4 and 13
// (and the right column's friends button always shows), level 3 adds 15 and 34, level 2 the daily rewards and tips
// buttons. The pub (34), which the sample opens from the start, opens at level 3 here, so that a level-up brings two
// sites at once.
class TownHudBars : public ::testing::Test {
protected:
    TownHudBars() {
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true);
        battletest::useSampleArt();
        datatest::useSampleTables();
        TableReader::Rows rows = RandomReaderMgr::instance().readTable2DArray("unlock.csv");
        std::erase_if(rows, [](const auto& row) { return row.size() > 2 && row[0] == "1" && row[2] == "34"; });
        rows.push_back({"1", "2", "34", "3", "0", "0", "0", "0", "0", "0", "0", "pub"});
        UnlockReqMgr::instance().arrayToData(rows);
        CharacterInfoDataMgr::instance().loadDataFromFile();
        hud_ = engine::make<CCBVillage>();
        hud_->init();
        stage_ = engine::Scene::create();
        stage_->onEnter();
        postedCount();
    }
    ~TownHudBars() override {
        UnlockReqMgr::instance().loadFromFile();
        stage_->removeAllChildren();
        stage_->onExit();
        Village::instance()->resetData();
        UserData::instance()->mutableStatus().level = 0;
        const google::protobuf::RepeatedField<std::int64_t> none;
        MissionMgr::instance()->addCompletedMissionID(&none);
        postedCount();
    }

    engine::Ref<CCBVillageButtonView> bars(int level, bool unionOrBoss = false) {
        Village* village = Village::instance();
        village->setVillageType(unionOrBoss ? Village::kUnionVillage : Village::kNormalVillage);
        village->resetData();
        UserData::instance()->mutableStatus().level = level;
        MissionMgr::instance()->completedMission(samplecities::kEmbersOfAshford);
        village->initUnlockedUIArray();
        engine::Ref<CCBVillageButtonView> view = CCBVillageButtonView::create(hud_.get(), unionOrBoss);
        if (view) stage_->addChild(view.get());
        return view;
    }

    // Frames of the engine's timers and actions; the bars' own frame is one of the timers.
    static void frames(CCBVillageButtonView*, int count) { ui_testing::runFrames(count); }

    ui_testing::ScreenFiles files_;
    datatest::SampleStrings strings_;
    towntest::SmallTown town_;
    engine::Ref<CCBVillage> hud_;
    engine::Ref<engine::Scene> stage_;
};

// Locked sites leave no gap in the bottom row; the right column counts friends always and never the union or the
// world map in a union town.
TEST_F(TownHudBars, BarsPlaceOnlyOpenSitesOneStepApartFromTheCorner) {
    struct Case {
        int level;
        bool unionOrBoss;
        std::map<int, float> bottomX;
        std::map<int, float> rightY;
    };
    const Case cases[] = {
        {1,
         false,
         {{4, kRight - kStep}, {3, kRight - 2 * kStep}, {2, kRight - 3 * kStep}},
         {{5, kStep}, {11, 2 * kStep}}},
        {4,
         false,
         {{22, kRight - kStep},
          {15, kRight - 2 * kStep},
          {4, kRight - 3 * kStep},
          {34, kRight - 4 * kStep},
          {3, kRight - 5 * kStep},
          {2, kRight - 6 * kStep}},
         {{5, kStep}, {11, 2 * kStep}}},
        {12,
         true,
         {{22, kRight - kStep},
          {15, kRight - 2 * kStep},
          {4, kRight - 3 * kStep},
          {34, kRight - 4 * kStep},
          {6, kRight - 5 * kStep},
          {3, kRight - 6 * kStep},
          {2, kRight - 7 * kStep}},
         {{5, kStep}}},
    };
    for (const Case& c : cases) {
        engine::Ref<CCBVillageButtonView> view = bars(c.level, c.unionOrBoss);
        ASSERT_NE(view, nullptr);
        for (int site : CCBVillageButtonView::m_horizontalSite) {
            engine::Button* button = view->getBarButton(site);
            auto expected = c.bottomX.find(site);
            ASSERT_EQ(button != nullptr, expected != c.bottomX.end()) << "level " << c.level << " site " << site;
            if (button) {
                EXPECT_NEAR(button->getPosition().x, expected->second, 0.01) << "site " << site;
            }
        }
        for (int site : CCBVillageButtonView::m_verticalSite) {
            engine::Button* button = view->getBarButton(site);
            auto expected = c.rightY.find(site);
            ASSERT_EQ(button != nullptr, expected != c.rightY.end()) << "level " << c.level << " site " << site;
            if (button) {
                EXPECT_NEAR(button->getPosition().y, expected->second, 0.01) << "site " << site;
            }
        }
    }
}

// A site that neither bar lists, as the board game's once its level opens it, takes the step above the right
// column's last button instead of covering it.
TEST_F(TownHudBars, ASiteOfNeitherBarGoesAboveTheRightColumn) {
    engine::Ref<CCBVillageButtonView> view = bars(4, false);
    ASSERT_NE(view, nullptr);
    view->moveBesidesAndShowButton(CCBVillageButtonView::SITE_TIPS);
    ASSERT_NE(view->getBarButton(CCBVillageButtonView::SITE_TIPS), nullptr);
    EXPECT_NEAR(view->getBarButton(CCBVillageButtonView::SITE_TIPS)->getPosition().y, 3 * kStep, 0.01);
    EXPECT_NEAR(view->getBarButton(CCBVillage::TAG_WORLD_MAP)->getPosition().y, 2 * kStep, 0.01);
}

// A union town or boss village has no top panels and no reminder list, but its chat strip and bars.
TEST_F(TownHudBars, UnionTownsHideTheTopPanels) {
    engine::Ref<CCBVillageButtonView> view = bars(12, true);
    ASSERT_NE(view, nullptr);
    for (const char* panel : {"topLeftLayer", "btnLayerTop", "topRightLayer"}) {
        engine::Node* node = findNamed(view.get(), panel);
        ASSERT_NE(node, nullptr) << panel;
        EXPECT_FALSE(node->isVisible()) << panel;
    }
    EXPECT_EQ(view->getLeftView(), nullptr);
    EXPECT_NE(view->getChatText(), nullptr);
    EXPECT_EQ(view->getBarButton(CCBVillage::TAG_UNION), nullptr);
    EXPECT_EQ(view->getBarButton(CCBVillage::TAG_WORLD_MAP), nullptr);
    // The replies that refresh the list and the head reach union towns too; without them nothing happens.
    view->refreshLeftTable();
    view->refreshTeamIcon();
    EXPECT_EQ(view->getLeftTableSize().width, 0);
}

// The mission-complete effect also ends in a union town, so the town touch is given back.
TEST_F(TownHudBars, CompletionEffectsEndInUnionTownsToo) {
    engine::Ref<CCBVillageButtonView> view = bars(12, true);
    ASSERT_NE(view, nullptr);
    view->playCompletedMissionSprite();
    EXPECT_FALSE(view->addNewIconAniCanDo());
    frames(view.get(), 120);
    EXPECT_TRUE(view->addNewIconAniCanDo());
}

// The top-right row fills leftwards from the mission button (at 400, 160 wide: a slot every 130 points); the daily tips
// button added again keeps its slot.
TEST_F(TownHudBars, TopRightRowFillsLeftwardsAndKeepsTheTipsButtonOnce) {
    struct Case {
        int level;
        std::map<int, float> x;
    };
    const Case cases[] = {
        {1, {{CCBVillage::TAG_DRAW, 270}}},
        {2, {{CCBVillage::TAG_DRAW, 270}, {CCBVillage::TAG_DAILY_REWARDS, 140}, {CCBVillage::TAG_TIPS_GUIDE, 10}}},
    };
    for (const Case& c : cases) {
        engine::Ref<CCBVillageButtonView> view = bars(c.level);
        ASSERT_NE(view, nullptr);
        view->addDailyCheckInButton();
        EXPECT_NE(view->getTopRightButton(CCBVillage::TAG_MISSION), nullptr);
        for (int tag : {CCBVillage::TAG_DRAW, CCBVillage::TAG_DAILY_REWARDS, CCBVillage::TAG_TIPS_GUIDE}) {
            engine::Node* node = view->getTopRightButton(tag);
            auto expected = c.x.find(tag);
            ASSERT_EQ(node != nullptr, expected != c.x.end()) << "level " << c.level << " tag " << tag;
            if (node) {
                EXPECT_TRUE(node->isVisible());
                EXPECT_FLOAT_EQ(node->getPosition().x, expected->second) << "tag " << tag;
            }
        }
    }
}

// Two sites opened at once are introduced one after the other; while an introduction runs no button works; at the
// end both sites have their buttons and the buttons after them have moved one step to the left each time.
TEST_F(TownHudBars, NewSitesAreIntroducedOneAtATimeAndBlockTheButtons) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    UserData::instance()->mutableStatus().level = 3;
    view->refreshMenuAni();
    EXPECT_EQ(view->getNewSiteQueue(), (std::deque<int>{15, 34}));

    frames(view.get(), 1);
    EXPECT_EQ(view->getAnimationSite(), 15);
    EXPECT_TRUE(view->getEffIsPlaying());
    EXPECT_EQ(view->getNewSiteQueue(), std::deque<int>{34});
    view->getBarButton(CCBVillage::TAG_PLAYER)->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(postedCount(), 0);

    std::vector<int> introduced;
    for (int frame = 0; frame < 600 && (view->getEffIsPlaying() || !view->getNewSiteQueue().empty()); ++frame) {
        if (introduced.empty() || introduced.back() != view->getAnimationSite()) {
            if (view->getAnimationSite() != 0) introduced.push_back(view->getAnimationSite());
        }
        frames(view.get(), 1);
    }
    EXPECT_EQ(introduced, (std::vector<int>{15, 34}));
    EXPECT_FALSE(view->getEffIsPlaying());
    frames(view.get(), 30);
    const std::map<int, float> expected = {{15, kRight - kStep},
                                           {4, kRight - 2 * kStep},
                                           {34, kRight - 3 * kStep},
                                           {3, kRight - 4 * kStep},
                                           {2, kRight - 5 * kStep}};
    for (const auto& [site, x] : expected) {
        ASSERT_NE(view->getBarButton(site), nullptr) << site;
        EXPECT_NEAR(view->getBarButton(site)->getPosition().x, x, 0.01) << site;
        EXPECT_TRUE(view->getBarButton(site)->isVisible()) << site;
    }
    view->getBarButton(CCBVillage::TAG_PLAYER)->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(postedCount(), 1);
}

// Hiding all slides every panel out of the screen and locks touches for the slide and a margin; showing brings
// them back.
TEST_F(TownHudBars, HidingAllSlidesEveryPanelOutAndLocksTouchesMeanwhile) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    struct Place {
        const char* name;
        engine::Point hidden, shown;
    };
    const Place places[] = {
        {"topLeftLayer", {0, 790}, {0, 640}},
        {"btnLayerTop", {1066, 810}, {1066, 640}},
        {"topRightLayer", {1170, 640}, {1066, 640}},
        {"menuBtn", {1066, -kHeight}, {1066, 0}},
    };
    for (bool hide : {true, false}) {
        view->setIsHidingAll(hide);
        view->hideAll();
        EXPECT_TRUE(view->getIsLock());
        frames(view.get(), 8);
        for (const Place& place : places) {
            const engine::Point at = findNamed(view.get(), place.name)->getPosition();
            const engine::Point want = hide ? place.hidden : place.shown;
            EXPECT_FLOAT_EQ(at.x, want.x) << place.name << " hide " << hide;
            EXPECT_FLOAT_EQ(at.y, want.y) << place.name << " hide " << hide;
        }
        // The chat strip goes down by its own height, 150: as high as its parts reach with the menu bars out.
        EXPECT_FLOAT_EQ(view->getChatText()->getPosition().y, hide ? -150.0f : 0.0f);
        EXPECT_TRUE(view->getIsLock());
        frames(view.get(), 6);
        EXPECT_FALSE(view->getIsLock());
    }
}

// With the menu bars out the chat strip's band and button stand raised above them; hiding all (a service opening
// over the town) takes every part of the strip below the screen's foot all the same, so that no cut piece of it
// peeks out under the service, and showing all brings it back raised.
TEST_F(TownHudBars, HidingAllWithTheBarsOutTakesTheRaisedChatStripWhollyOffTheScreen) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    view->showMenu(true);
    frames(view.get(), 14);
    const auto highestTop = [&] {
        float top = -1000;
        for (const engine::Ref<engine::Node>& part : view->getChatText()->getChildren())
            top = std::max(top, part->convertToWorldSpace({0, part->getContentSize().height}).y);
        return top;
    };
    // The band dodges to 85 and is 60 high; the button, 72 high, to 49.
    EXPECT_FLOAT_EQ(highestTop(), 145);
    for (bool hide : {true, false}) {
        view->setIsHidingAll(hide);
        view->hideAll();
        frames(view.get(), 14);
        if (hide)
            EXPECT_LE(highestTop(), 0) << "a part of the strip shows under the service";
        else
            EXPECT_FLOAT_EQ(highestTop(), 145);
    }
}

// A tutorial tip at the bottom, up while the menu's bars slide out and back, stands on the chat strip each time the
// strip is lifted or lowered with them.
TEST_F(TownHudBars, ABottomTipUpWhileTheBarsSlideStandsOnTheChatStrip) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    GuideMgr& guide = GuideMgr::instance();
    guide.mButtonView = view.get();
    guide.startGuide(GUIDE_STEP_MISSION_BUTTON_THIRD);
    GuideOverlay* dialog = guide.getGuideDialog();
    ASSERT_NE(dialog, nullptr);
    const engine::Node* box = dialog->getSpeechBox();
    const CCBChatText* chat = view->getChatText();
    const float resting = chat->bandTop();
    EXPECT_FLOAT_EQ(box->getPositionY(), resting);
    for (bool out : {true, false}) {
        view->setIsShowingMenu(out);
        view->showMenu(out);
        frames(view.get(), 14);
        EXPECT_EQ(chat->bandTop() > resting, out) << "the bars slide the strip";
        EXPECT_FLOAT_EQ(box->getPositionY(), chat->bandTop()) << (out ? "bars out" : "bars back");
    }
    guide.stopGuide();
    guide.mButtonView = nullptr;
}

// The tutorial's hand is placed 25 points above a bar button's top edge (20 left of the world map's left edge), so
// that its finger, 50 points long, ends inside the button; a site without a button gives (0, 0).
TEST_F(TownHudBars, TutorialPointerPositions) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    struct Case {
        int site;
        engine::Point at;
    };
    // The player's button is the third of the row, the world map the second of the column.
    const float playerLeft = kRight - 3 * kStep - kSize;
    const Case cases[] = {
        {CCBVillage::TAG_PLAYER, {playerLeft + kSize / 2, kHeight + 25}},
        {CCBVillage::TAG_WORLD_MAP, {kRight - kSize - 20, 2 * kStep + kHeight / 2}},
        {CCBVillage::TAG_SKILLS, {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Point at = view->getExistButtonPos(c.site);
        EXPECT_NEAR(at.x, c.at.x, 0.01) << c.site;
        EXPECT_NEAR(at.y, c.at.y, 0.01) << c.site;
    }
}

// The mission button is pointed at where it rests, also while the top panel still slides back in (a tutorial step
// often starts as a dialog closes and the panels return) and while a popup keeps the panels hidden (a step that the
// team screen starts before it closes points at a town button).
TEST_F(TownHudBars, TheMissionButtonIsPointedAtWhereItComesToRest) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    // The top panel hangs from the top-right corner, 600 by 170; the mission button's place is at (400, 87) in it.
    const engine::Point rest{kRight - 600 + 400, 640 - 170 + 87};
    const auto expectAt = [&](engine::Point want, const char* when) {
        const engine::Point at = view->getExistButtonPos(CCBVillage::TAG_MISSION);
        EXPECT_NEAR(at.x, want.x, 0.01) << when;
        EXPECT_NEAR(at.y, want.y, 0.01) << when;
    };
    expectAt(rest, "resting");
    view->setIsHidingAll(true);
    view->hideAll();
    frames(view.get(), 60);
    expectAt(rest, "hidden");
    view->setIsHidingAll(false);
    view->hideAll();
    frames(view.get(), 1);
    expectAt(rest, "sliding back");
}

// The mission button shows the leader's current mission: a monster mission still open names its chapter; without a
// mission the button opens the list and the name is hidden.
TEST_F(TownHudBars, MissionButtonFollowsTheLeadersCurrentMission) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({100, 100});
    pb::PbMissionList missions;
    pb::PbMissionData* mission = missions.add_mission();
    for (auto set :
         {&pb::PbMissionData::set_level, &pb::PbMissionData::set_descready, &pb::PbMissionData::set_descundone,
          &pb::PbMissionData::set_desccomplete, &pb::PbMissionData::set_missiontarget,
          &pb::PbMissionData::set_missionvalue, &pb::PbMissionData::set_local, &pb::PbMissionData::set_map1,
          &pb::PbMissionData::set_condition1, &pb::PbMissionData::set_condition2, &pb::PbMissionData::set_rewardmoney,
          &pb::PbMissionData::set_rewardexp, &pb::PbMissionData::set_rewarditem, &pb::PbMissionData::set_receivenpc,
          &pb::PbMissionData::set_arrivenpc, &pb::PbMissionData::set_arrive, &pb::PbMissionData::set_primary,
          &pb::PbMissionData::set_rewardteamexp}) {
        (mission->*set)(0);
    }
    mission->set_id(5);
    mission->set_name("Slime hunt");
    mission->set_missiontype(MissionData::kDefeatMonster);
    mission->set_status(1);
    mission->set_map2(101);
    mission->set_arrivenpcname("");
    leader->refreshReceiveMissionList(&missions);
    auto* label = dynamic_cast<engine::Label*>(findNamed(view.get(), "missionNameLabel"));
    engine::Node* nameBg = findNamed(view.get(), "missionNameBg");
    ASSERT_NE(label, nullptr);

    frames(view.get(), 1);
    EXPECT_EQ(view->getMissionButtonType(), CCBVillageButtonView::BUTTON_CUR_MISSION);
    EXPECT_EQ(label->getString(), "Meadow Path");
    EXPECT_TRUE(nameBg->isVisible());

    // A talk mission names its town and its NPC: both lines of that fit the plate.
    label->setString("Go to Brightwater talk to Mara the Smith");
    engine::TextStyle unbounded = label->getStyle();
    unbounded.dimensions.height = 0;
    EXPECT_LE(engine::TextRasterizer::measure(label->getString(), unbounded).height, label->getDimensions().height);

    pb::PbMissionList none;
    leader->refreshReceiveMissionList(&none);
    frames(view.get(), 2);
    EXPECT_EQ(view->getMissionButtonType(), CCBVillageButtonView::BUTTON_MISSION_LIST);
    EXPECT_FALSE(nameBg->isVisible());
}

// The tab expands the list to the screen's edge while the panels at the top move out; a second press collapses it;
// the arrow turns after each slide.
TEST_F(TownHudBars, ReminderListExpandsAndCollapsesWhileTheTopPanelsMoveOut) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    CCBLeftVillageView* list = view->getLeftView();
    ASSERT_NE(list, nullptr);
    const float width = view->getLeftTableSize().width;
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(list->getPosition().x, -width);
    view->showLeft();
    frames(view.get(), 15);
    EXPECT_TRUE(view->getIsShowingLeft());
    EXPECT_FLOAT_EQ(list->getPosition().x, 0);
    EXPECT_TRUE(list->getArrowFlag());
    EXPECT_FLOAT_EQ(findNamed(view.get(), "topRightLayer")->getPosition().x, 1170);
    EXPECT_FLOAT_EQ(findNamed(view.get(), "btnLayerTop")->getPosition().y, 810);
    EXPECT_FLOAT_EQ(findNamed(view.get(), "topLeftLayer")->getPosition().y, 790);
    view->showLeft();
    frames(view.get(), 15);
    EXPECT_FALSE(view->getIsShowingLeft());
    EXPECT_FLOAT_EQ(list->getPosition().x, -width);
    EXPECT_FALSE(list->getArrowFlag());
    EXPECT_FLOAT_EQ(findNamed(view.get(), "topRightLayer")->getPosition().x, 1066);
    // Hiding all takes the whole list, tab included, off the screen.
    view->setIsHidingAll(true);
    view->hideAll();
    frames(view.get(), 15);
    EXPECT_FLOAT_EQ(list->getPosition().x, -list->getContentSize().width);
}

// Bars sent back while still sliding out come out again to their own places, not to where the slide stopped.
TEST_F(TownHudBars, BarsTurnedBackMidSlideKeepTheirPlaces) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    view->showMenu(true);
    frames(view.get(), 2);
    view->showMenu(false);
    frames(view.get(), 15);
    EXPECT_FALSE(view->getBarButton(CCBVillage::TAG_PLAYER)->isVisible());
    view->showMenu(true);
    frames(view.get(), 15);
    const std::map<int, float> expected = {{4, kRight - kStep}, {3, kRight - 2 * kStep}, {2, kRight - 3 * kStep}};
    for (const auto& [site, x] : expected) {
        EXPECT_NEAR(view->getBarButton(site)->getPosition().x, x, 0.01) << site;
        EXPECT_TRUE(view->getBarButton(site)->isVisible()) << site;
    }
    EXPECT_NEAR(view->getBarButton(CCBVillage::TAG_WORLD_MAP)->getPosition().y, 2 * kStep, 0.01);
}

// A level reached in town plays the level-up effect over the bars and queues the sites it opens; the town model,
// which sends the news, stays alive.
TEST_F(TownHudBars, LevelUpInTownPlaysItsEffectAndQueuesTheOpenedSites) {
    engine::Ref<CCBVillageButtonView> view = bars(1);
    ASSERT_NE(view, nullptr);
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({100, 100});
    leader->setLevel(1);
    const int references = Village::instance()->referenceCount();
    UserData::instance()->mutableStatus().level = 3;
    Village::instance()->refreshPlayerStatus();
    EXPECT_EQ(Village::instance()->referenceCount(), references);
    EXPECT_FALSE(view->addNewIconAniCanDo());
    EXPECT_EQ(view->getNewSiteQueue(), (std::deque<int>{15, 34}));
}

// Introduces every queued site, frame by frame, until none is left or playing.
void introduceAll(CCBVillageButtonView* view) {
    for (int frame = 0; frame < 3000 && (view->getEffIsPlaying() || !view->getNewSiteQueue().empty()); ++frame)
        ui_testing::runFrames(1);
    ui_testing::runFrames(30);
}

// Where the bars' buttons stand once every move has ended: the open sites of each bar one step apart in the bar's
// order, and a site of neither bar above the right column; no two buttons share a place.
void expectBarsLaidOut(CCBVillageButtonView* view, const std::string& when) {
    float x = kRight;
    for (int site : CCBVillageButtonView::m_horizontalSite) {
        engine::Button* button = view->getBarButton(site);
        if (!Village::instance()->isUnlocked(site)) {
            EXPECT_EQ(button, nullptr) << when << " site " << site;
            continue;
        }
        x -= kStep;
        ASSERT_NE(button, nullptr) << when << " site " << site;
        EXPECT_NEAR(button->getPosition().x, x, 0.01) << when << " site " << site;
    }
    float y = 0;
    for (int site : CCBVillageButtonView::m_verticalSite) {
        if (site != CCBVillageButtonView::SITE_FRIENDS && !Village::instance()->isUnlocked(site)) continue;
        y += kStep;
        ASSERT_NE(view->getBarButton(site), nullptr) << when << " site " << site;
        EXPECT_NEAR(view->getBarButton(site)->getPosition().y, y, 0.01) << when << " site " << site;
    }
    if (engine::Button* tips = view->getBarButton(CCBVillageButtonView::SITE_TIPS)) {
        EXPECT_NEAR(tips->getPosition().y, y + kStep, 0.01) << when;
    }
}

// A role that rises level by level, or jumps many levels at once, sees each opened site introduced and every bar
// button in its own place afterwards, however many sites a level opens and whatever stood there before.
TEST_F(TownHudBars, SitesOpenedByRisingLevelsKeepEveryBarButtonInItsOwnPlace) {
    struct Case {
        const char* name;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"level by level", {2, 3, 4, 5, 10, 11, 12, 20, 21}},
        {"one jump", {20}},
        {"two jumps", {4, 20}},
    };
    for (const Case& c : cases) {
        engine::Ref<CCBVillageButtonView> view = bars(1);
        ASSERT_NE(view, nullptr);
        for (int level : c.levels) {
            UserData::instance()->mutableStatus().level = level;
            view->refreshMenuAni();
            introduceAll(view.get());
            expectBarsLaidOut(view.get(), std::string(c.name) + ", level " + std::to_string(level));
        }
        // The pub's lesson shows the team's button, which stands there already: nobody moves aside for it.
        view->moveBesidesAndShowButton(CCBVillageButtonView::SITE_TEAM);
        introduceAll(view.get());
        expectBarsLaidOut(view.get(), std::string(c.name) + ", the team's button shown again");
        stage_->removeChild(view.get());
    }
}

}  // namespace
