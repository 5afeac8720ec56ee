#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/TipCell.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "ccb/vip/CCBVipView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/TownViewTag.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;
using picks::hud;
using picks::tapNode;
using Board = CCBPopupDailyTipsView;

constexpr int kTipsLevel = 2;  // the daily tips button's level in the sample's unlock table
constexpr int kWorldBossLevel = 21;

// The player has risen to the level, and the town's systems up to it are open, as a level-up leaves them (without
// the introduction of their buttons).
void openedUpTo(int level) {
    UserData::instance()->mutableStatus().level = level;
    std::vector<int> opened;
    Village::instance()->getNewUI(opened);
}

Board* board(const journey::Driver& driver) {
    CCBVillage* village = hud(driver);
    return village ? village->getDailyTipsView() : nullptr;
}

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

bool greenToast(const journey::Driver& driver) {
    for (const std::string& toast : entryscreens::toastTexts(driver))
        if (toast.find("|0x00ff00}") != std::string::npos) return true;
    return false;
}

// The tips button on the town's top row, as a player of its level sees it.
engine::Button* tipsButton(journey::Driver& driver) {
    EXPECT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    GuideMgr::instance().closeGuide();
    UserData::instance()->mutableStatus().level = kTipsLevel;
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    bars->addDailyCheckInButton();
    driver.step(5);
    auto* button = dynamic_cast<engine::Button*>(bars->getTopRightButton(CCBVillage::TAG_TIPS_GUIDE));
    EXPECT_NE(button, nullptr);
    EXPECT_TRUE(button && button->isVisible());
    return button;
}

// Opens the board from the town's button and selects the catalogue.
Board* openOn(journey::Driver& driver, engine::Button* button, int catalogue) {
    EXPECT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !hud(driver)->getButtonView()->getIsLock(); }));
    tapNode(driver, button);
    EXPECT_TRUE(driver.await([&] { return board(driver) != nullptr; }, 30));
    if (!board(driver)) return nullptr;
    EXPECT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    if (catalogue != 1) tapNode(driver, board(driver)->getCatalogueButton(catalogue));
    driver.step(10);
    return board(driver);
}

// Scrolls the board's tip list to the tip with that name and taps its go button.
void goFrom(journey::Driver& driver, Board* tips, const std::string& name) {
    ASSERT_NE(tips, nullptr);
    const std::vector<TipsData>& list = tips->getTips();
    for (unsigned i = 0; i < list.size(); ++i) {
        if (list[i].name() != name) continue;
        engine::TableView* table = tips->getTable();
        const float row = tips->tableCellSizeForIndex(table, i).height;
        const float y =
            std::min(table->minContainerOffset().y + row * static_cast<float>(i), table->maxContainerOffset().y);
        table->setContentOffset({0, y});
        driver.step(2);
        engine::TableViewCell* cell = table->cellAtIndex(i);
        auto* tip = cell ? cell->getChildByTag<TipCell>(Board::kRowTag) : nullptr;
        ASSERT_NE(tip, nullptr) << name;
        tapNode(driver, tip->getGoButton());
        return;
    }
    ADD_FAILURE() << "no tip " << name;
}

