/*
 * Checks the team choice from its slot storage up to the popup: tapping cards in and out, which
 * places are open, server replies, the tutorial's target and the card list. The team has places 1
 * to 3 for fighters and 4 to 6 for reserves, where -1 means empty and each reserve stands behind
 * the fighter three places lower. TeamEntries writes the places through to UserData, while team
 * status, unlock rules and guide steps live in other singletons. That state outlasts a popup, so a
 * test sets what it depends on before opening one and resets what it changed.
 */
#include <gtest/gtest.h>

#include "app/archive/RandomReaderMgr.h"
#include "ccb/CharacterScreens.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/selectPlayer/TeamEntries.h"
#include "data/DataTestSupport.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/ScreensStage.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtocolData.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;
using Popup = CCBPopupSelectPlayer;

TEST(ChapterTeamEntries, SlotsOneToSixAreTheTeamAndEntryZeroStaysAside) {
    UserData* user = UserData::instance();
    TeamEntries team;
    team.clear();
    // Entry 0 has no slot in UserData. Place n is stored in slot n - 1, so place 1 goes to slot 0
    // and place 6 to slot 5. The job in entry 0 does not count as held by the team either.
    team.set(TeamEntries::kLifted, 7);
    team.set(1, 4);
    team.set(6, 9);
    EXPECT_EQ(user->getTeamSlot(0), 4);
    EXPECT_EQ(user->getTeamSlot(5), 9);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(user->getTeamSlot(slot), -1) << slot;
    EXPECT_EQ(team.all(), (std::array<int, 7>{7, 4, -1, -1, -1, -1, 9}));
    EXPECT_TRUE(team.holds(9));
    EXPECT_FALSE(team.holds(7));

    // Short campaign lists leave no stale job behind.
    Popup::fillFromLists(team, {3}, {});
    // Places that the lists do not reach are emptied, so the 9 set earlier is gone from place 6,
    // while entry 0 keeps its 7.
    EXPECT_EQ(team.all(), (std::array<int, 7>{7, 3, -1, -1, -1, -1, -1}));
    Popup::fillFromLists(team, {1, 2, 3, 8}, {4, 5, 6});
    // Fighters fill places 1 to 3 and reserves start at 4. The fourth fighter, 8, is dropped and
    // does not spill over into the reserves.
    EXPECT_EQ(team.all(), (std::array<int, 7>{7, 1, 2, 3, 4, 5, 6}));
    // The entries were written into the shared UserData, so they are cleared for the next test.
    user->clean();
}

class ChapterTeamSelect : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        // Powers rise by 100 with the job, job 0 having 100 and job 4 having 500, so a total tells
        // which cards were counted.
        roster({{0, 10, 1, 100}, {1, 10, 1, 200}, {2, 10, 1, 300}, {3, 10, 1, 400}, {4, 10, 1, 500}});
    }
    // The popup leaves the scene while the stage still exists, and the base class is torn down
    // last.
    void TearDown() override {
        if (popup) popup->removeFromParent();
        ViewHelper::stopLoading();
        driver.step(1);
        Roster::TearDown();
    }
    // Reports a missing popup with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The popup is filled for its mode before it enters the scene.
    Popup* open(int mode) {
        popup = Popup::createView();
        EXPECT_NE(popup, nullptr);
        popup->initWith(mode, 0);
        stage.scene->addChild(popup.get());
        driver.step(1);
        return popup.get();
    }
    // Calls the click handler directly, so the card's page and position do not matter, then runs
    // enough frames for the card to land. Tests that look at the shake skip this helper, as the
    // shake is checked before a frame has run.
    void tapCard(int job) {
        popup->onItemClick(popup->getListItem(job), {});
        driver.step(20);
    }
    // Locks all six places first, since the unlock points live in UserData and may still be open
    // from before.
    static void onlyOpen(std::initializer_list<int> points) {
        for (int point = 1; point <= 6; ++point) UserData::instance()->setUnlockPoint(point, false);
        for (int point : points) UserData::instance()->setUnlockPoint(point, true);
    }
    static pb::Result reply(int cmd, int code, const std::string& payload = "") {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(code);
        result.set_msg("no, not now");
        result.set_obj(payload);
        return result;
    }

    engine::Ref<Popup> popup;
};

