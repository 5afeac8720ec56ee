#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/CCBRankCell.h"
#include "ccb/tips/TipCell.h"
#include "ccb/vip/CCBVipView.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "data/text/TipsDataMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "entry/ScreensStage.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "support/core/TempDir.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "town/Village.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

using arenatest::kSelf;
using arenatest::payloadOf;
using arenatest::takeQueued;
using datatest::LogCapture;
using Board = CCBPopupDailyTipsView;

std::vector<int> commandsOf(const std::vector<pb::Command>& sent) {
    std::vector<int> ids;
    for (const pb::Command& command : sent) ids.push_back(command.cmd());
    return ids;
}

pb::PbAchievementList achievements() {
    pb::PbAchievementList list;
    for (const auto& [id, count, status] :
         std::vector<std::tuple<int, int, int>>{{101, 10, 1}, {102, 2, 0}, {103, 3, 2}, {104, 1, 1}}) {
        pb::PbAchievementStatus* s = list.add_achievementstatus();
        s->set_id(id);
        s->set_count(count);
        s->set_status(status);
    }
    return list;
}

// A ranking of n entries, ranked from 1, player ids 9001 on and jobs 1, 2, 3 in turn; the player at the index
// given is the own player.
pb::PbPlayerCharacterValueList ranking(int n, int own = -1, int ownValue = 777) {
    pb::PbPlayerCharacterValueList list;
    for (int i = 0; i < n; ++i) {
        pb::PbPlayerInfos* info = list.add_playerinfos();
        info->set_playerid(i == own ? kSelf : 9001 + i);
        info->set_characterid(1);
        info->set_playerlevel(10);
        info->set_playername(i == own ? "Me" : "Rival " + std::to_string(i + 1));
        info->set_online(true);
        info->set_eququality(0);
        info->set_gender(0);
        list.add_charactervalue(i == own ? ownValue : 5000 - 10 * i);
        list.add_ranknum(i + 1);
        list.add_characterid(1 + i % 3);
    }
    return list;
}

class ServicesDailyTips : public ::testing::Test {
protected:
    ServicesDailyTips() : driver(stage, journey::sampleAssets()) {
        FileUtil::setWritableRootSource([this] { return root.path(); });
        ZipUtil::unzipToFolder(std::string(VELTRANE_SAMPLE_ASSETS) + "/resource/default.zip", root.path() + "art/");
        RandomReaderMgr::instance().initArtReader();
        datatest::useSampleTables();
        ItemDataMgr::instance().loadFromFile();
        MonsterDataMgr::instance().loadMonsterDataFromFile();
        ChapterMgr::instance().loadChapterDataFromFile();
        CharacterInfoDataMgr::instance().loadDataFromFile();
        Village::instance()->resetData();
        driver.step(1);
        parent = engine::Layer::create();
        stage.scene->addChild(parent.get());
        UserData::instance()->setName("Me");
        takeQueued();
    }
    ~ServicesDailyTips() override {
        parent->removeFromParent();
        GuideMgr::instance().stopGuide();
        GuideMgr::instance().mNextStep = GUIDE_STEP_NONE;
        UserData::instance()->clean();
        driver.step(1);
        FileUtil::setWritableRootSource({});
        RandomReaderMgr::instance().initArtReader();
    }
    Board* open() {
        board = Board::create(nullptr);
        EXPECT_TRUE(board);
        if (!board) return nullptr;
        parent->addChild(board.get());
        driver.step(1);
        return board.get();
    }
    void feed(int cmd, const google::protobuf::MessageLite& message, int code = pb::CODE_SUCCESS) {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(code);
        result.set_msg(code == pb::CODE_SUCCESS ? "" : "Refused by the server");
        result.set_obj(protocol::serializePartial(message));
        board->handleNetworkResult(&result);
        driver.step(1);
    }
    void select(int catalogue) { board->swapTip(board->getCatalogueButton(catalogue), 0); }
    void subTab(int tag) { board->tapAction(board->getNode("tapButtonNode")->getChildByTag(tag), 0); }
    unsigned rows() { return board->numberOfCellsInTableView(board->getTable()); }
    template <class Row>
    Row* row(unsigned i) const {
        engine::TableViewCell* cell = board->getTable()->cellAtIndex(i);
        return cell ? cell->getChildByTag<Row>(Board::kRowTag) : nullptr;
    }
    std::string own(int n) const { return board->getOwnLabel(n)->getString(); }
    bool toastStartsWith(const std::string& text) const {
        const std::vector<std::string> shown = entryscreens::toastTexts(driver);
        return !shown.empty() && shown.back().rfind(text, 0) == 0;
    }