// From the town's own tips button: the achievements (asked for with 1549, one claimed with 1550 and a green
// toast), the tips list, both rankings (1579, 1580) and the picture tip, each shown and saved; the board closes
// with the HUD shown. Its jumps then leave for their systems: a chapter list (1035), the arena (1111), the check-in
// calendar (1143), the notices (whose page opens its web page) and, at the world boss's level, the equipment, the
// board game's scene and the world boss's town, from which the way back leads to the town with its HUD.
TEST(ServicesDailyTipsJourney, TheTownsTipsButtonLeadsIntoTheTownsSystems) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    engine::Button* button = tipsButton(driver);
    ASSERT_NE(button, nullptr);

    Board* tips = openOn(driver, button, 1);
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(awaitReply(driver, [&] { return tips->getAchievements() != nullptr; }));
    EXPECT_EQ(stage.received(pb::CmdTypeAchievementList), 1u);
    driver.step(10);
    const unsigned open = tips->numberOfCellsInTableView(tips->getTable());
    ASSERT_GE(open, 1u);
    ASSERT_TRUE(entryscreens::shoot(driver, "tips-achievements.png"));
    // The loading cover of the list's request takes taps until it goes, which on a busy machine is later than the
    // reply's frames.
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    tapNode(driver, tips->getTable()->cellAtIndex(0)->getChildByTag(Board::kRowTag));
    ASSERT_TRUE(awaitReply(driver, [&] { return tips->numberOfCellsInTableView(tips->getTable()) == open - 1; }));
    EXPECT_EQ(stage.received(pb::CmdTypeAchievementReward), 1u);
    EXPECT_TRUE(greenToast(driver));
    driver.step(90);

    tapNode(driver, tips->getCatalogueButton(2));
    driver.step(10);
    EXPECT_EQ(tips->numberOfCellsInTableView(tips->getTable()), 8u);
    ASSERT_TRUE(entryscreens::shoot(driver, "tips-list.png"));

    tapNode(driver, tips->getCatalogueButton(3));
    ASSERT_TRUE(awaitReply(driver, [&] { return tips->getTeamRanking() != nullptr; }));
    driver.step(10);
    EXPECT_EQ(tips->numberOfCellsInTableView(tips->getTable()), 5u)
        << "six teams: the sixth, the player's, is not a row";
    EXPECT_EQ(tips->getOwnLabel(1)->getString(), "6");
    ASSERT_TRUE(entryscreens::shoot(driver, "tips-rankings.png"));
    tapNode(driver, tips->getNode("tapButtonNode")->getChildByTag(Board::kSubTabSecond));
    ASSERT_TRUE(awaitReply(driver, [&] { return tips->getCharacterRanking() != nullptr; }));
    driver.step(10);
    EXPECT_EQ(tips->getOwnLabel(1)->getString(), "6") << "the player's strongest hero, weaker than the sample's five";
    ASSERT_TRUE(entryscreens::shoot(driver, "tips-heroes.png"));
    EXPECT_EQ(stage.received(pb::CmdTypeTeamRanking), 1u);
    EXPECT_EQ(stage.received(pb::CmdTypeCharacterRanking), 1u);

    tapNode(driver, tips->getCatalogueButton(4));
    driver.step(10);
    EXPECT_TRUE(tips->getNode("bigMap")->isVisible());
    // The dragon's fight is grey below the world boss's level, and its text names that level.
    EXPECT_FALSE(tips->getPictureButton()->isEnabled());
    EXPECT_NE(tips->getPictureText()->getString().find("From player level 21"), std::string::npos)
        << tips->getPictureText()->getString();
    ASSERT_TRUE(entryscreens::shoot(driver, "tips-picture.png"));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(driver.await([&] { return board(driver) == nullptr; }, 60));
    EXPECT_FALSE(hud(driver)->getIsHidingAll());

    // A chapter list of this town.
    goFrom(driver, openOn(driver, button, 2), "Chapters");
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) != nullptr; }));
    EXPECT_EQ(board(driver), nullptr);
    EXPECT_EQ(stage.received(pb::CmdTypeChapterStatus), 1u);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) == nullptr; }))
        << (picks::chapters(driver) ? "chapters" : "") << ViewHelper::isLoading();
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); })) << ViewHelper::isLoading();

    // The arena.
    goFrom(driver, openOn(driver, button, 2), "Arena");
    ASSERT_TRUE(
        awaitReply(driver, [&] { return picks::popupOf<CCBPopupPVPMain>(driver, town::kTagArena) != nullptr; }));
    EXPECT_GE(stage.received(pb::CmdTypeArenaShow), 1u);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return picks::popupOf<CCBPopupPVPMain>(driver, town::kTagArena) == nullptr; }, 60));

    // The month's check-in calendar (1143), closed by its back button.
    goFrom(driver, openOn(driver, button, 2), "Check-in");
    ASSERT_TRUE(awaitReply(driver, [&] { return hud(driver)->openPopupOf<CCBPopupCheckInView>() != nullptr; }));
    EXPECT_EQ(board(driver), nullptr);
    EXPECT_EQ(stage.received(pb::CmdTypeDailyCheckInShow), 1u);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return hud(driver)->openPopupOf<CCBPopupCheckInView>() == nullptr; }, 60));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !hud(driver)->getIsHidingAll(); }));

    // The notices, whose page opens its web page; back closes both and shows the HUD.
    goFrom(driver, openOn(driver, button, 2), "Notices");
    ASSERT_TRUE(driver.await([&] { return hud(driver)->openPopupOf<CCBPopupActivityView>() != nullptr; }, 30));
    CCBPopupActivityView* notices = hud(driver)->openPopupOf<CCBPopupActivityView>();
    EXPECT_TRUE(hud(driver)->getIsHidingAll());
    EXPECT_EQ(notices->getPages().size(), 3u);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "activity.png"));
    tapNode(driver, notices->getPages()[0]->getMoreButton());
    EXPECT_TRUE(notices->isWebPageOpen());
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return hud(driver)->openPopupOf<CCBPopupActivityView>() == nullptr; }, 60));
    EXPECT_FALSE(hud(driver)->getIsHidingAll());

    // The VIP levels, which no town control opens, in the HUD's slot for them.
    {
        UserData::instance()->mutableStatus().realVipLevel = 1;
        engine::Ref<CCBVipView> vip = CCBVipView::createView();
        ASSERT_TRUE(vip);
        vip->setVipExp(300);
        vip->setDisplayToReachExp(300);
        hud(driver)->addChild(vip.get());
        hud(driver)->setVipView(vip.get());
        vip->refreshView();
        driver.step(120);
        ASSERT_TRUE(entryscreens::shoot(driver, "vip.png"));
        ASSERT_TRUE(driver.tap("backButton"));
        ASSERT_TRUE(driver.await([&] { return hud(driver)->getVipView() == nullptr; }, 60));
    }

    // From the world boss's level, the rows of the systems it has opened go through: the equipment of the first job,
    // and its back button to the town.
    openedUpTo(kWorldBossLevel);
    goFrom(driver, openOn(driver, button, 2), "Equipment");
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::popupOf<CCBPopupEquip>(driver, town::kTagEquip) != nullptr; }));
    EXPECT_EQ(board(driver), nullptr);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("equipClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::popupOf<CCBPopupEquip>(driver, town::kTagEquip) == nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));

    // The board game's scene, and its leave button back into the town.
    goFrom(driver, openOn(driver, button, 2), "Board game");
    ASSERT_TRUE(driver.awaitScene<RunningsScene>(60));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("leaveButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    button = tipsButton(driver);
    ASSERT_NE(button, nullptr);
    openedUpTo(kWorldBossLevel);

    // The world boss, once the town's synchronisation has reported it up: its town, and back.
    ASSERT_TRUE(awaitReply(driver, [] { return Village::instance()->getBossHasStart(); }));
    goFrom(driver, openOn(driver, button, 2), "World boss");
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && Village::instance()->getVillageType() == Village::kWorldBossVillage &&
               !ViewHelper::isLoading();
    }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("villageBack"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && Village::instance()->getVillageType() == Village::kNormalVillage &&
               townIsQuiet(driver);
    }));
    EXPECT_FALSE(hud(driver)->getIsHidingAll());
    townjourney::endSession();
}

