/*
 * Exercises the pub with its hero cards, pages, fragment card and unlock celebration, and then the
 * leader chooser and the hero preview. Replies are built as protobuf results and handed to the
 * pub's handleNetworkData; what the pub wants from the rest of the game is read as actions drained
 * from ActionManager. Guide step, loading state and action queue are shared singletons or static
 * state, so the pub fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/CharacterScreens.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/pub/CCBPubSection.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;

// The defaults describe a hero with no sign number and a power of 300, the power the card test
// expects to read back.
pb::PbPubInfo entry(int job, int num, int reqNum, int tips = 0, int power = 300) {
    pb::PbPubInfo info;
    info.set_characterid(job);
    info.set_tips(tips);
    info.set_num(num);
    info.set_reqnum(reqNum);
    info.set_charactervalue(power);
    return info;
}

pb::Result pubList(const std::vector<pb::PbPubInfo>& entries) {
    pb::PbPubInfoList list;
    for (const pb::PbPubInfo& e : entries) *list.add_pbpubinfo() = e;
    pb::Result result;
    result.set_cmd(pb::CmdTypePubViewShow);
    result.set_code(pb::CODE_SUCCESS);
    result.set_obj(protocol::serializePartial(list));
    return result;
}

// The index carries the job plus one, so unlocked(2) sends 3 and the celebration has to name
// character 2. The message text is set for accepted replies too; only the code decides the
// outcome.
pb::Result unlocked(int job, int code = pb::CODE_SUCCESS) {
    pb::ObjData data;
    data.set_id(2);
    data.set_index(job + 1);
    pb::Result result;
    result.set_cmd(pb::CmdTypeUnlockRes);
    result.set_code(code);
    result.set_msg("not now");
    result.set_obj(protocol::serializePartial(data));
    return result;
}

// The pub's seven heroes of the sample: the first with its fragments complete.
std::vector<pb::PbPubInfo> seven() {
    // Jobs skip from 7 to 11, so a card's index is not its job: card 0 is job 2 and card 6 is job
    // 11.
    return {entry(2, 10, 10, 1), entry(3, 4, 10, 2), entry(4, 2, 20),    entry(5, 0, 30),
            entry(6, 6, 10),     entry(7, 1, 10, 1), entry(11, 3, 40, 2)};
}

// Takes actions until the queue returns null, so a call also serves as a reset. The caller owns
// what it gets, in posting order.
std::vector<std::unique_ptr<Action>> takePosted() {
    std::vector<std::unique_ptr<Action>> actions;
    while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction())
        actions.push_back(std::move(action));
    return actions;
}

// Searches direct children only and returns the first of the wanted type. The pointer is borrowed
// from the node, so it must not be used once the child is released.
template <class Popup>
Popup* childOf(engine::Node* node) {
    for (const engine::Ref<engine::Node>& child : node->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child.get())) return found;
    return nullptr;
}

class ServicesPub : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{1, 5, 1, 120}});
        // A guide step left over from another test would decide which heroes may be hired or
        // searched, so the guide starts clean.
        GuideMgr::instance().resetForTest();
        pub = CCBPopupPubView::createView();
        ASSERT_NE(pub, nullptr);
        stage.scene->addChild(pub.get());
        // Actions posted while the pub opens are dropped, so tests can count exactly what their
        // own calls post.
        takePosted();
    }
    void TearDown() override {
        takePosted();
        // A test may end while a request is still shown as loading; that state is static and would
        // carry over to the next test.
        ViewHelper::stopLoading();
        GuideMgr::instance().resetForTest();
        Roster::TearDown();
    }
    // Taking the result by value gives a temporary an address, which handleNetworkData needs.
    void feed(pb::Result result) { pub->handleNetworkData(&result); }
    // A card's tag is its index in the reply. The tags are sorted because the order in which the
    // pub holds its cards depends on the paging that loaded them.
    std::vector<int> tags() const {
        std::vector<int> out;
        for (const auto& card : pub->getCards()) out.push_back(card->getTag());
        std::sort(out.begin(), out.end());
        return out;
    }

    // This reference keeps the pub alive after it leaves the scene, so tests can still ask it for
    // its parent.
    engine::Ref<CCBPopupPubView> pub;
};

// Cards and pages: n entries and the closing card make n + 1 cards, three to a page, one page under four cards.
TEST_F(ServicesPub, TheEntriesAndTheClosingCardFillPagesOfThree) {
    struct Case {
        int entries, pages;
        bool next;
    };
    // 7 entries make 8 cards and 3 pages, 3 make 4 cards and 2 pages, and 2 make 3 cards on a
    // single page, where no next arrow is shown. The lists go to the same pub, so each one has to
    // replace the pages of the last.
    for (const Case& c : {Case{7, 3, true}, Case{3, 2, true}, Case{2, 1, false}}) {
        const std::vector<pb::PbPubInfo> all = seven();
        const std::vector<pb::PbPubInfo> list(all.begin(), all.begin() + c.entries);
        feed(pubList(list));
        EXPECT_EQ(pub->getPageCount(), c.pages) << c.entries;
        EXPECT_EQ(pub->getPagedView()->getMaxPage(), c.pages) << c.entries;
        EXPECT_EQ(pub->getNextPageButton()->isVisible(), c.next) << c.entries;
        EXPECT_FALSE(pub->getPrePageButton()->isVisible());
        // At first at most six hero cards are loaded, and the closing card is added whatever the
        // page: 7 entries give 7 children, 3 give 4 and 2 give 3.
        EXPECT_EQ(pub->getContainer()->getChildrenCount(), static_cast<size_t>(std::min(c.entries, 6) + 1));
        EXPECT_FALSE(ViewHelper::isLoading());
    }
}

TEST_F(ServicesPub, AnEmptyListBuildsNoPagesNoClosingCardAndNoArrows) {
    // The rule of one card more than entries does not hold for zero: without entries there is no
    // closing card and the paged view stays null.
    feed(pubList({}));
    EXPECT_EQ(pub->getPagedView(), nullptr);
    EXPECT_TRUE(pub->getCards().empty());
    EXPECT_FALSE(pub->getNextPageButton()->isVisible());
    EXPECT_FALSE(pub->getPrePageButton()->isVisible());
}

// A card shows its hero: complete fragments make the hire button the active one with a green counter; otherwise
// the find button; the sign shows only where its picture exists, and the stars follow the hero's grade.
TEST_F(ServicesPub, ACardShowsTheHeroItsFragmentsAndTheButtonTheyAllow) {
    feed(pubList({entry(2, 10, 10, 1), entry(3, 4, 10, 9)}));
    CCBPubSection* complete = pub->getCard(0);
    CCBPubSection* partial = pub->getCard(1);
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(complete->getActiveButton(), complete->getHireButton());
    EXPECT_TRUE(complete->getHireButton()->isVisible());
    EXPECT_FALSE(complete->getFindButton()->isVisible());
    EXPECT_EQ(complete->getRetainLabel()->getString(), "Fragments 10/10");
    EXPECT_EQ(complete->getRetainLabel()->getColor(), (engine::Color3B{0, 255, 0}));
    EXPECT_TRUE(complete->getSign()->isVisible());
    // The reply carries no grade, so the stars have to come from the hero's own data.
    EXPECT_EQ(complete->visibleStars(), 3);  // Cerys's grade
    EXPECT_EQ(partial->getActiveButton(), partial->getFindButton());
    EXPECT_FALSE(partial->getHireButton()->isVisible());
    EXPECT_EQ(partial->getRetainLabel()->getString(), "Fragments 4/10");
    EXPECT_FALSE(partial->getSign()->isVisible()) << "no tavern_sign9.png";
    EXPECT_EQ(partial->visibleStars(), 4);
    EXPECT_EQ(partial->getCharacterValue(), 300);
}

// Paging loads the window around the page: three cards before it to six after it, the rest dropped; a hero hired
// while the pub is open stays hired when his card is made again.
TEST_F(ServicesPub, PagingLoadsItsWindowAndAHiredHeroStaysHired) {
    // Twelve entries and the closing card make 13 cards, which is five pages, numbered 0 to 4.
    std::vector<pb::PbPubInfo> many = seven();
    for (int job : {8, 9, 10, 1, 0}) many.push_back(entry(job, 1, 10));
    feed(pubList(many));  // twelve entries
    EXPECT_EQ(tags(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    feed(unlocked(2));
    ASSERT_TRUE(pub->getCard(0)->isHired());
    CCBPopupUnlockAnimation* party = childOf<CCBPopupUnlockAnimation>(stage.scene.get());
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->getCharacterId(), 2);
    // The celebration is taken off the scene before paging goes on, so the rest of the test deals
    // with the pub alone.
    party->removeFromParent();

    // The arguments are the page left and the page reached. Page 3 starts at card 9, so the window
    // runs from 9 - 3 = 6 to 9 + 6 = 15 and is cut at the last entry, 11.
    pub->scrollViewChangePage(pub->getPagedView(), 0, 3);
    EXPECT_EQ(tags(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(pub->getPrePageButton()->isVisible());
    EXPECT_TRUE(pub->getNextPageButton()->isVisible());
    // Page 4 starts at 12, the closing card, so only the three entries before it remain loaded.
    pub->scrollViewChangePage(pub->getPagedView(), 3, 4);  // the last of five pages
    EXPECT_EQ(tags(), (std::vector<int>{9, 10, 11}));
    EXPECT_FALSE(pub->getNextPageButton()->isVisible());
    pub->scrollViewChangePage(pub->getPagedView(), 4, 0);
    EXPECT_EQ(tags(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));  // up to six after page 0
    ASSERT_NE(pub->getCard(0), nullptr);
    // Card 0 was dropped on page 3 and made again on the way back, so the hire must be remembered
    // by the pub and not by the card.
    EXPECT_TRUE(pub->getCard(0)->isHired());
    EXPECT_FALSE(pub->getCard(0)->getActiveButton()->isEnabled());
    EXPECT_FALSE(pub->getCard(1)->isHired());
    EXPECT_FALSE(ViewHelper::isLoading());
    // Job 0 fills the list though it is no hero; its portrait is the one the developer menu's pet card uses.
    EXPECT_EQ(driver.takeProblems(), std::vector<std::string>{});
}

// A card is selected by a touch inside it; a second list forgets the selection with the cards it destroys.
TEST_F(ServicesPub, ATouchSelectsACardAndANewListForgetsTheSelection) {
    feed(pubList(seven()));
    CCBPubSection* second = pub->getCard(1);
    const engine::Size size = second->getContentSize();
    // The tap needs a world position, so the point near the card's top edge is converted from the
    // card's own coordinates. The size is kept because a card of the next list is tapped at the
    // same spot.
    driver.tapAt(second->convertToWorldSpace({size.width / 2, size.height - 20}));
    driver.step(2);
    EXPECT_EQ(pub->getSelectedCard(), second);
    EXPECT_TRUE(second->isSelected());
    driver.tapAt({20, 620});
    driver.step(2);
    EXPECT_EQ(pub->getSelectedCard(), second) << "a touch outside every card changes nothing";

    // The old cards are destroyed here, so the pointer taken above is dead afterwards and the next
    // card is looked up again.
    feed(pubList(seven()));
    EXPECT_EQ(pub->getSelectedCard(), nullptr);
    CCBPubSection* again = pub->getCard(2);
    driver.tapAt(again->convertToWorldSpace({size.width / 2, size.height - 20}));
    driver.step(2);
    EXPECT_EQ(pub->getSelectedCard(), again);
}

// A refused hire toasts and changes nothing; an unlock of a hero without a card only reports the unlock.
TEST_F(ServicesPub, ARefusedOrForeignUnlockShowsNoCelebration) {
    feed(pubList(seven()));
    feed(unlocked(2, pb::CODE_ERROR_9997));
    EXPECT_FALSE(pub->getCard(0)->isHired());
    // Job 9 is not among the seven entries, so there is no card to mark; neither this unlock nor
    // the refused one may enter the hired list.
    feed(unlocked(9));
    EXPECT_EQ(childOf<CCBPopupUnlockAnimation>(stage.scene.get()), nullptr);
    EXPECT_TRUE(pub->getHired().empty());
}

// The tutorial's pub steps let only their own hero be hired or searched.
TEST_F(ServicesPub, DuringThePubLessonsOnlyTheirHeroActs) {
    feed(pubList(seven()));
    struct Case {
        int step, job;
        bool allowed;
    };
    // Without a pub step any hero may act; GUIDE_STEP_PUB_SECTION_THIRD allows job 2 and
    // GUIDE_STEP_PUB_SECTION allows job 11.
    for (const Case& c : {Case{GUIDE_STEP_NONE, 3, true}, Case{GUIDE_STEP_PUB_SECTION_THIRD, 2, true},
                          Case{GUIDE_STEP_PUB_SECTION_THIRD, 11, false}, Case{GUIDE_STEP_PUB_SECTION, 11, true},
                          Case{GUIDE_STEP_PUB_SECTION, 2, false}}) {
        GuideMgr::instance().mGuideStep = c.step;
        EXPECT_EQ(CCBPubSection::guideAllows(c.job), c.allowed) << c.step << " " << c.job;
    }
    // The step is cleared before the click, since card 1 is job 3, which neither pub step allows.
    GuideMgr::instance().mGuideStep = GUIDE_STEP_NONE;
    pub->getCard(1)->onClickFindTatter(nullptr, 0);
    std::vector<std::unique_ptr<Action>> posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_FRAGMENT_DRAW);
    EXPECT_EQ(pub->getParent(), nullptr) << "the pub leaves for the draw";
}

TEST_F(ServicesPub, TheTeamButtonLeavesForTheTeamAndBackAsksTheTownToClose) {
    feed(pubList(seven()));
    // Back posts a request to close, whereas the team button further down also takes the pub off
    // its parent itself.
    pub->onBackPressed(nullptr, 0);
    std::vector<std::unique_ptr<Action>> posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_CLOSE_PUB);
    pub->showTeamView(nullptr, 0);
    posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_TEAM_SELECT);
    EXPECT_EQ(posted[0]->iParam1, 0);
    EXPECT_EQ(pub->getParent(), nullptr);
}

// The fragment card locks the pub's cards and paging while it is open; its pieces stand on the card's grid, and
// complete fragments show only the hire button.
TEST_F(ServicesPub, TheFragmentCardLocksThePubUntilItsBackButton) {
    feed(pubList(seven()));
    pb::PbCharacterFragmentStatus status;
    status.set_characterid(3);
    status.set_nowgrade(0);
    status.set_reqnum(10);
    status.set_nownum(10);
    pub->addTatterView(status);
    CCBPopupTatterView* card = pub->getTatterView();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(pub->getCard(0)->isClickable());
    EXPECT_FALSE(pub->getPagedView()->isTouchEnabled());
    EXPECT_TRUE(card->getHireButton()->isVisible());
    EXPECT_FALSE(card->getFindButton()->isVisible());
    EXPECT_EQ(card->getRetainLabel()->getString(), "10/10");
    ASSERT_EQ(card->getPieces()->getChildrenCount(), 6u);
    // Two columns at x -75 and 75 and three rows at y 150, 0 and -150. The pieces are compared in
    // child order, row by row, so both the places and the order count.
    const std::vector<engine::Point> grid{{-75, 150}, {75, 150}, {-75, 0}, {75, 0}, {-75, -150}, {75, -150}};
    for (size_t k = 0; k < grid.size(); ++k) EXPECT_EQ(card->getPieces()->getChildren()[k]->getPosition(), grid[k]);

    // Back has to undo both locks, or the pub would stay on screen without reacting to touches.
    card->onBackPressed(nullptr, 0);
    EXPECT_EQ(pub->getTatterView(), nullptr);
    EXPECT_TRUE(pub->getCard(0)->isClickable());
    EXPECT_TRUE(pub->getPagedView()->isTouchEnabled());
}

TEST_F(ServicesPub, AFragmentCardOfAnUnknownHeroStillCountsItsFragments) {
    pb::PbCharacterFragmentStatus status;
    status.set_characterid(77);
    status.set_nowgrade(0);
    status.set_reqnum(10);
    status.set_nownum(4);
    pub->addTatterView(status);
    CCBPopupTatterView* card = pub->getTatterView();
    ASSERT_NE(card, nullptr);
    // An unknown hero has no picture to cut into pieces, but the counter and the button depend
    // only on the numbers: 4 of 10 leaves the find button.
    EXPECT_EQ(card->getPieces()->getChildrenCount(), 0u);
    EXPECT_EQ(card->getRetainLabel()->getString(), "4/10");
    EXPECT_TRUE(card->getFindButton()->isVisible());
    EXPECT_FALSE(card->getHireButton()->isVisible());
}

// Each test sets its own roster and leader before creating a popup, because the popup lays out its
// heads as it is created.
class ServicesLeader : public Roster {
protected:
    void TearDown() override {
        ViewHelper::stopLoading();
        Roster::TearDown();
    }
};

// Heads four to a row from the last hero to the first, the leader marked; the container rises a row for each full
// four.
TEST_F(ServicesLeader, HeadsStandFourToARowWithTheLeaderMarked) {
    roster({{1, 5, 1, 100}, {2, 3, 1, 90}, {3, 2, 1, 80}, {4, 1, 1, 70}});
    UserData::instance()->setTeamLeaderId(3);
    engine::Ref<CCBPopupChangeLeader> popup = CCBPopupChangeLeader::createView();
    ASSERT_NE(popup, nullptr);
    // A row is 110 high. Four heroes give 4 / 4 = 1 extra row on top of the first, so the height
    // is 220 although the heads fill one row, which stands at y 110.
    EXPECT_EQ(popup->getHeadContainer()->getContentSize().height, 220);
    ASSERT_EQ(popup->getHeads().size(), 4u);
    const std::vector<int> order{4, 3, 2, 1};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(popup->getHeads()[i]->getJob(), order[i]);
        EXPECT_EQ(popup->getHeads()[i]->getPosition(), (engine::Point{10 + 110.0f * i, 110}));
        EXPECT_EQ(popup->getHeads()[i]->isSelectedHead(), order[i] == 3);
    }
    EXPECT_EQ(popup->getSelectedJob(), 3);
}

TEST_F(ServicesLeader, ConfirmingTheLeaderAsHeIsClosesWithoutARequestAndAnotherAsksForTheChange) {
    roster({{1, 5, 1, 100}, {2, 3, 1, 90}});
    UserData::instance()->setTeamLeaderId(1);
    engine::Ref<CCBPopupChangeLeader> popup = CCBPopupChangeLeader::createView();
    ASSERT_NE(popup, nullptr);
    stage.scene->addChild(popup.get());
    popup->onClickOk(nullptr, 0);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(ViewHelper::isLoading());

    popup = CCBPopupChangeLeader::createView();
    stage.scene->addChild(popup.get());
    // playerInfo reads the chosen job from the sender's tag, so a bare node tagged 2 can stand in
    // for the head's button.
    engine::Ref<engine::Node> button = engine::Node::create();
    button->setTag(2);
    popup->playerInfo(button.get(), 0);
    EXPECT_EQ(popup->getSelectedJob(), 2);
    EXPECT_TRUE(popup->getSelectedHead()->isSelectedHead());
    // Heads run from the last hero to the first, so index 0 is job 2 and index 1 is job 1, the old
    // leader.
    EXPECT_FALSE(popup->getHeads()[1]->isSelectedHead()) << "the old leader's head is unmarked";
    popup->onClickOk(nullptr, 0);
    EXPECT_TRUE(ViewHelper::isLoading()) << "the change is asked for";
    // The popup closes as soon as the request is made and does not wait for the answer.
    EXPECT_EQ(popup->getParent(), nullptr);
}

using ServicesPreview = ServicesLeader;

// The preview of a pub hero: three figures, the hero's grade in stars moved to stay centred, the growth of its
// grade row and the power given.
TEST_F(ServicesPreview, APubHeroShowsThreeStagesItsStarsGrowthAndPower) {
    roster({{1, 5, 1, 100}});
    engine::Ref<CCBPopupEquipChangingShow> preview = CCBPopupEquipChangingShow::createView();
    ASSERT_NE(preview, nullptr);
    // The position is read before the hero is set, because setting it moves the star node.
    const float x0 = preview->getStarNode()->getPositionX();
    preview->initViewInfo(3, 0, 777);  // Dariel, grade 4
    for (int stage = 0; stage < 3; ++stage) EXPECT_NE(preview->getModel(stage), nullptr) << stage;
    int shown = 0;
    for (int i = 1; i <= 6; ++i) shown += preview->getStarNode()->getChildByTag(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // Four of six stars leave two hidden. The stars are 200 / 5 = 40 apart, and half of the freed
    // width, 2 x 40 x 0.5 = 40, moves the row to the right to keep it centred.
    EXPECT_EQ(preview->getStarNode()->getPositionX(), x0 + 2 * (200.0f / 5) * 0.5f);
    EXPECT_EQ(preview->getPowerValueLabel()->getString(), "777");
    EXPECT_FALSE(preview->showsOwnCharacter());
}

TEST_F(ServicesPreview, AnOwnHeroShowsItsLookAndLevelInTheMiddleStage) {
    roster({{1, 7, 2, 150}});
    engine::Ref<CCBPopupEquipChangingShow> preview = CCBPopupEquipChangingShow::createView();
    ASSERT_NE(preview, nullptr);
    preview->initViewWithPlayerInfo(1);
    EXPECT_TRUE(preview->showsOwnCharacter());
    // An owned hero has one look to show, so the outer stages hold no figure and are hidden. Level
    // 7 and power 150 come from the roster row, not from arguments.
    EXPECT_EQ(preview->getModel(0), nullptr);
    EXPECT_NE(preview->getModel(1), nullptr);
    EXPECT_FALSE(preview->getStageHolder(0)->isVisible());
    EXPECT_FALSE(preview->getStageHolder(2)->isVisible());
    EXPECT_EQ(preview->getDesc(1)->getString(), "LV:7");
    EXPECT_EQ(preview->getPowerValueLabel()->getString(), "150");
}

TEST(ServicesPreviewGrowth, TheGrowthValueIsWrittenInAtMostSixDigits) {
    // The text is 1 plus the value in percent, without trailing zeros: 20 gives 1.2 and 5 gives
    // 1.05, while -100 cancels the base and gives 0.
    EXPECT_EQ(CCBPopupEquipChangingShow::growthText(0), "1");
    EXPECT_EQ(CCBPopupEquipChangingShow::growthText(20), "1.2");
    EXPECT_EQ(CCBPopupEquipChangingShow::growthText(5), "1.05");
    EXPECT_EQ(CCBPopupEquipChangingShow::growthText(-100), "0");
}

}  // namespace