    TempDir root;
    datatest::SampleStrings strings;
    arenatest::ArenaState network;
    journey::EmptyStage stage;
    journey::Driver driver;
    engine::Ref<engine::Layer> parent;
    engine::Ref<Board> board;
};

// The column holds one button per catalogue, 110 apart from the top, tagged by the catalogue id; the first is
// selected and the headers and the own line carry the ranking captions. Each catalogue type shows its own part of
// the board.
TEST_F(ServicesDailyTips, EachCatalogueTypeShowsItsContent) {
    ASSERT_TRUE(open());
    const float top = 110.0f * static_cast<float>(TipsDataMgr::instance().getAllTipsCatalogy().size());
    for (int id = 1; id <= 4; ++id) {
        engine::Button* button = board->getCatalogueButton(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FLOAT_EQ(button->getPositionY(), top - 110.0f * static_cast<float>(id - 1)) << id;
    }
    EXPECT_EQ(board->getCurrentButton(), board->getCatalogueButton(1));
    EXPECT_EQ(board->getHeader(1)->getString(), "Rank");
    EXPECT_EQ(board->getOwnLabel(4)->getString(), "Power");
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeAchievementList});
    EXPECT_TRUE(board->getNode("tapButtonNode")->isVisible());
    EXPECT_FALSE(board->getNode("rankNode")->isVisible());

    select(2);
    EXPECT_FALSE(board->getNode("tapButtonNode")->isVisible());
    EXPECT_EQ(rows(), 8u);
    TipCell* tip = row<TipCell>(1);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getNameLabel()->getString(), "Equipment");
    EXPECT_EQ(tip->getDescLabel()->getString(), "Forge and wear better gear");
    EXPECT_EQ(tip->getActionDelegate(), board.get());

    select(3);
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeTeamRanking});
    EXPECT_TRUE(board->getNode("rankNode")->isVisible());
    EXPECT_TRUE(board->getNode("bottomNode")->isVisible());
    EXPECT_FLOAT_EQ(board->getTable()->getPositionY(), 5.0f + board->getNode("bottomNode")->getContentSize().height);

    select(4);
    EXPECT_FALSE(board->getNode("tableLayer")->isVisible());
    EXPECT_TRUE(board->getNode("bigMap")->isVisible());
    EXPECT_EQ(board->getPictureText()->getString(),
              "The Frost Dragon has woken in Frostfell. From player level 21, strike it with every adventurer of the "
              "realm!");
    EXPECT_EQ(board->getPictureButton()->getTag(), Board::kJumpWorldBoss);
    EXPECT_FALSE(board->getPictureButton()->isEnabled()) << "the world boss's site is not open";
    EXPECT_TRUE(takeQueued().empty()) << "tips and pictures ask nothing";
}

// A reused tip row shows the new tip whole; a web tip with an address opens it over the table area, one without
// does nothing; a row without a board stays empty.
TEST_F(ServicesDailyTips, TipRowsRefillAndOpenTheirWebPages) {
    ASSERT_TRUE(open());
    select(2);
    TipCell* row0 = row<TipCell>(0);
    ASSERT_NE(row0, nullptr);
    const TipsData guide = board->getTips()[5];
    row0->setTipsData(&guide);
    EXPECT_EQ(row0->getNameLabel()->getString(), "Guide");
    EXPECT_EQ(row0->getDescLabel()->getString(), "The adventurer's guide");
    {
        LogCapture log;
        row0->goAction(nullptr, 0);
        EXPECT_TRUE(log.contains("and open:http://127.0.0.1:14163/guide/"));
    }
    TipsData blank = guide;
    blank.text2.clear();
    row0->setTipsData(&blank);
    LogCapture log;
    row0->goAction(nullptr, 0);
    EXPECT_FALSE(log.contains("addWebView"));

    engine::Ref<TipCell> lone = TipCell::create(&guide, nullptr);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->getNameLabel(), nullptr);
    lone->setName("x");
    EXPECT_TRUE(log.contains("TipCell::setName m_nameLabel not found...."));
}