TEST_F(ChapterTeamSelect, TheTownTeamIsReadFromTheCharactersTeamStatus) {
    PlayerInfoMgr::instance()->getPlayerInfo(1)->teamStatus = UserData::kTeamFighting;
    PlayerInfoMgr::instance()->getPlayerInfo(1)->teamIndex = 1;
    PlayerInfoMgr::instance()->getPlayerInfo(2)->teamStatus = UserData::kTeamReserve;
    PlayerInfoMgr::instance()->getPlayerInfo(2)->teamIndex = 0;
    PlayerInfoMgr::instance()->getPlayerInfo(3)->teamStatus = UserData::kTeamFighting;
    PlayerInfoMgr::instance()->getPlayerInfo(3)->teamIndex = 0;
    // Job 3 is marked as a fighter at index 0, yet being in training wins: it is left out and
    // place 1 stays empty.
    UserData::instance()->mutableStatus().trainingList = {3};
    open(Popup::kModeNormal);
    // A fighter's index 1 becomes place 2 and a reserve's index 0 becomes place 4. The total below
    // is 200 + 300 = 500.
    EXPECT_EQ(popup->getTeam().all(), (std::array<int, 7>{-1, -1, 1, -1, 2, -1, -1}));
    EXPECT_EQ(popup->getStateOf(1), CCBBagHead::kStateInTeam);
    EXPECT_EQ(popup->getStateOf(3), CCBBagHead::kStateInTraining);
    EXPECT_EQ(popup->getStateOf(4), CCBBagHead::kStateFree);
    EXPECT_NE(popup->getSlotModel(2), nullptr);
    EXPECT_EQ(popup->getTeamPowerLabel()->getString(), "Power: 500");
    EXPECT_TRUE(popup->getHireButton()->isVisible());
    EXPECT_FALSE(popup->getFightButton()->isVisible());
}

TEST_F(ChapterTeamSelect, ATappedCardFliesIntoTheFirstOpenSlotAndATapTakesItOut) {
    open(Popup::kModeNormal);
    tapCard(3);
    EXPECT_EQ(popup->getTeam().get(1), 3);
    EXPECT_EQ(popup->getStateOf(3), CCBBagHead::kStateInTeam);
    EXPECT_NE(popup->getSlotModel(1), nullptr);
    EXPECT_TRUE(popup->isTeamChanged());
    EXPECT_EQ(popup->getTeamPowerLabel()->getString(), "Power: 400");
    tapCard(4);
    EXPECT_EQ(popup->getTeam().get(2), 4);
    // The total is 400 for job 3 plus 500 for job 4.
    EXPECT_EQ(popup->getTeamPowerLabel()->getString(), "Power: 900");

    // Tapping a card of the team sends it back, as a tap on its slot does.
    tapCard(3);
    // Taking out the first card leaves a gap: job 4 stays in place 2 and does not move up.
    EXPECT_EQ(popup->getTeam().get(1), -1);
    EXPECT_EQ(popup->getStateOf(3), CCBBagHead::kStateFree);
    EXPECT_EQ(popup->getSlotModel(1), nullptr);
    EXPECT_EQ(popup->getTeamPowerLabel()->getString(), "Power: 500");
    const engine::Point slot2 = popup->getTeamPlayerViewCenter(2);
    // This goes through a real touch at the slot's centre, unlike tapCard, so it also covers how
    // the popup finds the slot that was hit.
    driver.tapAt(slot2);
    driver.step(20);
    EXPECT_EQ(popup->getTeam().get(2), -1);
    EXPECT_EQ(popup->getStateOf(4), CCBBagHead::kStateFree);
    EXPECT_EQ(popup->getTeamPowerLabel()->getString(), "Power: 0");
}

TEST_F(ChapterTeamSelect, WithNoOpenSlotLeftTheCardShakesAndTheOpenSlotsBlink) {
    // Locked places are skipped: job 0 takes place 1 and job 1 goes straight to place 4, which
    // leaves nothing for a third card.
    onlyOpen({1, 4});
    open(Popup::kModeNormal);
    tapCard(0);
    tapCard(1);
    EXPECT_EQ(popup->getTeam().get(4), 1);
    popup->onItemClick(popup->getListItem(2), {});
    EXPECT_TRUE(popup->getCard(2)->isShaking());
    // The blinking is a passing hint: it still runs after 19 frames and has ended by itself 60
    // frames later.
    driver.step(19);
    EXPECT_TRUE(popup->isBlinking());
    EXPECT_EQ(popup->getTeam().all(), (std::array<int, 7>{-1, 0, -1, -1, 1, -1, -1}));
    EXPECT_EQ(popup->getStateOf(2), CCBBagHead::kStateFree);
    driver.step(60);
    EXPECT_FALSE(popup->isBlinking());
}

