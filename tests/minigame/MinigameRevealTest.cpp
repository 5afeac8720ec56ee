/*
 * Drives the pet card view, the egg-smashing popup, the treasure-box popup and BagUseReveal on a
 * test stage. A test opens a view through open(), which puts it in the scene and remembers it,
 * then feeds it pet messages or item lists and lets await() or driver.step() run frames until the
 * state under test is reached. The checks read the views' getters, and button presses and delegate
 * calls are sent directly. TearDown takes the remembered popups off the stage before the base
 * fixture is torn down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ccb/CharacterScreens.h"
#include "ccb/bag/BagUseReveal.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/pet/CCBPetCardView.h"
#include "input/Touch.h"
#include "player/pet/PetCard.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/sprite/Sprite.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;

// The sample's eggs node and the first grid slot.
constexpr engine::Point kEggCentre{533, 290};
constexpr engine::Point kFirstSlot{173, 445};

struct Pet {
    int monster, star, level;
};

// Sequence ids count up from 1 in list order, so equal pets in one list still differ by id.
// Experience is 0 throughout.
pb::PbPetCardArray pets(const std::vector<Pet>& list) {
    pb::PbPetCardArray cards;
    int seq = 1;
    for (const Pet& pet : list) {
        pb::PbPetCard* card = cards.add_petcardarray();
        card->set_monsterid(pet.monster);
        card->set_star(pet.star);
        card->set_level(pet.level);
        card->set_exp(0);
        card->set_seqid(seq++);
    }
    return cards;
}

// Builds the message through pets(), copying the single entry out before the temporary array is
// gone. The effects give star 1 one entry, star 2 none and star 3 two, so the rows on the back of
// the card cover the empty and the joined text.
engine::Ref<PetCard> petCard(int monster, int star, int level) {
    pb::PbPetCard message = pets({{monster, star, level}}).petcardarray(0);
    for (const auto& [starNum, type] : {std::pair{1, 5}, {3, 1}, {3, 2}}) {
        pb::PbPetStarEffect* effect = message.add_petstareffect();
        effect->set_starnum(starNum);
        effect->set_effecttype(type);
    }
    auto card = engine::make<PetCard>();
    card->initWith(message);
    return card;
}

// With end false the finger stays down, so the caller can check what a press shows and must then
// send the lift itself.
void touchAt(engine::Layer* layer, const engine::Point& at, bool end = true) {
    engine::Touch touch(0, at, at);
    layer->onTouchBegan(&touch);
    if (end) layer->onTouchEnded(&touch);
}

// The screens on the empty stage over the sample's assets, tables and strings.
class MinigameReveal : public Roster {
protected:
    // A popup that closed itself during the test is still in the list, so removeFromParent also
    // runs on popups that have no parent any more. One frame is stepped after the references are
    // dropped and before the base fixture goes.
    void TearDown() override {
        for (const engine::Ref<engine::Node>& popup : added_) popup->removeFromParent();
        added_.clear();
        driver.step(1);
        Roster::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so fit void functions
    // only. Callers therefore get null on failure and check it with ASSERT_NE before going on.
    template <class Popup>
    engine::Ref<Popup> open() {
        engine::Ref<Popup> popup = Popup::createView();
        EXPECT_NE(popup, nullptr);
        if (!popup) return popup;
        stage.scene->addChild(popup.get());
        added_.emplace_back(popup.get());
        return popup;
    }
    // Up to that many seconds of the driver's frames.
    bool await(const std::function<bool()>& done, int seconds) {
        // Turns seconds into a frame limit and cuts off the fraction: at an interval of 1/60 s, 2
        // seconds come to about 120 frames. The limit makes a state that is never reached fail the
        // test rather than hang it.
        const double interval = engine::Director::instance().getAnimationInterval();
        return driver.await(done, static_cast<int>(seconds / interval));
    }

private:
    std::vector<engine::Ref<engine::Node>> added_;
};

// ---- the big pet card -------------------------------------------------------------------------------------------

TEST_F(MinigameReveal, PetCardShowsItsStarsEffectsAndLevel) {
    engine::Ref<PetCard> card = petCard(1005, 3, 9);
    engine::Ref<CCBPetCardView> view = open<CCBPetCardView>();
    ASSERT_NE(view, nullptr);
    // Positions that the level number and its caption are measured from in the checks below.
    const float levelX = 158, captionX = 110;
    // The third argument asks for the information on the back and for the close buttons; the next
    // test leaves it out and gets neither.
    view->initWithPetCard(nullptr, card.get(), true);
    EXPECT_EQ(view->getPetCard(), card.get());
    EXPECT_EQ(view->getStarNode()->getChildren().size(), 3u);
    EXPECT_EQ(view->getBackStarNode()->getChildren().size(), 3u);
    // Rows of star counts 1 to 3 show their mark; row 3 names the effects of types 1 and 2, row 2 has none.
    for (int row = 0; row < CCBPetCardView::kBackRows; ++row)
        EXPECT_EQ(view->getBackView()->getChildByTag(row)->getChildByTag(1)->isVisible(), row < 3) << row;
    // Row tags count from 0, so tag 2 is the row for three stars. Within a row, tag 1 is the mark
    // and tag 3 the effect text, where the two effects stand one per line in the order they were
    // added.
    auto* third = dynamic_cast<engine::Label*>(view->getBackView()->getChildByTag(2)->getChildByTag(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getString(), "Attack\nDefense");
    auto* second = dynamic_cast<engine::Label*>(view->getBackView()->getChildByTag(1)->getChildByTag(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getString(), "");
    // A reached star count without effects keeps its label visible and merely blank.
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(view->getCloseButton(1)->isVisible());
    EXPECT_TRUE(view->getCloseButton(2)->isVisible());

    // A one-digit level of a card in the bag: the number 30 and the caption 50 points to the right; growing to two
    // digits moves them once more, 8 right and 12 left.
    engine::LabelAtlas* level = view->getLevelLabel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "9");
    EXPECT_FLOAT_EQ(level->getPositionX(), levelX + 30);
    EXPECT_FLOAT_EQ(view->getLevelCaption()->getPositionX(), captionX + 50);
    // Going from 9 to 10 adds a digit and shifts both labels; going from 10 to 11 must not shift
    // them again. The number ends at 158 + 30 + 8 = 196 and the caption at 110 + 50 - 12 = 148.
    view->setLevel(10);
    view->setLevel(11);
    EXPECT_EQ(level->getString(), "11");
    EXPECT_FLOAT_EQ(level->getPositionX(), levelX + 38);
    EXPECT_FLOAT_EQ(view->getLevelCaption()->getPositionX(), captionX + 38);

    // These checks fix the side shown after a call: exchangeSubview ends on the front both times,
    // while doTransitionAni leads from the front to the back.
    view->exchangeSubview();
    EXPECT_TRUE(view->isFrontShown());
    view->doTransitionAni();
    EXPECT_FALSE(view->isFrontShown());
    view->exchangeSubview();
    EXPECT_TRUE(view->isFrontShown());
    view->setCloseButtonVisible(false);
    // One button is checked for being hidden and the other for being disabled, so the call is held
    // to both effects.
    EXPECT_FALSE(view->getCloseButton(1)->isVisible());
    EXPECT_FALSE(view->getCloseButton(2)->isEnabled());
}

TEST_F(MinigameReveal, EquippedPetCardShowsTheWearersLevelAndTouchesReachTheDelegate) {
    roster({{2, 25, 1, 100}});
    engine::Ref<PetCard> card = petCard(1005, 2, 40);
    // Ties the card to the roster entry with id 2, whose 25 is the second number expected on the
    // front.
    card->mCharacterId = 2;
    engine::Ref<CCBPetCardView> view = open<CCBPetCardView>();
    ASSERT_NE(view, nullptr);
    struct Owner : PetCardViewDelegate {
        int touched = 0, closed = 0;
        void touchedPetCardView(CCBPetCardView*, const engine::Point&) override { ++touched; }
        void closePetCardView(CCBPetCardView*) override { ++closed; }
    } owner;
    // The view sits at the point used for the inside touch below, while (20, 20) falls outside the
    // card.
    view->setPosition(533, 320);
    view->initWithPetCard(&owner, card.get());
    EXPECT_EQ(view->getLevelLabel()->getString(), "40");
    // Gathers the number labels of the front in child order: the card's own 40 first, then the
    // wearer's 25. Comparing the whole list also rules out a third number.
    std::vector<std::string> digits;
    for (engine::Node* child : view->getFrontView()->getChildren())
        if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(child)) digits.push_back(atlas->getString());
    EXPECT_EQ(digits, (std::vector<std::string>{"40", "25"}));
    // Without info the back stays empty and the close buttons hidden.
    EXPECT_TRUE(view->getBackStarNode()->getChildren().empty());
    EXPECT_FALSE(view->getCloseButton(1)->isVisible());

    // A touch on the card is claimed and reported as touched. One beside it is refused, yet still
    // tells the delegate to close.
    engine::Touch inside(0, {533, 320}, {533, 320});
    EXPECT_TRUE(view->onTouchBegan(&inside));
    engine::Touch outside(0, {20, 20}, {20, 20});
    EXPECT_FALSE(view->onTouchBegan(&outside));
    EXPECT_EQ(owner.touched, 1);
    EXPECT_EQ(owner.closed, 1);
    // Initialising again without a delegate replaces the owner, so an outside touch no longer
    // reaches it. The view stays in added_ until TearDown, while owner lives only as long as the
    // test body.
    view->initWithPetCard(nullptr, card.get());
    EXPECT_FALSE(view->onTouchBegan(&outside));
    EXPECT_EQ(owner.closed, 1);
}

// ---- the egg-smashing popup -------------------------------------------------------------------------------------

TEST_F(MinigameReveal, EggsLieAroundTheCentreByTheirCount) {
    // n is the number of eggs and k the egg, counted from 1; getEggsPoint takes them the other way
    // round. The case {9, 4} expects the fourth of nine eggs at (533 + 171, 290 + 40) = (704,
    // 330). With eleven eggs, both the seventh and the last fall on the centre.
    struct Case {
        int n, k;
        engine::Point offset;
    };
    const Case cases[] = {{1, 1, {0, 0}},     {3, 3, {0, -40}},     {4, 1, {0, 40}}, {9, 4, {171, 40}},
                          {10, 4, {-171, 0}}, {10, 10, {114, -40}}, {11, 7, {0, 0}}, {11, 11, {0, 0}}};
    engine::Ref<CCBPopupSmashEggs> popup = open<CCBPopupSmashEggs>();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        const engine::Point at = popup->getEggsPoint(c.k, c.n);
        EXPECT_FLOAT_EQ(at.x, kEggCentre.x + c.offset.x) << c.n << "/" << c.k;
        EXPECT_FLOAT_EQ(at.y, kEggCentre.y + c.offset.y) << c.n << "/" << c.k;
    }
}

// Three pets: the background fades in, the cat attacks several eggs, the flash's type-1 point starts the white
// layer, and the cards are dealt one by one into the first row. Then a card is enlarged, turned and put back.
TEST_F(MinigameReveal, ThreePetsAreSmashedFlashedAndDealtIntoTheGrid) {
    engine::Ref<CCBPopupSmashEggs> popup = open<CCBPopupSmashEggs>();
    ASSERT_NE(popup, nullptr);
    const pb::PbPetCardArray cards = pets({{1001, 1, 1}, {1005, 3, 5}, {1010, 2, 3}});
    popup->initWith(&cards);
    // initWith starts the sequence itself: before a frame has run it is at step 1, with the eggs
    // made and the background still transparent.
    EXPECT_EQ(popup->getAniStep(), 1);
    EXPECT_EQ(popup->getEggSprites().size(), 3u);
    EXPECT_EQ(popup->getBackground()->getOpacity(), 0);
    ASSERT_TRUE(await([&] { return popup->getAniStep() == 2; }, 2));
    EXPECT_EQ(popup->getBackground()->getOpacity(), 255);
    EXPECT_EQ(popup->getCatState(), CCBPopupSmashEggs::CAT_STATE_ATTACK_MULTI);
    EXPECT_TRUE(popup->isAttacking());
    ASSERT_TRUE(await([&] { return popup->getAniStep() == 3; }, 3));
    ASSERT_NE(popup->getWhiteLayer(), nullptr);
    // Steps 4 and 5 pass unchecked. By step 6 the white layer is gone and the cat and eggs are
    // hidden, which clears the stage for the cards.
    ASSERT_TRUE(await([&] { return popup->getAniStep() == 6; }, 3));
    EXPECT_EQ(popup->getWhiteLayer(), nullptr);
    EXPECT_FALSE(popup->getCat()->getVisible());
    for (const auto& egg : popup->getEggSprites()) EXPECT_FALSE(egg->isVisible());

    // The button marks the end of the deal, so the card list is complete and nothing is left
    // undealt once it shows.
    ASSERT_TRUE(await([&] { return popup->getButton()->isVisible(); }, 5));
    ASSERT_EQ(popup->getCardViews().size(), 3u);
    EXPECT_TRUE(popup->getUndealtCards().empty());
    EXPECT_TRUE(popup->getLine()->isVisible());
    EXPECT_EQ(popup->getButton()->getTitleForState(engine::ControlState::Normal), "OK");
    // Ten more frames let the last card settle; position and scale are then compared with a small
    // tolerance because they are animated.
    driver.step(10);
    for (std::size_t k = 0; k < 3; ++k) {
        CCBPetCardView* view = popup->getCardViews()[k].get();
        // The slots are 180 apart, so the three cards belong at x = 173, 353 and 533.
        const engine::Point home(kFirstSlot.x + 180 * static_cast<float>(k), kFirstSlot.y);
        EXPECT_EQ(view->getTargetPoint(), home) << k;
        EXPECT_NEAR(view->getPositionX(), home.x, 0.5) << k;
        EXPECT_NEAR(view->getScale(), 0.4, 0.01) << k;
        EXPECT_TRUE(view->isTouchEnabled()) << k;
        EXPECT_FALSE(view->getCloseButton(1)->isVisible()) << k;
    }

    CCBPetCardView* first = popup->getCardViews()[0].get();
    CCBPetCardView* second = popup->getCardViews()[1].get();
    // Calls the delegate method in place of a tap, which is also how the first card can be chosen
    // further down while its touch is off. Enlarging a card hides the button and leaves touch on
    // for that card alone.
    popup->touchedPetCardView(second, {});
    EXPECT_EQ(popup->getPetCardView(), second);
    EXPECT_FALSE(popup->getButton()->isVisible());
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_TRUE(second->isTouchEnabled());
    driver.step(10);
    EXPECT_NEAR(second->getScale(), 1, 0.01);
    // A second touch on the card that is already enlarged turns it over instead of enlarging it
    // again.
    popup->touchedPetCardView(second, {});
    EXPECT_FALSE(second->isFrontShown());
    // Another card enlarged puts the first back, turned to its front.
    popup->touchedPetCardView(first, {});
    EXPECT_EQ(popup->getPetCardView(), first);
    EXPECT_TRUE(second->isFrontShown());
    // Closing undoes the enlarged state: no card is current, the button returns, every card takes
    // touches again and the card shrinks back to 0.4.
    popup->closePetCardView(first);
    EXPECT_EQ(popup->getPetCardView(), nullptr);
    EXPECT_TRUE(popup->getButton()->isVisible());
    for (const auto& view : popup->getCardViews()) EXPECT_TRUE(view->isTouchEnabled());
    driver.step(10);
    EXPECT_NEAR(first->getScale(), 0.4, 0.01);

    // The handler runs within this call, so no frame is needed before the check. The local
    // reference keeps the popup readable after it has left the scene.
    popup->getButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getParent(), nullptr);
}

// Eleven pets: every egg on the centre point, the cards on into a third row.
TEST_F(MinigameReveal, ElevenPetsShareTheCentreAndFillAThirdRow) {
    engine::Ref<CCBPopupSmashEggs> popup = open<CCBPopupSmashEggs>();
    ASSERT_NE(popup, nullptr);
    // The pets are equal on purpose: duplicates must not be merged, so eleven entries give eleven
    // cards.
    std::vector<Pet> list(11, Pet{1002, 1, 1});
    const pb::PbPetCardArray cards = pets(list);
    popup->initWith(&cards);
    for (const auto& egg : popup->getEggSprites()) EXPECT_EQ(egg->getPosition(), kEggCentre);
    // The cards are dealt one after another, so eleven get a longer limit than the 5 seconds for
    // three.
    ASSERT_TRUE(await([&] { return popup->getButton()->isVisible(); }, 15));
    ASSERT_EQ(popup->getCardViews().size(), 11u);
    // Five cards fill a row and rows are 250 apart. Card 4 ends the first row at (893, 445), card
    // 5 opens the second at (173, 195) and card 10 the third at (173, -55).
    EXPECT_EQ(popup->getCardViews()[4]->getTargetPoint(), engine::Point(kFirstSlot.x + 720, kFirstSlot.y));
    EXPECT_EQ(popup->getCardViews()[5]->getTargetPoint(), engine::Point(kFirstSlot.x, kFirstSlot.y - 250));
    EXPECT_EQ(popup->getCardViews()[10]->getTargetPoint(), engine::Point(kFirstSlot.x, kFirstSlot.y - 500));
}

// One pet: the cat's single attack carries no type-1 point, so the flash starts when the attack ends. No pet at all
// still runs to the end and offers the button.
TEST_F(MinigameReveal, AnAttackWithoutAFlashPointAndAnEmptyEggStillEnd) {
    engine::Ref<CCBPopupSmashEggs> one = open<CCBPopupSmashEggs>();
    ASSERT_NE(one, nullptr);
    const pb::PbPetCardArray single = pets({{1003, 4, 2}});
    one->initWith(&single);
    ASSERT_TRUE(await([&] { return one->getAniStep() == 2; }, 2));
    // The egg count picks the attack: a single egg gets the single one, where three eggs put the
    // cat in its multi state.
    EXPECT_EQ(one->getCatAnimation(), CCBPopupSmashEggs::CAT_ANIMATION_ATTACK_SINGLE);
    ASSERT_TRUE(await([&] { return one->getButton()->isVisible(); }, 6));
    EXPECT_EQ(one->getCardViews().size(), 1u);

    engine::Ref<CCBPopupSmashEggs> none = open<CCBPopupSmashEggs>();
    ASSERT_NE(none, nullptr);
    const pb::PbPetCardArray empty;
    none->initWith(&empty);
    EXPECT_TRUE(none->getEggSprites().empty());
    ASSERT_TRUE(await([&] { return none->getButton()->isVisible(); }, 4));
    EXPECT_TRUE(none->getCardViews().empty());
    // The empty run ends at the same step 6 that precedes the deal with pets; there is just
    // nothing to deal.
    EXPECT_EQ(none->getAniStep(), 6);
}

// ---- the treasure-box popup ---------------------------------------------------------------------------------------

TEST_F(MinigameReveal, BoxCardsLieInCentredRows) {
    // secondRowFrom is the index of the card that opens the second row. Six cards split into 4 +
    // 2, so card 4 starts it at (1066 - 348 + 174) / 2 = 446. Three cards stay in one row and the
    // field is not read.
    struct Case {
        int items;
        std::vector<engine::Point> expected;  // the first card of each row
        std::size_t secondRowFrom;
    };
    // W = 1066, H = 640: one row at 320; two rows at 450 and 190; rows start at (W - 174 m + 174) / 2.
    const Case cases[] = {
        {3, {{359, 320}}, 3},
        {6, {{272, 450}, {446, 190}}, 4},
        {9, {{185, 450}, {272, 190}}, 5},
        {12, {{185, 450}, {185, 190}}, 5},
    };
    for (const Case& c : cases) {
        engine::Ref<CCBPopupOpenBoxAnimation> popup = open<CCBPopupOpenBoxAnimation>();
        ASSERT_NE(popup, nullptr);
        popup->initWithItemArray(std::vector<int>(static_cast<std::size_t>(c.items), 7001),
                                 std::vector<int>(static_cast<std::size_t>(c.items), 1), 2);
        const auto& cards = popup->getRewardCards();
        // At most ten cards are made: twelve items give two rows of five, and the last two items
        // get no card.
        ASSERT_EQ(cards.size(), std::min<std::size_t>(static_cast<std::size_t>(c.items), 10)) << c.items;
        EXPECT_EQ(cards[0]->getMovingTarget(), c.expected[0]) << c.items;
        EXPECT_EQ(cards[1]->getMovingTarget(), engine::Point(c.expected[0].x + 174, c.expected[0].y)) << c.items;
        if (c.expected.size() > 1) {
            EXPECT_EQ(cards[c.secondRowFrom]->getMovingTarget(), c.expected[1]) << c.items;
        }
        // The targets are known right after initWithItemArray, before a frame has run, but the
        // cards stay hidden until the box has opened.
        for (const auto& card : cards) EXPECT_FALSE(card->isVisible());
    }
}

TEST_F(MinigameReveal, BoxPictureByQualityAndListsOfUnequalLength) {
    // Qualities outside 1 to 6 take the nearest picture: 0 shares 14101 with 1, and 9 shares 14106
    // with 6.
    const std::pair<int, int> qualities[] = {{0, 14101}, {1, 14101}, {3, 14103}, {6, 14106}, {9, 14106}};
    for (const auto& [quality, fragment] : qualities)
        EXPECT_EQ(CCBPopupOpenBoxAnimation::boxFragmentFor(quality), fragment) << quality;

    engine::Ref<CCBPopupOpenBoxAnimation> popup = open<CCBPopupOpenBoxAnimation>();
    ASSERT_NE(popup, nullptr);
    // The currency has to be added first because initWithItemArray builds the cards. Entries
    // without a partner are dropped: two types with one amount give one card, three ids with two
    // counts give two, so three cards in all. The currency card comes first and has item id -1.
    popup->addCurrencyArray({DROP_BOX_FRONT_COIN, DROP_BOX_FRONT_GEM}, {500});
    popup->initWithItemArray({7001, 7101, 3031}, {2, 1}, 4);
    const auto& cards = popup->getRewardCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->getItemId(), -1);
    EXPECT_EQ(cards[1]->getItemId(), 7001);
    EXPECT_EQ(cards[2]->getItemId(), 7101);
    // Read through the class, not the popup: it gives the picture for the quality 4 just passed
    // in.
    EXPECT_EQ(CCBPopupOpenBoxAnimation::getBoxFragmentId(), 14104);
    ASSERT_NE(popup->getBoxSprite(), nullptr);
}

// Four cards: once the box has opened they are dealt 0.1 s apart and the back button follows at 0.6 s. A finger on
// an item card shows its information until it lifts; a currency card shows none. Back starts the pending tutorial
// step 115 and leaves none pending.
TEST_F(MinigameReveal, BoxOpensDealsShowsItemsAndGoesBack) {
    engine::Ref<CCBPopupOpenBoxAnimation> popup = open<CCBPopupOpenBoxAnimation>();
    ASSERT_NE(popup, nullptr);
    popup->addCurrencyArray({DROP_BOX_FRONT_COIN}, {500});
    popup->initWithItemArray({7001, 7101, 3031}, {3, 1, 1}, 3);
    EXPECT_FALSE(popup->getBackButton()->isVisible());
    // The value -1 means that the countdown to the back button has not begun; waiting for 0 or
    // more catches the moment it is set.
    EXPECT_FLOAT_EQ(popup->getBackButtonDelay(), -1);
    ASSERT_TRUE(await([&] { return popup->getBackButtonDelay() >= 0; }, 4));
    EXPECT_NEAR(popup->getBackButtonDelay(), 0.6, 1e-5);
    ASSERT_TRUE(await([&] { return popup->getBackButton()->isVisible(); }, 2));
    driver.step(5);
    for (const auto& card : popup->getRewardCards()) {
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->getPosition(), card->getMovingTarget());
    }

    // Card 0 is the coins, so index 2 is the second item. The finger stays down because the
    // information lasts only as long as the press.
    touchAt(popup.get(), popup->getRewardCards()[2]->getPosition(), false);
    ASSERT_NE(popup->getItemInfo(), nullptr);
    // The lift is reported at (0, 0), away from the card: the information closes even when the
    // finger ends elsewhere.
    engine::Touch lift(0, {0, 0}, {0, 0});
    popup->onTouchEnded(&lift);
    EXPECT_EQ(popup->getItemInfo(), nullptr);
    touchAt(popup.get(), popup->getRewardCards()[0]->getPosition(), false);
    EXPECT_EQ(popup->getItemInfo(), nullptr);

    GuideMgr& guide = GuideMgr::instance();
    guide.mNextStep = CCBPopupOpenBoxAnimation::kTutorialStep;
    popup->getBackButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(guide.mGuideStep, CCBPopupOpenBoxAnimation::kTutorialStep);
    EXPECT_EQ(guide.mNextStep, GUIDE_STEP_NONE);
    // The guide is a shared instance that outlives this test, so the step set here must not carry
    // over into the next one.
    guide.resetForTest();
}

// ---- what a use reveals -----------------------------------------------------------------------------------------

TEST_F(MinigameReveal, UsesRevealTheirBoxFromTheRowOrTheReply) {
    constexpr int kEgg = 180070, kChest = 180090, kMystery = 180091;
    pb::MoveBagItem reply;
    // These items differ from the chest's own: 3041 occurs only here, and 7001 comes with 2
    // instead of 3. The results below therefore show which source was used.
    for (const auto& [id, num] : {std::pair{7001, 2}, {3041, 1}}) {
        pb::ObjData* item = reply.add_retitem();
        item->set_id(id);
        item->set_num(num);
    }
    // The chest pays from its row and ignores the reply. The 3 multiplies only when the last field
    // is true, so this use pays for one chest.
    const auto chest = BagUseReveal::boxContents({kChest, 3, false}, reply);
    ASSERT_TRUE(chest.has_value());
    EXPECT_EQ(chest->currencyTypes, std::vector<int>{1});
    EXPECT_EQ(chest->currencyAmounts, std::vector<int>{500});
    EXPECT_EQ(chest->itemIds, (std::vector<int>{7001, 7101, 3031}));
    EXPECT_EQ(chest->itemCounts, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(chest->quality, 3);
    // The whole stack of three pays three times the coins and the items.
    const auto stack = BagUseReveal::boxContents({kChest, 3, true}, reply);
    ASSERT_TRUE(stack.has_value());
    EXPECT_EQ(stack->currencyAmounts, std::vector<int>{1500});
    EXPECT_EQ(stack->itemCounts, (std::vector<int>{9, 3, 3}));
    // The mystery box takes its items from the reply and has no currency. With an empty reply it
    // yields no contents, and neither does the ordinary item 7001, even with a filled reply.
    const auto mystery = BagUseReveal::boxContents({kMystery, 1, false}, reply);
    ASSERT_TRUE(mystery.has_value());
    EXPECT_TRUE(mystery->currencyTypes.empty());
    EXPECT_EQ(mystery->itemIds, (std::vector<int>{7001, 3041}));
    EXPECT_FALSE(BagUseReveal::boxContents({kMystery, 1, false}, pb::MoveBagItem()).has_value());
    EXPECT_FALSE(BagUseReveal::boxContents({7001, 1, false}, reply).has_value());
    EXPECT_TRUE(BagUseReveal::isPetEgg(kEgg));
    EXPECT_FALSE(BagUseReveal::isPetEgg(kChest));

    // Without a noted use, and for an egg whose reply carries no pets, nothing opens; the use is forgotten.
    BagUseReveal& reveal = BagUseReveal::instance();
    EXPECT_FALSE(reveal.reveal(reply, stage.scene.get()));
    // noteUse stores the use and the next reveal consumes it even when it opens nothing, so a
    // later reply cannot be matched to an old use.
    reveal.noteUse({kEgg, 1, false});
    EXPECT_FALSE(reveal.reveal(reply, stage.scene.get()));
    EXPECT_FALSE(reveal.notedUse().has_value());
    // A popup would be the last child added, so checking that one is enough; the test for an empty
    // list comes first because back() needs an element.
    EXPECT_TRUE(stage.scene->getChildren().empty() ||
                !dynamic_cast<CCBPopupSmashEggs*>(stage.scene->getChildren().back().get()));
}

}  // namespace