// Rankings list whole groups of five (one less otherwise); each ranking is asked for once, also across sub-tab
// switches and catalogue changes, and a switch back shows the kept list with its own line and headers.
TEST_F(ServicesDailyTips, RankingsAreAskedOnceAndShowWholeGroups) {
    for (const auto& [entries, expected] : std::vector<std::pair<int, int>>{{21, 20}, {20, 20}, {3, 2}, {0, 0}, {5, 5}})
        EXPECT_EQ(Board::rankRowCount(entries), expected) << entries;
    ASSERT_TRUE(open());
    takeQueued();
    select(3);
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeTeamRanking});
    feed(pb::CmdTypeTeamRanking, ranking(21, 20, 640));
    EXPECT_EQ(rows(), 20u);
    EXPECT_EQ(own(1), "21") << "the trailing entry is not a row but is the own line";
    EXPECT_EQ(own(4), "640");
    EXPECT_EQ(own(5), "Me");
    EXPECT_TRUE(board->getOwnLabel(5)->isVisible());
    EXPECT_FALSE(board->getHeader(2)->isVisible());
    CCBRankCell* first = row<CCBRankCell>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLabel(5)->getString(), "Rival 1");
    EXPECT_FALSE(first->getLabel(2)->isVisible());

    subTab(2);
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeCharacterRanking});
    feed(pb::CmdTypeCharacterRanking, ranking(3, 1, 1500));
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(own(1), "2");
    EXPECT_EQ(own(3), CharacterInfoDataMgr::instance().getJobName(2, false)) << "the job of the player's entry";
    EXPECT_FALSE(own(3).empty());
    EXPECT_FALSE(board->getOwnLabel(5)->isVisible());
    EXPECT_TRUE(board->getHeader(3)->isVisible());
    CCBRankCell* mine = row<CCBRankCell>(1);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getLabel(1)->getColor(), CCBRankCell::kOwnColor);
    EXPECT_EQ(row<CCBRankCell>(0)->getLabel(1)->getColor(), CCBRankCell::kOtherColor);
    EXPECT_EQ(mine->getLabel(3)->getString(), CharacterInfoDataMgr::instance().getJobName(2, false));

    subTab(1);
    select(2);
    select(3);
    EXPECT_TRUE(takeQueued().empty()) << "both rankings are kept";
    EXPECT_EQ(own(1), "21") << "back on the teams, the teams' own line";
    EXPECT_TRUE(board->getOwnLabel(5)->isVisible());
}

// Lists whose parallel fields disagree are read only as far as all of them go; a player not listed is ranked 999
// with the own combat power.
TEST_F(ServicesDailyTips, RankingsReadOnlyWhatEveryListHolds) {
    ASSERT_TRUE(open());
    select(3);
    subTab(2);
    pb::PbPlayerCharacterValueList ragged = ranking(10);
    ragged.mutable_characterid()->RemoveLast();
    ragged.mutable_characterid()->RemoveLast();
    ragged.mutable_ranknum()->RemoveLast();
    EXPECT_EQ(Board::rankEntryCount(ragged, true), 8);
    EXPECT_EQ(Board::rankEntryCount(ragged, false), 9);
    feed(pb::CmdTypeCharacterRanking, ragged);
    EXPECT_EQ(rows(), 7u);
    ASSERT_NE(row<CCBRankCell>(0), nullptr);
    EXPECT_EQ(own(1), "999");
    int job = 0;
    EXPECT_EQ(own(4), std::to_string(UserData::instance()->getMaxCombatPower(job)));
}