TEST_F(ChapterTeamSelect, TheSingleBossTakesOnlyFightersAndCoversTheReserves) {
    open(Popup::kModeSingleBoss);
    for (int job : {0, 1, 2}) tapCard(job);
    EXPECT_EQ(popup->getTeam().all(), (std::array<int, 7>{-1, 0, 1, 2, -1, -1, -1}));
    // Places 4 to 6 are empty, but in this mode they are not offered, so three fighters make a
    // full team.
    EXPECT_EQ(popup->getNextAvailableSlot(), -1);
    popup->onItemClick(popup->getListItem(3), {});
    EXPECT_TRUE(popup->getCard(3)->isShaking());
    EXPECT_TRUE(popup->getFightButton()->isVisible());
    EXPECT_FALSE(popup->getHireButton()->isVisible());
}

TEST_F(ChapterTeamSelect, TeamsWithoutAFighterAreRefused) {
    open(Popup::kModeNormal);
    EXPECT_FALSE(popup->checkTeamLegal());
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The team needs at least one fighter"));
    // A lone reserve in place 5 needs a fighter in place 2, so the refusal now speaks of the
    // missing partner and not of the missing fighter. Filling place 2 makes the team legal.
    popup->team().set(5, 2);
    EXPECT_FALSE(popup->checkTeamLegal());
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "A reserve needs a fighter in front of it"));
    popup->team().set(2, 1);
    EXPECT_TRUE(popup->checkTeamLegal());
}

TEST_F(ChapterTeamSelect, UnlockRepliesNameThePlaceWithinItsRow) {
    onlyOpen({1});
    open(Popup::kModeNormal);
    struct Case {
        int index;
        const char* toast;
    };
    // The reply counts places from 1 to 6 but the toast counts within the row, so index 5 is
    // reserve place 5 - 3 = 2.
    for (const Case& c : {Case{5, "Reserve place 2 is open"}, Case{2, "Fighter place 2 is open"}}) {
        pb::ObjData data;
        // The id says which system the unlock belongs to, and the index says which place.
        data.set_id(Popup::kTeamUnlockSystem);
        data.set_index(c.index);
        pb::Result result = reply(pb::CmdTypeUnlockRes, pb::CODE_SUCCESS, data.SerializeAsString());
        popup->handleNetworkData(&result);
        EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, c.toast)) << c.index;
        EXPECT_TRUE(UserData::instance()->isUnlockPoint(c.index));
        // Each place has an unlock button and an info button, found by a tag base plus the place
        // number. Opening the place swaps which of the two is visible.
        EXPECT_FALSE(popup->getChildByTag(Popup::kUnlockTagBase + c.index)->isVisible());
        EXPECT_TRUE(popup->getChildByTag(Popup::kInfoTagBase + c.index)->isVisible());
    }
    // A place that no reply named must keep its unlock button.
    EXPECT_TRUE(popup->getChildByTag(Popup::kUnlockTagBase + 3)->isVisible());
    // For a refusal the toast is the message sent by the server.
    pb::Result refused = reply(pb::CmdTypeUnlockRes, 1001);
    popup->handleNetworkData(&refused);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "no, not now"));
}

// The sample's reserve places open at team levels 12, 16 and 20; before, their unlock buttons say at which.
TEST_F(ChapterTeamSelect, AReservePlaceNamesTheTeamLevelItOpensAt) {
    // The tables have to be in place before the unlock rules are read from them.
    datatest::useSampleTables();
    ASSERT_TRUE(UnlockReqMgr::instance().loadFromFile());
    onlyOpen({1, 2, 3});
    open(Popup::kModeNormal);
    for (const auto& [place, toast] : {std::pair{4, "Opens at team level 12"}, std::pair{5, "Opens at team level 16"},
                                       std::pair{6, "Opens at team level 20"}}) {
        // A child found by tag is a plain node, so it is cast and checked before it is used as a
        // button.
        auto* unlock = dynamic_cast<engine::Button*>(popup->getChildByTag(Popup::kUnlockTagBase + place));
        ASSERT_NE(unlock, nullptr) << place;
        EXPECT_TRUE(unlock->isVisible()) << place;
        popup->actionUnlock(unlock, 0);
        EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, toast)) << place;
    }
}