// --- Gates: what the board shows and what it lets through for a player below a system's level.

// A role of level 3 in Emberhold, as the sweep's lesson leaves it.
constexpr tutorialroad::SavedRole kLevelThree{3, 40, 400, samplecities::kAshOnTheWind,
                                              samplecities::kValveForTheBellows};

// The level-3 role's board, opened from its own tips button on the tips list.
Board* levelThreeBoard(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver) {
    tutorialroad::enterSaved(stage, driver, kLevelThree);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    GuideMgr::instance().closeGuide();
    CCBVillageButtonView* bars = hud(*driver)->getButtonView();
    auto* button = dynamic_cast<engine::Button*>(bars->getTopRightButton(CCBVillage::TAG_TIPS_GUIDE));
    EXPECT_TRUE(button && button->isVisible()) << "a level-3 player has no tips button";
    return button ? openOn(*driver, button, 2) : nullptr;
}

template <class Wanted>
const Wanted* findIn(const engine::Node* node) {
    if (!node) return nullptr;
    if (const auto* wanted = dynamic_cast<const Wanted*>(node)) return wanted;
    for (const auto& child : node->getChildren())
        if (const Wanted* found = findIn<Wanted>(child.get())) return found;
    return nullptr;
}

// A node of the class on the running scene, or null.
template <class Wanted>
const Wanted* shownNode(const journey::Driver& driver) {
    return findIn<Wanted>(driver.runningScene());
}

bool toastSays(const journey::Driver& driver, const std::string& text) {
    const std::vector<std::string> toasts = entryscreens::toastTexts(driver);
    return std::any_of(toasts.begin(), toasts.end(),
                       [&](const std::string& toast) { return toast.find(text) != std::string::npos; });
}

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point a = node->convertToWorldSpace({0, 0});
    const engine::Point b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The world boss's row scrolled up until its go button stands half above the list, under the board's close: the
