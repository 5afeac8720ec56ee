/*
 * Plays both sides of the lucky box screen, feeding it serialized server replies by hand and
 * checking what it shows, sends and reports. A list reply lays out two-box cards; a section's
 * actionCheck starts a draw, sometimes after a question, and the fed reply opens a reveal on top
 * that stays until OK is pressed or it is removed. The loading indicator tells whether a request
 * went out. The tutorial, the game flags and the analytics log are singletons shared between
 * tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/action/ActionType.h"
#include "app/startup/GameFlag.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/lucky/CCBCharacterFragmentCard.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "chapter/ChapterScreensFixture.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "host/Analytics.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using Screen = CCBFragmentGetView;

// With the id alone this is a free box that is ready to open. Currency 1 is coins and 2 is gems,
// and cd is in seconds.
pb::PbLuckyBox box(int id, int cd = 0, int currency = 1, int price = 0, bool paid = false) {
    pb::PbLuckyBox b;
    b.set_boxid(id);
    b.set_cdtime(cd);
    b.set_currencytype(currency);
    b.set_currencyvalue(price);
    b.set_payflag(paid);
    return b;
}

// The kind decides how the values are read: 1 is an item id, 2 a pet id and its stars, 3
// fragments, 4 coins. An item id can also stand for a whole character, as 8102 does below.
pb::PbLuckyBoxResult result(int kind, std::initializer_list<int> values) {
    pb::PbLuckyBoxResult r;
    r.set_datatype(kind);
    for (int v : values) r.add_value(v);
    return r;
}

// Wraps the lists as the screen gets them from the network: a partly filled list serialized into
// the result's obj. The message is set on success too, so the code alone tells a refusal from a
// good reply.
pb::Result reply(int cmd, const std::vector<pb::PbLuckyBox>& boxes,
                 const std::vector<pb::PbLuckyBoxResult>& results = {}, int code = pb::CODE_SUCCESS) {
    pb::PbLuckyBoxList list;
    for (const pb::PbLuckyBox& b : boxes) *list.add_luckybox() = b;
    for (const pb::PbLuckyBoxResult& r : results) *list.add_luckyboxresult() = r;
    pb::Result out;
    out.set_cmd(cmd);
    out.set_code(code);
    out.set_msg("no draw now");
    out.set_obj(protocol::serializePartial(list));
    return out;
}

// The sample's boxes as the stand-in gives them: 1 free, 2 for coins, 3 free, 4 for gems.
std::vector<pb::PbLuckyBox> sampleBoxes() {
    // Boxes 1 and 2 share the first card, 3 and 4 the second. Box 3 has the gem currency but no
    // price, so its draw goes out without a question, unlike box 4's.
    return {box(1), box(2, 0, 1, 500, true), box(3, 0, 2, 0), box(4, 0, 2, 30, true)};
}

// Counts since the fixture cleared the recorder, so within one test the number only grows: a draw
// that must not be reported leaves it as it was.
int purchases() {
    int count = 0;
    for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onPurchase") ++count;
    return count;
}

class MinigameLuckyBox : public chaptertest::ChapterScreens {
protected:
    // The box and fragment tables are loaded before the screen is created, and the singletons are
    // put back to a known state first, so that a tutorial step or a skip flag left by another test
    // can't change what a press does.
    MinigameLuckyBox() {
        LuckyBoxDataMgr::instance().loadDataFromFile();
        CharacterFragmentDataMgr::instance().loadFromFile();
        GameFlag::instance()->set(GameFlag::SKIP_FRAGMENT_GET, false);
        GuideMgr::instance().resetForTest();
        host::AnalyticsRecorder::clear();
        screen = Screen::createView();
        EXPECT_NE(screen, nullptr);
        scene()->addChild(screen.get());
        driver.step(1);
    }
    // Takes the screen off the scene before the shared state is reset, then runs a frame, so
    // nothing of this test is left on the stage for the next one.
    ~MinigameLuckyBox() override {
        if (screen) screen->removeFromParent();
        GuideMgr::instance().resetForTest();
        GameFlag::instance()->set(GameFlag::SKIP_FRAGMENT_GET, false);
        driver.step(1);
    }
    // The handler takes a pointer to a result it may change, so it gets a copy; that also lets
    // tests pass temporaries. It runs within the call, so its effects can be checked on the next
    // line.
    void feed(const pb::Result& result) {
        pb::Result copy = result;
        screen->handleNetworkData(&copy);
    }
    void showSample() { feed(reply(pb::CmdTypeLuckyBoxShow, sampleBoxes())); }
    // Looks the section up anew on each call because a new box list replaces the cards and their
    // sections; a pointer kept across such a list would be stale. Gives null for a box that has no
    // section.
    CCBFragmentSection* section(int boxId) const {
        for (CCBFragmentSection* s : screen->getSections())
            if (s->getBoxId() == boxId) return s;
        return nullptr;
    }
    // Searches the screen's direct children, so null means that no question is open, either
    // because it was answered or because none was asked.
    CCBPopupConfirmView* confirm() const {
        for (const engine::Ref<engine::Node>& child : screen->getChildren())
            if (auto* view = dynamic_cast<CCBPopupConfirmView*>(child.get())) return view;
        return nullptr;
    }
    // Frames until the reveal has dealt its cards and waits (OK shown), at most ten seconds.
    bool revealWaits() {
        return driver.await(
            [&] {
                // The view is fetched again on each frame, so a reveal that has closed counts as
                // not waiting instead of being read after its end. Filing is ruled out because an
                // OK pressed during it is ignored.
                FragmentRewardView* view = screen->getRewardView();
                return view && view->isStarted() && view->getOkButton()->isVisible() && !view->isFiling();
            },
            300);
    }

    // An owning reference, so the screen can still be examined after it has been taken off the
    // scene.
    engine::Ref<Screen> screen;
};

TEST_F(MinigameLuckyBox, OneCardPerGroupInGroupOrderWithTheBoxesByTheirOrderAndASecondListReplacesThem) {
    // The ids come shuffled, so the order checked below can't be the reply's own. Box 9 belongs to
    // no card and is dropped: five boxes give two cards and four sections.
    feed(reply(pb::CmdTypeLuckyBoxShow, {box(4), box(1), box(3), box(2), box(9)}));
    ASSERT_EQ(screen->getCards().size(), 2u);
    CCBFragmentCard* first = screen->getCards()[0];
    CCBFragmentCard* second = screen->getCards()[1];
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(second->getTag(), 2);
    EXPECT_EQ(first->getBoxAId(), 1);
    EXPECT_EQ(first->getBoxBId(), 2);
    EXPECT_EQ(second->getBoxAId(), 3);
    EXPECT_EQ(second->getBoxBId(), 4);
    // luckbag_bg is 310 wide: centres at 155 + 166 and one step of 410 further, the row at 320 - 50.
    EXPECT_FLOAT_EQ(first->getPositionX() + first->getContentSize().width / 2, 321);
    // Positions are the cards' lower left corners, hence the half width added to reach the centre:
    // 321 + 410 = 731.
    EXPECT_FLOAT_EQ(second->getPositionX() + second->getContentSize().width / 2, 731);
    EXPECT_FLOAT_EQ(first->getPositionY() + first->getContentSize().height / 2, 270);
    std::vector<int> order;
    for (CCBFragmentSection* s : screen->getSections()) order.push_back(s->getBoxId());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(first->getTitleLabel()->getString(), "Copper box");
    EXPECT_EQ(first->getBackTitleLabel()->getString(), "Everyday boxes");
    EXPECT_EQ(second->getBackTitleLabel()->getString(), "Treasure chests");
    EXPECT_EQ(section(2)->getCheckButton()->getTitleForState(engine::ControlState::Normal), "Silver draw");
    EXPECT_EQ(section(1)->getPriceLabel()->getString(), "Free");

    // The next list lays the cards out afresh: the old ones leave the screen.
    engine::Ref<CCBFragmentCard> old(first);
    // The reference taken above keeps the old card alive, so it can still be asked for its parent
    // once the screen has let go of it.
    feed(reply(pb::CmdTypeLuckyBoxShow, {box(1), box(2)}));
    EXPECT_EQ(old->getParent(), nullptr);
    ASSERT_EQ(screen->getCards().size(), 1u);
    EXPECT_EQ(screen->getSections().size(), 2u);

    // An empty list leaves the cards as they are; a group of one box gives an empty card.
    feed(reply(pb::CmdTypeLuckyBoxShow, {}));
    EXPECT_EQ(screen->getCards().size(), 1u);
    feed(reply(pb::CmdTypeLuckyBoxShow, {box(1), box(2), box(3)}));
    ASSERT_EQ(screen->getCards().size(), 2u);
    EXPECT_FALSE(screen->getCards()[1]->isFilled());
    // Box 3 came without its partner, so its card adds no section and the count stays at two
    // although three boxes were sent.
    EXPECT_EQ(screen->getSections().size(), 2u);
    screen->getCards()[1]->openBackFace(nullptr, 0);
    EXPECT_FALSE(screen->getIsAnimating());
}

TEST_F(MinigameLuckyBox, TheFrontTurnsOnceForTwoQuickPressesAndBackAgain) {
    showSample();
    CCBFragmentCard* card = screen->getCards()[0];
    card->openBackFace(nullptr, 0);
    // Comes in the same frame as the first press. Were it accepted, it would turn the card back
    // and the front would count as shown again.
    card->openBackFace(nullptr, 0);
    EXPECT_TRUE(screen->getIsAnimating());
    // This flag names the face being turned to and changes at once; which face is visible is
    // settled only by the animation, so that is checked after the frames below.
    EXPECT_FALSE(card->isFrontShown());
    driver.step(40);  // two halves of 0.3 s at 60 frames a second
    EXPECT_FALSE(screen->getIsAnimating());
    EXPECT_FALSE(card->getFront()->isVisible());
    EXPECT_TRUE(card->getBack()->isVisible());
    card->actionBack(nullptr, 0);
    driver.step(40);
    EXPECT_TRUE(card->isFrontShown());
    EXPECT_TRUE(card->getFront()->isVisible());
    EXPECT_FALSE(card->getBack()->isVisible());
}

TEST_F(MinigameLuckyBox, CoolDownsCountDownAndTheDescriptionReturns) {
    EXPECT_EQ(CCBFragmentCard::getTimeText(3661), "Ready again in 1:01:01");
    // Hours are left out when there are none, and the minutes are then padded: 3661 is 1 h, 1 min
    // and 1 s, while 59 gives 00:59.
    EXPECT_EQ(CCBFragmentCard::getTimeText(59), "Ready again in 00:59");
    feed(reply(pb::CmdTypeLuckyBoxShow, {box(1, 5), box(2)}));
    CCBFragmentCard* card = screen->getCards()[0];
    EXPECT_TRUE(card->getTimeLabel()->isVisible());
    EXPECT_EQ(card->getTimeLabel()->getString(), "Ready again in 00:05");
    EXPECT_EQ(section(1)->getDescLabel()->getString(), "Ready again in 00:05");
    EXPECT_EQ(section(2)->getDescLabel()->getString(), "Coins for a better chance.");
    // 90 frames are 1.5 s, so 3.5 s of the 5 are left and the text drops the fraction: 00:03.
    driver.step(90);
    EXPECT_EQ(section(1)->getDescLabel()->getString(), "Ready again in 00:03");
    // Four more seconds make 5.5 in all, past the end of the cool-down.
    driver.step(240);
    EXPECT_EQ(section(1)->getDescLabel()->getString(), "A free draw now and then.");
    // The front differs from the section here: its label stays up at 00:00 until a refresh of the
    // first box hides it.
    EXPECT_TRUE(card->getTimeLabel()->isVisible());
    EXPECT_EQ(card->getTimeLabel()->getString(), "Ready again in 00:00");

    // A refresh of the second box leaves the front alone; one of the first sets it.
    section(2)->refreshWith(box(2, 30, 1, 500, true));
    // The front follows the first box of its card; had box 2's cool-down been taken, this would
    // read 00:30.
    EXPECT_EQ(card->getTimeLabel()->getString(), "Ready again in 00:00");
    section(1)->refreshWith(box(1, 0));
    EXPECT_FALSE(card->getTimeLabel()->isVisible());
}

TEST_F(MinigameLuckyBox, AGemDrawIsAskedFirstAndReportedOnlyWhenBought) {
    showSample();
    const std::vector<pb::PbLuckyBoxResult> sword{result(1, {3001})};
    // Cancelled: nothing is sent, and the next draw does not report it.
    section(4)->actionCheck(nullptr, 0);
    ASSERT_NE(confirm(), nullptr);
    // The question carries the box id as its tag.
    EXPECT_EQ(confirm()->getTag(), 4);
    EXPECT_FALSE(ViewHelper::isLoading());
    screen->confirmTouched(ConfirmViewDelegate::kBack, confirm());
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_FALSE(ViewHelper::isLoading());
    // The cost is noted while the question is open and must be cleared on No; otherwise the free
    // draw that follows would report a purchase of 30 gems.
    EXPECT_EQ(screen->getPendingCost(), 0);
    section(1)->actionCheck(nullptr, 0);
    EXPECT_TRUE(ViewHelper::isLoading());
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(), sword));
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(purchases(), 0);
    // Closes the reveal directly, without waiting for its cards, so that the next draw starts from
    // the bare screen.
    screen->removeFragmentReward();

    // Refused by the server: not reported with a later draw either.
    section(4)->actionCheck(nullptr, 0);
    screen->confirmTouched(ConfirmViewDelegate::kConfirm, confirm());
    EXPECT_TRUE(ViewHelper::isLoading());
    // By now the player has agreed and the request is out, so it is the refusal, not the question,
    // that has to clear the cost.
    feed(reply(pb::CmdTypeLuckyBoxDo, {}, {}, pb::CODE_ERROR_9997));
    EXPECT_EQ(screen->getPendingCost(), 0);
    section(1)->actionCheck(nullptr, 0);
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(), sword));
    EXPECT_EQ(purchases(), 0);
    screen->removeFragmentReward();

    // Confirmed and drawn: one purchase of the box's name at its price.
    section(4)->actionCheck(nullptr, 0);
    screen->confirmTouched(ConfirmViewDelegate::kConfirm, confirm());
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(), sword));
    const std::vector<host::AnalyticsReport> reports = host::AnalyticsRecorder::reports();
    ASSERT_EQ(purchases(), 1);
    EXPECT_EQ(reports.back(), (host::AnalyticsReport{"onPurchase", {"Lucky box: Moon draw", "1", "30.00"}}));
    screen->removeFragmentReward();

    // "Don't ask again" is kept even on No: the next gem draw goes without a question.
    section(4)->actionCheck(nullptr, 0);
    confirm()->setSelect(true);
    screen->confirmTouched(ConfirmViewDelegate::kBack, confirm());
    section(4)->actionCheck(nullptr, 0);
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_TRUE(ViewHelper::isLoading());
}

TEST_F(MinigameLuckyBox, ADrawRefreshesTheBoxesAndRevealsAnItemAPetFragmentsCoinsAndANewCharacterUntilOk) {
    showSample();
    section(1)->actionCheck(nullptr, 0);
    // One result of each kind, then item 8102, a whole character, placed last so that four cards
    // go by before the reveal has to stop. The reply also sets box 1's cool-down: 600 s reads
    // 10:00.
    feed(reply(pb::CmdTypeLuckyBoxDo, {box(1, 600)},
               {result(1, {3001}), result(2, {1004, 2}), result(3, {3, 5}), result(4, {500, 1}), result(1, {8102})}));
    EXPECT_EQ(section(1)->getDescLabel()->getString(), "Ready again in 10:00");
    FragmentRewardView* view = screen->getRewardView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getOpeningSprite()->getCurrentAnimationID(), FragmentRewardView::kOpeningPlay);

    // The cards pop up and are filed until the new character, who waits for OK beside her text.
    ASSERT_TRUE(revealWaits());
    ASSERT_NE(view->getCurrentCard(), nullptr);
    auto* hero = dynamic_cast<CCBCharacterFragmentCard*>(view->getCurrentCard());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getJobId(), 2);
    EXPECT_EQ(hero->getItemName(), "Cerys");
    EXPECT_EQ(view->getDetailLabel()->getString(), "Cerys joins your heroes!");
    // The celebration is added to the scene and not to the reveal, so it is looked for there.
    CCBPopupUnlockAnimation* celebration = nullptr;
    for (const engine::Ref<engine::Node>& child : scene()->getChildren())
        if (auto* found = dynamic_cast<CCBPopupUnlockAnimation*>(child.get())) celebration = found;
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->getCharacterId(), 2);
    celebration->removeFromParent();

    // This OK files the character's card and leaves the reveal open; the one at the end of the
    // test, with nothing pending, closes it.
    view->confirmOK(nullptr, 0);
    ASSERT_TRUE(revealWaits());
    EXPECT_TRUE(view->getPendingCards().empty());
    // Every result is filed, each in a slot of its own; the wolf as a level-1 pet card of two stars.
    ASSERT_EQ(view->getShownCards().size(), 5u);
    // A set drops equal positions, so five entries prove that no card lies on another.
    std::set<std::pair<float, float>> slots;
    for (const engine::Ref<engine::Node>& card : view->getShownCards())
        slots.insert({card->getPositionX(), card->getPositionY()});
    EXPECT_EQ(slots.size(), 5u);
    // Index 1 because cards are filed in the order of the results. The pet's id and stars come
    // from the values 1004 and 2; the reply names no level.
    auto* pet = dynamic_cast<CCBPetCardView*>(view->getShownCards()[1].get());
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getPetCard()->mID, 1004);
    EXPECT_EQ(pet->getPetCard()->mStar, 2);
    EXPECT_EQ(pet->getPetCard()->mLevel, 1);
    view->confirmOK(nullptr, 0);
    EXPECT_EQ(screen->getRewardView(), nullptr);
}

TEST_F(MinigameLuckyBox, WithoutACardOkStillShowsAndASecondOkWhileFilingIsIgnored) {
    showSample();
    section(1)->actionCheck(nullptr, 0);
    // None of these gives a card: an unknown kind, an item without a value, fragments with one
    // value where two are expected, and an item id that yields nothing. The reveal must still
    // offer OK, or the player could not leave it.
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(),
               {result(9, {1}), result(1, {}), result(3, {4}), result(1, {77777})}));
    ASSERT_TRUE(revealWaits());
    EXPECT_TRUE(screen->getRewardView()->getShownCards().empty());
    screen->getRewardView()->confirmOK(nullptr, 0);
    EXPECT_EQ(screen->getRewardView(), nullptr);

    section(3)->actionCheck(nullptr, 0);
    // The same item twice is on purpose: equal results are not merged, so three cards are filed.
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(), {result(1, {3001}), result(1, {3011}), result(1, {3001})}));
    FragmentRewardView* view = screen->getRewardView();
    // Both presses below have to fall while a card is on its way to its slot. If one of them
    // closed the reveal, the wait after them would find no view and fail.
    ASSERT_TRUE(driver.await([&] { return view->isFiling(); }, 300));
    view->confirmOK(nullptr, 0);
    view->confirmOK(nullptr, 0);
    ASSERT_TRUE(revealWaits());
    EXPECT_EQ(view->getShownCards().size(), 3u);
    EXPECT_NE(screen->getRewardView(), nullptr);
}

TEST(MinigameLuckyBoxSlots, RowsOfSixThenFiveEachCentredAndNoTwoSlotsAlike) {
    // Cards of 122 with gaps of 20 make a step of 142, and six of them a row of 6 * 122 + 5 * 20 =
    // 832. The first centre is then 117 + 61 = 178.
    const engine::Size card{122, 152};
    // Three results take the first three of the six centred slots; the row starts at (1066 - 832) / 2.
    EXPECT_FLOAT_EQ(FragmentRewardView::slotOf(0, 3, card, 1066).x, 117 + 61);
    EXPECT_FLOAT_EQ(FragmentRewardView::slotOf(2, 3, card, 1066).x, 117 + 61 + 2 * 142);
    EXPECT_FLOAT_EQ(FragmentRewardView::slotOf(2, 3, card, 1066).y, 510);
    // Eight: the seventh and eighth are a second row of two, centred, 182 lower.
    EXPECT_FLOAT_EQ(FragmentRewardView::slotOf(6, 8, card, 1066).x, (1066 - 264) / 2.0f + 61);
    // The row of two is 2 * 122 + 20 = 264 wide, which puts the seventh card at x = 462, the same
    // as the third; only the lower y keeps them apart.
    EXPECT_FLOAT_EQ(FragmentRewardView::slotOf(7, 8, card, 1066).y, 510 - 182);
    // Twelve and more: every result has a slot of its own.
    for (int n : {12, 17}) {
        // Rows of six and then five make 12 one more than two rows hold and 17 one more than
        // three, so each count opens a new row with a single card.
        std::set<std::pair<float, float>> slots;
        for (int i = 0; i < n; ++i) {
            const engine::Point slot = FragmentRewardView::slotOf(i, n, card, 1066);
            slots.insert({slot.x, slot.y});
        }
        EXPECT_EQ(slots.size(), static_cast<size_t>(n)) << n;
    }
}

TEST_F(MinigameLuckyBox, TheTutorialPassesOnlyItsBoxAndStartsTheNextStepWhenTheRevealCloses) {
    showSample();
    GuideMgr& guide = GuideMgr::instance();
    // This step is about the second card: a press on the first must neither turn it nor move the
    // tutorial on.
    guide.startGuide(GUIDE_STEP_DRAW_CARD_FOURTH);
    screen->getCards()[0]->openBackFace(nullptr, 0);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_DRAW_CARD_FOURTH);
    EXPECT_FALSE(screen->getIsAnimating());
    screen->getCards()[1]->openBackFace(nullptr, 0);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_DRAW_OPEN_FOURTH);
    driver.step(40);
    // Box 4 lies on the same open card but is not the step's box, so it is refused before the
    // question, with no request sent. Box 3 is the one let through.
    section(4)->actionCheck(nullptr, 0);
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_FALSE(ViewHelper::isLoading());
    section(3)->actionCheck(nullptr, 0);
    EXPECT_TRUE(ViewHelper::isLoading());
    feed(reply(pb::CmdTypeLuckyBoxDo, sampleBoxes(), {result(1, {3001})}));
    // The reply ends the running step at once but only parks the next one, which starts when the
    // reveal closes.
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
    EXPECT_EQ(guide.mNextStep, GUIDE_STEP_DRAW_CLOSE);
    ASSERT_TRUE(revealWaits());
    screen->getRewardView()->confirmOK(nullptr, 0);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_DRAW_CLOSE);
    EXPECT_EQ(guide.mNextStep, GUIDE_STEP_NONE);
    // Empties the queue of actions posted so far, so that the single one counted below comes from
    // leaving the screen.
    takePosted();
    screen->actionBack(nullptr, 0);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
    const auto posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_CLOSE_FRAGMENT_DRAW);

    // A refused draw in a step stops the step.
    guide.startGuide(GUIDE_STEP_DRAW_OPEN_FIRST);
    section(1)->actionCheck(nullptr, 0);
    feed(reply(pb::CmdTypeLuckyBoxDo, {}, {}, pb::CODE_ERROR_9997));
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
}

TEST_F(MinigameLuckyBox, AWholeCharacterCardShowsItsGradeAndTheCelebrationCentresItsStars) {
    struct Case {
        int job;
        // Stars out of six. Grade 1 lacks five, and at 20 each that is a shift of 100; grade 6
        // lacks none and stays in place.
        int grade;
        float shift;  // half a star step (starNode 200 wide: 40) for each missing star
        // One star gives 0.4 + 0.3 = 0.7 s, or 42 frames; six give 0.4 + 1.8 = 2.2 s, or 132.
        int blinkFrames;
    };
    // At 60 frames a second: the background stars blink 0.4 s + 0.3 s a star after the grade stars began.
    for (const Case c : {Case{6, 1, 100, 42}, Case{5, 6, 0, 132}}) {
        engine::Ref<CCBCharacterFragmentCard> card = CCBCharacterFragmentCard::createView();
        ASSERT_NE(card, nullptr);
        card->initWith(c.job, true);
        EXPECT_EQ(card->visibleStars(), c.grade) << c.job;
        EXPECT_TRUE(card->getIsPerfectCard());

        engine::Ref<CCBPopupUnlockAnimation> popup = CCBPopupUnlockAnimation::createView();
        ASSERT_NE(popup, nullptr);
        // Read before the character is set, as the shift is measured from where the layout puts
        // the node.
        const float x0 = popup->getStarNode()->getPositionX();
        popup->initWithCharacterId(c.job);
        scene()->addChild(popup.get());
        ASSERT_TRUE(driver.await([&] { return popup->isBackShown(); }, 300)) << c.job;
        EXPECT_FLOAT_EQ(popup->getStarNode()->getPositionX(), x0 + c.shift) << c.job;
        EXPECT_FLOAT_EQ(popup->getStarBgNode()->getPositionX(), x0 + c.shift) << c.job;
        // Checks two frames before the expected moment and, four frames on, two after it, so the
        // blink may start a frame early or late but no more.
        driver.step(c.blinkFrames - 2);
        EXPECT_FALSE(popup->areStarsBlinking()) << c.job;
        driver.step(4);
        EXPECT_TRUE(popup->areStarsBlinking()) << c.job;
        popup->onClickBack(nullptr, 0);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

}  // namespace