// Opened by the tutorial's first chapter fight with the pub's hero at hand and the second place locked, the team
// points at that place's unlock only when the unlock would go through now; a place whose level is not reached or
// whose price the player lacks would hold the tutorial at a button that only refuses, so it points at the fight.
TEST_F(ChapterTeamSelect, TheTutorialPointsAtTheSecondPlaceOnlyWhenItCanBeUnlockedNow) {
    constexpr int kPubHero = 11;
    datatest::useSampleTables();
    roster({{0, 1, 1, 100}, {kPubHero, 1, 1, 100}});
    UserData::instance()->mutableStatus().level = 1;
    UserData::instance()->mutableStatus().coin = 1000;
    struct Case {
        const char* level;
        const char* coins;
        int step;
    };
    // The player is at level 1 with 1000 coins. A price of exactly 1000 can still be paid, so the
    // unlock is pointed at; level 8 or a price of 5000 is out of reach and turns the step to the
    // fight.
    for (const Case& c : {Case{"1", "0", GUIDE_STEP_TEAM_UNLOCK_2}, Case{"1", "1000", GUIDE_STEP_TEAM_UNLOCK_2},
                          Case{"8", "0", GUIDE_STEP_TEAM_FIGHT}, Case{"1", "5000", GUIDE_STEP_TEAM_FIGHT}}) {
        TableReader::Rows rows = RandomReaderMgr::instance().readTable2DArray("unlock.csv");
        // The sample's own row for this place is taken out first, so that the pushed row is the
        // only rule for it. The size check keeps short rows from being read past their end.
        std::erase_if(rows, [](const auto& row) { return row.size() > 2 && row[0] == "3" && row[2] == "2"; });
        rows.push_back({"3", "2", "2", c.level, "0", "1", c.coins, "0", "0", "0", "0", "second place"});
        ASSERT_TRUE(UnlockReqMgr::instance().arrayToData(rows));
        onlyOpen({1});
        GuideMgr::instance().resetForTest();
        open(Popup::kModeChapter);
        // The unlock step is asked for in each case; the popup itself changes it when the unlock
        // would be refused.
        popup->setGuideInSelectPlayer(GUIDE_STEP_TEAM_UNLOCK_2);
        EXPECT_EQ(GuideMgr::instance().mGuideStep, c.step) << "level " << c.level << ", " << c.coins << " coins";
        // open only replaces the reference, so the old popup has to be taken out of the scene
        // before the next case.
        popup->removeFromParent();
        popup = nullptr;
    }
    GuideMgr::instance().resetForTest();
    // The rules are shared, so the sample's own are loaded again in place of the changed row.
    ASSERT_TRUE(UnlockReqMgr::instance().loadFromFile());
}

// An open place's info button shows the character that stands there, over the team; an empty place's does nothing.
TEST_F(ChapterTeamSelect, TheInfoButtonOfAFilledPlaceShowsItsCharacter) {
    open(Popup::kModeNormal);
    popup->team().clear();
    popup->team().set(2, 1);
    // The preview is looked for among the scene's children, because it is laid over the team popup
    // and not added inside it.
    const auto previews = [&] {
        int count = 0;
        for (const auto& child : stage.scene->getChildren())
            count += dynamic_cast<CCBPopupEquipChangingShow*>(child.get()) != nullptr;
        return count;
    };
    // The handler is told only which button was pressed; the button's tag gives the place.
    popup->initPlayerInfoView(dynamic_cast<engine::Button*>(popup->getChildByTag(Popup::kInfoTagBase + 1)), 0);
    EXPECT_EQ(previews(), 0) << "the first place is empty";
    popup->initPlayerInfoView(dynamic_cast<engine::Button*>(popup->getChildByTag(Popup::kInfoTagBase + 2)), 0);
    EXPECT_EQ(previews(), 1);
}