// close's tap closes the board and nothing else; the row's go button, which is out of the list's sight there, takes
// no part of it, and the level-3 player stays in his town.
TEST(ServicesDailyTipsJourney, TheCloseAboveARowScrolledUnderTheListsTopClosesOnlyTheBoard) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    Board* tips = levelThreeBoard(stage, driver);
    ASSERT_NE(tips, nullptr);
    const std::vector<TipsData>& list = tips->getTips();
    const auto row = std::find_if(list.begin(), list.end(), [](const TipsData& t) { return t.name() == "World boss"; });
    ASSERT_NE(row, list.end());
    const auto index = static_cast<unsigned>(row - list.begin());
    engine::Node* close = driver->find("closeButton");
    ASSERT_NE(close, nullptr);
    const engine::Rect closeBox = worldBox(close);
    const engine::Point closeCentre(closeBox.midX(), closeBox.midY());

    // The row's go button is brought up to the close's height; the list keeps it above its view's top edge.
    engine::TableView* table = tips->getTable();
    table->setContentOffset({0, table->minContainerOffset().y +
                                    tips->tableCellSizeForIndex(table, index).height * static_cast<float>(index)});
    driver->step(2);
    const auto goButton = [&]() -> engine::Button* {
        engine::TableViewCell* cell = table->cellAtIndex(index);
        auto* tip = cell ? cell->getChildByTag<TipCell>(Board::kRowTag) : nullptr;
        return tip ? tip->getGoButton() : nullptr;
    };
    ASSERT_NE(goButton(), nullptr);
    const engine::Rect shown = worldBox(goButton());
    table->setContentOffset(table->getContentOffset() + engine::Point(0, closeCentre.y - shown.midY()));
    driver->step(2);
    ASSERT_NE(goButton(), nullptr) << "the row left the list";
    ASSERT_TRUE(worldBox(goButton()).contains(closeCentre)) << "the row's go button does not lie under the close";
    ASSERT_TRUE(awaitReply(*driver, [&] { return townIsQuiet(*driver); }));
    ASSERT_TRUE(entryscreens::shoot(*driver, "tips-row-under-close.png"));

    ASSERT_TRUE(driver->tap("closeButton"));
    ASSERT_TRUE(driver->await([&] { return board(*driver) == nullptr; }, 60)) << "the close did not close the board";
    driver->step(60);
    EXPECT_FALSE(toastSays(*driver, "World boss")) << "the row's go button took the close's tap";
    EXPECT_EQ(Village::instance()->getVillageType(), Village::kNormalVillage);
    EXPECT_EQ(shownNode<CCBPopupWorldBossNotiView>(*driver), nullptr);
    EXPECT_FALSE(hud(*driver)->getIsHidingAll());
    townjourney::endSession();
}

// Each way into a system above a level-3 player's level is refused with the unlock rule's words, and what it leads to
// does not open: the board's rows stay on the board, the friends button stays in the town.
TEST(ServicesDailyTipsJourney, EveryWayIntoASystemAboveThePlayersLevelIsRefusedWithItsRule) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    Board* tips = levelThreeBoard(stage, driver);
    ASSERT_NE(tips, nullptr);
    const auto nothingOpened = [&] {
        return Village::instance()->getVillageType() == Village::kNormalVillage && picks::town(*driver) != nullptr &&
               shownNode<CCBPopupWorldBossNotiView>(*driver) == nullptr &&
               picks::popupOf<CCBPopupEquip>(*driver, town::kTagEquip) == nullptr &&
               shownNode<CCBPopupFriend>(*driver) == nullptr;
    };
    const struct {
        const char* row;  // a row of the tips list, or none for the HUD's friends button
        const char* refusal;
    } ways[] = {
        {"World boss", "World boss is still locked. Needs player level 21"},
        {"Equipment", "Equipment is still locked. Needs player level 10"},
        {"Board game", "Board game is still locked. Needs player level 4"},
        {nullptr, "Friends is still locked. Needs player level 5"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.refusal);
        ASSERT_TRUE(
            awaitReply(*driver, [&] { return townIsQuiet(*driver) && entryscreens::toastTexts(*driver).empty(); }));
        if (way.row) {
            goFrom(*driver, board(*driver), way.row);
        } else {
            ASSERT_TRUE(driver->tap("closeButton"));
            ASSERT_TRUE(driver->await([&] { return board(*driver) == nullptr; }, 60));
            ASSERT_TRUE(awaitReply(*driver, [&] { return townIsQuiet(*driver); }));
            CCBVillageButtonView* bars = hud(*driver)->getButtonView();
            if (!bars->getIsShowingMenu()) {
                ASSERT_TRUE(driver->tap("menuBtn"));
            }
            ASSERT_TRUE(awaitReply(*driver, [&] { return townIsQuiet(*driver) && !bars->getIsLock(); }));
            driver->step(30);
            engine::Button* friends = bars->getBarButton(CCBVillageButtonView::SITE_FRIENDS);
            ASSERT_NE(friends, nullptr);
            tapNode(*driver, friends);
        }
        ASSERT_TRUE(driver->await([&] { return toastSays(*driver, way.refusal); }, 30))
            << "no refusal; toasts: " << ::testing::PrintToString(entryscreens::toastTexts(*driver));
        driver->step(30);
        EXPECT_TRUE(nothingOpened());
        if (way.row) {
            EXPECT_NE(board(*driver), nullptr) << "a refused row closed the board";
        }
    }
    EXPECT_EQ(stage.received(pb::CmdTypeSocietyList), 0u);
    townjourney::endSession();
}

}  // namespace