// Achievements: the first sub-tab lists the unclaimed, the second the claimed; touching a finished row claims it,
// touching it again leaves it unselected, and a reload forgets the selected row. The claim's answer replaces the
// list and toasts its reward in green, and moves tutorial step 109 on to 110.
TEST_F(ServicesDailyTips, AchievementsClaimFromTheirRows) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypeAchievementList, achievements());
    EXPECT_EQ(rows(), 3u);
    subTab(2);
    EXPECT_EQ(rows(), 1u);
    subTab(1);
    takeQueued();
    AchievementCell* claimable = row<AchievementCell>(0);
    ASSERT_NE(claimable, nullptr);
    engine::TableViewCell* cell = board->getTable()->cellAtIndex(0);
    board->tableCellTouched(board->getTable(), cell);
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeAchievementReward});
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), 101);
    EXPECT_TRUE(claimable->isSelected());
    board->tableCellTouched(board->getTable(), cell);
    EXPECT_FALSE(claimable->isSelected()) << "touching the selected row again";
    subTab(1);
    EXPECT_EQ(board->getSelectedCell(), nullptr) << "a reload forgets the row";

    GuideMgr::instance().mGuideStep = GUIDE_STEP_TIPS_REWARD;
    pb::PbAchievementList paid = achievements();
    paid.mutable_achievementstatus(0)->set_status(2);
    paid.set_rewardcurrency(1);
    paid.set_rewardvalue(300);
    paid.set_rewarditem(7001);
    paid.set_rewardquantity(2);
    feed(pb::CmdTypeAchievementReward, paid);
    EXPECT_EQ(rows(), 2u);
    EXPECT_TRUE(toastStartsWith("You received: {s|Coins+300  |0x00ff00}{s|Red potion+2  |0x00ff00}"));
    EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_TIPS_REWARD_AGAIN);
}

// A refusal toasts its message and keeps what is shown; in a tutorial step it moves to the closing step, and the
// close button waits for that step. Catalogue buttons are inert while a step runs.
TEST_F(ServicesDailyTips, RefusalsAndTheTutorialGate) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypeAchievementList, achievements());
    feed(pb::CmdTypeAchievementReward, pb::PbAchievementList(), pb::CODE_ERROR_1541);
    EXPECT_TRUE(toastStartsWith("Refused by the server"));
    EXPECT_EQ(board->getAchievements()->achievementstatus_size(), 4);

    GuideMgr::instance().mGuideStep = GUIDE_STEP_TIPS_REWARD;
    select(2);
    EXPECT_EQ(board->getCurrentButton(), board->getCatalogueButton(1)) << "inert in a tutorial step";
    board->onClose(nullptr, 0);
    EXPECT_NE(board->getParent(), nullptr) << "the close waits for the closing step";
    feed(pb::CmdTypeTeamRanking, pb::PbPlayerCharacterValueList(), pb::CODE_ERROR_1541);
    EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_TIPS_CLOSE);
    board->onClose(nullptr, 0);
    EXPECT_NE(GuideMgr::instance().mGuideStep, GUIDE_STEP_TIPS_CLOSE) << "the bag's step follows";
    EXPECT_EQ(board->getParent(), nullptr);
}

// Jumps outside 1 to 30 are closed; the board game, the world boss and the check-in wait for their sites, the arena
// for its system; every other jump is open.
TEST_F(ServicesDailyTips, JumpAvailability) {
    const std::pair<int, bool> cases[] = {{0, false},  {31, false}, {1, true},   {4, true},   {30, true},
                                          {17, false}, {22, false}, {27, false}, {28, false}, {23, false}};
    for (const auto& [jump, open] : cases) EXPECT_EQ(Board::checkSystemUnlocked(jump), open) << jump;
}

// The activity popup pages every notice, the ended one too, newest first, each with its picture; its dots are 20
// points each, centred under the pages. A page's button opens the notice's page over the pages, and back closes
// both.
TEST_F(ServicesDailyTips, TheActivityPopupPagesEveryNotice) {
    engine::Ref<CCBPopupActivityView> activity = CCBPopupActivityView::createView();
    ASSERT_TRUE(activity);
    parent->addChild(activity.get());
    driver.step(1);
    ASSERT_EQ(activity->getPages().size(), 3u);
    EXPECT_EQ(activity->getPages()[0]->getPostMessage()->id, 7);
    EXPECT_EQ(activity->getPages()[1]->getPostMessage()->id, 5) << "ended in 2020, shown all the same";
    EXPECT_EQ(activity->getPageView()->getMaxPage(), 3);
    SMPageControl* dots = activity->getPageControl();
    ASSERT_NE(dots, nullptr);
    EXPECT_FLOAT_EQ(dots->getContentSize().width, 60);
    const PageScrollView* pages = activity->getPageView();
    EXPECT_FLOAT_EQ(dots->getPositionX(), pages->getPositionX() + 0.5f * pages->getViewSize().width - 30);
    LogCapture log;
    activity->getPages()[2]->onClickMoreBtn(nullptr, 0);
    EXPECT_TRUE(log.contains("on click get more info url = http://127.0.0.1:14163/news/welcome"));
    EXPECT_TRUE(log.contains("and open:http://127.0.0.1:14163/news/welcome"));
    EXPECT_TRUE(activity->isWebPageOpen());
    activity->onBackPressed(nullptr, 0);
    EXPECT_EQ(activity->getParent(), nullptr);
    EXPECT_FALSE(activity->isWebPageOpen());
}