TEST_F(ChapterTeamSelect, ASavedTeamIsWrittenIntoTheCharactersAndARefusalKeepsIt) {
    open(Popup::kModeNormal);
    tapCard(2);
    tapCard(4);
    // Job 1 is put into the first reserve place directly, as a tap would have sent it to the next
    // open fighter place.
    popup->team().set(4, 1);
    pb::Result refused = reply(pb::CmdTypeTeamChange, 1001);
    popup->handleNetworkData(&refused);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "no, not now"));
    // Until the server agrees, the choice lives only in the popup: the characters stay unassigned
    // and the team still counts as changed, so it can be saved again.
    EXPECT_EQ(PlayerInfoMgr::instance()->getPlayerInfo(2)->teamStatus, UserData::kTeamNone);
    EXPECT_TRUE(popup->isTeamChanged());

    pb::Result saved = reply(pb::CmdTypeTeamChange, pb::CODE_SUCCESS);
    popup->handleNetworkData(&saved);
    struct Case {
        int job, status, index;
    };
    // Saving turns places back into a status and an index counted from zero within the row: place
    // 2 becomes fighter 1 and place 4 becomes reserve 0. Job 0 was not chosen and has no status.
    for (const Case& c : {Case{2, UserData::kTeamFighting, 0}, Case{4, UserData::kTeamFighting, 1},
                          Case{1, UserData::kTeamReserve, 0}, Case{0, UserData::kTeamNone, 0}}) {
        const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(c.job);
        EXPECT_EQ(info->teamStatus, c.status) << c.job;
        EXPECT_EQ(info->teamIndex, c.index) << c.job;
    }
    EXPECT_FALSE(popup->isTeamChanged());
}

TEST_F(ChapterTeamSelect, TheCardListHasTwoColumnsOfFourToAPage) {
    open(Popup::kModeNormal);
    PageScrollView* pages = popup->getPageView();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getMaxPage(), 2);
    // Cells are 106 apart and filled row by row. Card n stands in column n % 2 and row n / 2, so
    // card 4 is in the first column, two rows down, at top - 212.
    const float top = 212 - 106;
    EXPECT_EQ(popup->getListItem(0)->getPosition(), engine::Point(0, top));
    EXPECT_EQ(popup->getListItem(1)->getPosition(), engine::Point(106, top));
    EXPECT_EQ(popup->getListItem(2)->getPosition(), engine::Point(0, top - 106));
    EXPECT_EQ(popup->getListItem(4)->getPosition(), engine::Point(0, top - 212));
    // The handler is told the page left and the page reached. On the last of the two pages there
    // is no next arrow, and on the first no arrow back.
    popup->scrollViewChangePage(pages, 0, 1);
    EXPECT_FALSE(popup->getNextArrow()->isVisible());
    EXPECT_TRUE(popup->getBeforeArrow()->isVisible());
    popup->scrollViewChangePage(pages, 1, 0);
    EXPECT_TRUE(popup->getNextArrow()->isVisible());
    EXPECT_FALSE(popup->getBeforeArrow()->isVisible());
}

}  // namespace

namespace {

TEST_F(ChapterTeamSelect, PartnersStandThreeApartAndAWornCardIsMarkedAndDimmed) {
    open(Popup::kModeNormal);
    popup->team().set(2, 1);
    popup->team().set(5, 3);
    // getPartner takes a place and returns the job standing three places away: for place 2 that is
    // job 3 in place 5, and the other way round job 1. An empty partner place gives -1, and so
    // does entry 0, which has no partner.
    EXPECT_EQ(popup->getPartner(2), 3);
    EXPECT_EQ(popup->getPartner(5), 1);
    EXPECT_EQ(popup->getPartner(1), -1);
    EXPECT_EQ(popup->getPartner(0), -1);
    CCBBagHead* card = popup->getCard(4);
    ASSERT_NE(card, nullptr);
    Popup::setEquiped(true, card);
    EXPECT_NE(card->getChildByTag(Popup::kMarkerTag), nullptr);
    EXPECT_EQ(card->getOpacity(), 122);
    Popup::setEquiped(false, card);
    // The marker is checked only after a frame has run, so its removal has had time to take
    // effect.
    driver.step(1);
    EXPECT_EQ(card->getChildByTag(Popup::kMarkerTag), nullptr);
    EXPECT_EQ(card->getOpacity(), 225);
}

}  // namespace