// The VIP view: one page a level; with no target the bar stays empty and reads "0/" and the next level's need; a
// target past the next level's need fills the bar, then measures against the level after; a target at the top
// level's need does not move; the level number follows a new level.
TEST_F(ServicesDailyTips, TheVipBarCountsLevelAfterLevel) {
    UserData::instance()->mutableStatus().realVipLevel = 0;
    engine::Ref<CCBVipView> view = CCBVipView::createView();
    ASSERT_TRUE(view);
    parent->addChild(view.get());
    driver.step(2);
    const int count = VIPDataMgr::instance().getVipDataCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(view->getPageView()->getMaxPage(), count);
    const int first = VIPDataMgr::instance().getVipData(1)->getNeedGem();
    const int second = VIPDataMgr::instance().getVipData(2)->getNeedGem();
    EXPECT_EQ(view->getExpText()->getString(), "0/" + std::to_string(first));
    EXPECT_FLOAT_EQ(view->getBarWidth(), 0);

    view->setDisplayToReachExp(first + 10);
    for (int i = 0; i < 100 && view->getDisplayVipLevel() == 0; ++i) view->updateExpValue(0);
    EXPECT_EQ(view->getDisplayCurExp(), first);
    EXPECT_EQ(view->getDisplayVipLevel(), 1);
    driver.step(200);
    EXPECT_EQ(view->getDisplayCurExp(), first + 10);
    EXPECT_EQ(view->getExpText()->getString(), std::to_string(first + 10) + "/" + std::to_string(second));

    view->setDisplayToReachExp(VIPDataMgr::instance().getMaxGem());
    const int before = view->getDisplayCurExp();
    view->updateExpValue(0);
    EXPECT_EQ(view->getDisplayCurExp(), before) << "the top level's need does not animate";
    view->stopAni();
    EXPECT_EQ(view->getDisplayCurExp(), VIPDataMgr::instance().getMaxGem());

    view->setVipExp(40);
    UserData::instance()->mutableStatus().realVipLevel = 1;
    view->refreshView();
    EXPECT_EQ(view->getShownLevel(), 1);
    EXPECT_EQ(view->getLevelNumber()->getString(), "1");
    EXPECT_EQ(view->getPageControl()->getCurrentPage(), 1);
    EXPECT_EQ(view->getNeedText()->getString(), std::to_string(second - 40) + " gems to go");
    view->onBackPressed(nullptr, 0);
    EXPECT_EQ(view->getParent(), nullptr);
}

// A description with a written backslash and n breaks the line there; at the top level the load-time texts stay and
// the pages stay on the first.
TEST_F(ServicesDailyTips, VipPagesBreakLinesAndTheTopLevelKeepsItsTexts) {
    VIPDataMgr::instance().loadFromFile();
    const int top = VIPDataMgr::instance().getVipDataCount();
    UserData::instance()->mutableStatus().realVipLevel = top;
    engine::Ref<CCBVipView> view = CCBVipView::createView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getPageControl()->getCurrentPage(), 0);
    EXPECT_EQ(view->getNextText()->getString(), "to VIP 10");
    view->refreshView();
    EXPECT_EQ(view->getNextText()->getString(), "to VIP 10");
    EXPECT_EQ(view->getNeedText()->getString(), "0 gems to go");

    datatest::FixtureTables fixture;
    fixture.add("VIP.csv", "vipLevel\tneedGem\ttext\n1\t100\tone\\ntwo\n").install();
    engine::Ref<CCBVipView> broken = CCBVipView::createView();
    ASSERT_TRUE(broken);
    bool found = false;
    for (const auto& child : broken->getPageContainer()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) found = found || label->getString() == "one\ntwo";
    EXPECT_TRUE(found);
    datatest::useSampleTables();
    VIPDataMgr::instance().loadFromFile();
}

}  // namespace
