/*
 * Feeds hand-built server replies to the pet screens and reads the outcome back through their
 * getters. Card rows become protobuf messages, are packed into a pb::Result and reach a screen
 * through handleNetworkData, as a reply from the network would. The fixture loads the tables, sets
 * up two characters and puts created screens into the running scene, where tests advance frames by
 * stepping the driver. The data managers are singletons, so the pet tables are loaded both before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetAni.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "modes/arena/ArenaFixture.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using arenatest::takeQueued;
using characterscreens::Roster;

constexpr int kKnight = 1;
constexpr int kSlime = 1001;  // rarity 1, exp value 5
constexpr int kWolf = 1004;   // rarity 4
// No loaded monster row has this id, so PetCard::initWith returns false for it.
constexpr int kUnknownMonster = 4242;

// Brace lists fill the fields in this order: {kSlime, 3, 2, 5} is a slime with three stars, level
// 2 and seq id 5.
struct Card {
    int monsterId, star, level, seq;
};

pb::PbPetCard cardMessage(const Card& c) {
    pb::PbPetCard card;
    card.set_monsterid(c.monsterId);
    card.set_star(c.star);
    card.set_level(c.level);
    card.set_exp(0);
    card.set_seqid(c.seq);
    return card;
}

// The payload is nested as serialised bytes in obj, and cmd tells the receiver which message they
// hold.
pb::Result reply(int cmd, const google::protobuf::MessageLite& payload) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(pb::CODE_SUCCESS);
    result.set_obj(protocol::serializePartial(payload));
    return result;
}

// The stated bag size stays 80 however many cards are given, so a list of 85 exceeds the bag it
// names.
pb::Result bagReply(const std::vector<Card>& cards) {
    pb::PbPetBag bag;
    bag.set_petbagsize(80);
    for (const Card& c : cards) *bag.add_petcards() = cardMessage(c);
    return reply(pb::CmdTypePetBag, bag);
}

// The views are not assumed to be stored in slot order, so each seq id is paired with its slot and
// sorted by it: slot 1 with seq 7 and slot 0 with seq 9 come out as {9, 7}.
std::vector<int> shownSeqs(const CCBPetBagView& bag) {
    std::vector<std::pair<int, int>> bySlot;
    for (const engine::Ref<CCBDragPetCardView>& view : bag.getPetViews())
        bySlot.emplace_back(view->getSlot(), view->getPetCard()->mSeqId);
    std::sort(bySlot.begin(), bySlot.end());
    std::vector<int> seqs;
    for (const auto& [slot, seq] : bySlot) seqs.push_back(seq);
    return seqs;
}

class PetsScreens : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        PetCardDataMgr::instance().loadFromFile();
        UnlockReqMgr::instance().loadFromFile();
        // A row starts with the character's job and level. The knight's level 3 is what keeps site
        // 2004 shut in the equip test, since that site needs level 5.
        roster({{kKnight, 3, 1, 100}, {2, 3, 1, 80}});
        UserData::instance()->setTeamLeaderId(kKnight);
        // Requests queued during the setup are thrown away, so a test starts from an empty queue.
        takeQueued();
    }
    void TearDown() override {
        for (engine::Node* node : shown) node->removeFromParent();
        shown.clear();
        takeQueued();
        // The feeding test replaces the rarity rows inside the singleton; reading the files again
        // keeps its caps from reaching tests outside this fixture.
        PetCardDataMgr::instance().loadFromFile();
        Roster::TearDown();
    }
    template <class Screen>
    engine::Ref<Screen> show() {
        engine::Ref<Screen> screen = Screen::createView();
        // A fatal ASSERT cannot stand here, because googletest's fatal macros return void from the
        // enclosing function. The failure is recorded, null is returned, and the caller has to
        // assert on the result before using it.
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        driver.runningScene()->addChild(screen.get());
        shown.push_back(screen.get());
        driver.step(1);
        return screen;
    }
    std::vector<engine::Node*> shown;
    arenatest::ArenaState net;
};

// The model joins the message with its monster's row; an unknown monster keeps every number unknown but its seq
// id, which every request names. Property texts follow the kind of the property.
TEST_F(PetsScreens, ACardOfAnUnknownMonsterKeepsItsSeqIdAndPropertiesReadByKind) {
    PetCard unknown;
    EXPECT_FALSE(unknown.initWith(cardMessage({kUnknownMonster, 3, 12, 77})));
    EXPECT_EQ(unknown.mSeqId, 77);
    EXPECT_EQ(unknown.mLevel, -1);
    EXPECT_EQ(unknown.mStar, -1);
    EXPECT_TRUE(unknown.mStarEffects.empty());
    EXPECT_EQ(unknown.calculatePetExp(), -1);

    pb::PbPetCard message = cardMessage({kSlime, 3, 2, 5});
    for (int star : {1, 3, 3}) {
        pb::PbPetStarEffect* effect = message.add_petstareffect();
        effect->set_starnum(star);
        // The size already counts the effect just added. Star 1 gets type 1, the second effect 3 +
        // 2 = 5 and the third 3 + 3 = 6, so the two effects of star 3 can be told apart and their
        // order checked.
        effect->set_effecttype(star == 1 ? 1 : 3 + static_cast<int>(message.petstareffect_size()));
    }
    PetCard slime;
    ASSERT_TRUE(slime.initWith(message));
    ASSERT_EQ(slime.getSarEffice(3).size(), 2u);
    EXPECT_EQ(slime.getSarEffice(3)[0].effectType, 5);
    EXPECT_TRUE(slime.hasMatchingEff(1));
    // 0 and 7 are the nearest values outside the six star columns of the rarity table, one on each
    // side.
    for (int stars : {0, 7}) {
        slime.mStar = stars;
        EXPECT_EQ(slime.calculatePetExp(), -1) << stars << " stars have no star value";
    }
    // The card was built with three stars; now the one-star value 10 applies. The slime's value 5
    // x 10 plus level 2 x 10 gives 70.
    slime.mStar = 1;
    EXPECT_EQ(slime.calculatePetExp(), 5 * 10 + 2 * 10) << "#rValue*#starValue+#cardLevel*10";

    // Kind 5 is written as a percentage, kind 1 seven-fold (3 x 7 = 21) and kind 7 as it stands.
    // Kind 40 has no text form and gives an empty string rather than a bare number.
    struct Case {
        int type;
        float value;
        const char* text;
    } const cases[] = {{5, 12, "12%"}, {1, 3, "21"}, {7, 4, "4"}, {40, 9, ""}};
    for (const Case& c : cases) EXPECT_EQ(PetCard::propertyValueText(c.type, c.value), c.text) << c.type;
}

// The bag lays out at most eighty cards in the chosen order: equal keys by monster id in the same direction, and a
// drop on another card swaps the two.
TEST_F(PetsScreens, TheBagSortsItsCardsShowsEightyAndSwapsOnADrop) {
    engine::Ref<CCBPetBagView> bag = show<CCBPetBagView>();
    ASSERT_NE(bag, nullptr);
    std::vector<Card> many;
    // The cards differ only in their seq ids, 100 to 184. The model keeps all 85, but only 80 get
    // a view.
    for (int i = 0; i < 85; ++i) many.push_back({kSlime, 1, 1, 100 + i});
    bag->handleNetworkData(bagReply(many));
    EXPECT_EQ(bag->getPetCards().size(), 85u);
    EXPECT_EQ(bag->getPetViews().size(), 80u);

    bag->handleNetworkData(bagReply({{kWolf, 2, 5, 1}, {kSlime, 1, 5, 2}, {kSlime, 3, 1, 3}}));
    // The new reply replaces the cards of the one before. Seq 3 has level 1 and comes first; seqs
    // 2 and 1 share level 5, where the slime's id 1001 goes before the wolf's 1004.
    EXPECT_EQ(shownSeqs(*bag), (std::vector<int>{3, 2, 1})) << "level up, then the monster id";
    bag->onClickSortBag(nullptr, 0);
    bag->onClickSortType(bag->getSortEntry(CCBPetBagView::kLevelDown), 0);
    // Going down reverses the tie as well, so the wolf now precedes the slime at level 5.
    EXPECT_EQ(shownSeqs(*bag), (std::vector<int>{1, 2, 3}));
    bag->onClickSortType(bag->getSortEntry(CCBPetBagView::kStarDown), 0);
    // Seqs 3, 1 and 2 have 3, 2 and 1 stars. Neither level sort gives this order, so a choice that
    // was ignored would show here.
    EXPECT_EQ(shownSeqs(*bag), (std::vector<int>{3, 1, 2}));

    CCBDragPetCardView* first = bag->getItemBySlot(0);
    CCBDragPetCardView* second = bag->getItemBySlot(1);
    ASSERT_TRUE(bag->panPetCard(first, 1));
    EXPECT_EQ(bag->getItemBySlot(0), second);
    EXPECT_EQ(bag->getItemBySlot(1), first);
    // Slots run from 0 to 79, so 80 is the first one outside the bag: the drop is refused, and the
    // position of such a slot is the origin.
    EXPECT_FALSE(bag->panPetCard(first, 80));
    EXPECT_EQ(bag->getPositionBySlot(80), engine::Point(0, 0));
    EXPECT_FALSE(CCBPetBagView::isInBag(-1));
}

// An owner that closes the sort list clears its open flag: the bag takes clicks again and the next press opens it.
TEST_F(PetsScreens, ASortListClosedByItsOwnerLeavesTheBagClickable) {
    engine::Ref<CCBPetBagView> bag = show<CCBPetBagView>();
    ASSERT_NE(bag, nullptr);
    bag->handleNetworkData(bagReply({{kSlime, 1, 1, 1}, {kSlime, 1, 2, 2}}));
    bag->onClickSortBag(nullptr, 0);
    ASSERT_TRUE(bag->isSortListShown());
    ScrollItem* item = CCBPetBagView::itemOf(bag->getItemBySlot(1));
    EXPECT_FALSE(item->getClickable());
    // The list is closed without an entry being chosen, so hideSortList itself has to make the
    // cards clickable again.
    bag->hideSortList();
    EXPECT_FALSE(bag->isSortListShown());
    EXPECT_TRUE(item->getClickable());
    // The handler takes a world position while slot positions are relative to the bag container,
    // hence the conversion.
    bag->onItemClick(item, bag->getBagContainer()->convertToWorldSpace(bag->getPositionBySlot(1)));
    EXPECT_EQ(bag->getLightSlot(), 1);
    bag->onClickSortBag(nullptr, 0);
    EXPECT_TRUE(bag->isSortListShown()) << "one press opens the list again";
}

// Gems: a count list shorter than its id list ends the gems there; a gem without its upgrade row is left out.
TEST_F(PetsScreens, GemListsStopAtTheShorterOfIdsAndCounts) {
    engine::Ref<CCBPetBagView> bag = show<CCBPetBagView>();
    ASSERT_NE(bag, nullptr);
    pb::PbPetBag message;
    message.set_petbagsize(80);
    // Three ids meet a single count, so only 7101 becomes a ruby, with count 4; 7001 and 7102 have
    // no count to pair with.
    for (int id : {7101, 7001, 7102}) message.add_rubyid(id);
    message.add_rubynum(4);
    message.add_sapphireid(7102);
    message.add_sapphirenum(2);
    bag->initPetCardDictionary(message);
    ASSERT_EQ(bag->getRubies().size(), 1u);
    EXPECT_EQ(bag->getRubies()[0]->count, 4);
    // The message sets only ids, counts and the bag size, so the percentage has to come from the
    // gem's own table data.
    EXPECT_EQ(bag->getRubies()[0]->percent, 10);
    ASSERT_EQ(bag->getSapphires().size(), 1u);
    EXPECT_EQ(bag->getSapphires()[0]->iconId, 7102);
}

// The chooser offers what is owned, closes on what is not, and reports a pick before it goes.
TEST_F(PetsScreens, TheGemChooserOffersOwnedGemsAndReportsAPickBeforeItCloses) {
    engine::Ref<CCBPopupUseItemView> chooser = show<CCBPopupUseItemView>();
    ASSERT_NE(chooser, nullptr);
    std::vector<engine::Ref<UseItemData>> gems;
    // The gems share one id, so the count is what identifies a pick. The empty gem stands between
    // two owned ones to show whether it shifts its neighbours.
    for (int count : {2, 0, 5}) {
        auto gem = engine::make<UseItemData>();
        gem->itemId = 7101;
        gem->iconId = 7101;
        gem->count = count;
        gems.push_back(gem);
    }
    int picked = 0, closed = 0;
    // The callback reads the selection from the chooser, so the selection has to be stored before
    // the callback runs.
    chooser->setSelectCallBack([&](CCBPopupUseItemView* view) { picked = view->getSelectItem()->count; });
    chooser->setColseCallBack([&](CCBPopupUseItemView*) { ++closed; });
    chooser->initWithArray(gems, {300, 200}, nullptr);
    for (int i = 3; i < CCBPopupUseItemView::kItemButtons; ++i) EXPECT_FALSE(chooser->getButton(i)->isEnabled()) << i;
    // Button 2 yields the third gem, with count 5: the gem with count 0 keeps button 1. A pick
    // does not run the close callback, although the chooser leaves its parent.
    chooser->getButton(2)->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(picked, 5);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(chooser->getParent(), nullptr);
}

// The merge's chances: the table's value for one star more, a ruby's bonus and five a star of the second card
// above one, at most 100. A six-star card cannot be the main card.
TEST_F(PetsScreens, MergeChancesAddTheRubyAndTheSecondCardsStarsUpToAHundred) {
    engine::Ref<CCBPopupMergePetView> merge = show<CCBPopupMergePetView>();
    ASSERT_NE(merge, nullptr);
    pb::Result bag = bagReply({{kSlime, 6, 1, 1}, {kSlime, 2, 2, 2}, {kSlime, 3, 3, 3}, {kWolf, 1, 4, 4}});
    merge->handleNetworkData(&bag);
    CCBPetBagView* pets = merge->getPetBagView();
    auto itemOfSeq = [&](int seq) {
        for (const engine::Ref<CCBDragPetCardView>& view : pets->getPetViews())
            if (view->getPetCard()->mSeqId == seq) return CCBPetBagView::itemOf(view.get());
        // The cast gives both return statements the same type; a lambda with a deduced return type
        // does not compile with a plain nullptr beside a ScrollItem pointer.
        return static_cast<ScrollItem*>(nullptr);
    };
    merge->onItemClick(itemOfSeq(1), {0, 0});
    EXPECT_EQ(merge->getMainCard(), nullptr) << "six stars are all a card can have";
    merge->onItemClick(itemOfSeq(2), {0, 0});
    ASSERT_NE(merge->getMainCard(), nullptr);
    // Levels rise with the seq ids in this reply, so index 3 is the wolf in reply order and in
    // level order alike.
    EXPECT_FALSE(CCBPetBagView::itemOf(pets->getDragePetCardView(pets->getPetCards()[3].get()))->isVisible())
        << "the wolf is filtered out";
    // The main card has two stars, so the merge aims at three and the table is asked for that
    // value.
    const float table = PetCardDataMgr::instance().getEvolutionProbability(3);
    EXPECT_FLOAT_EQ(merge->evolutionChance(), table);
    merge->onItemClick(itemOfSeq(3), {0, 0});
    ASSERT_NE(merge->getSecondCard(), nullptr);
    // The second card's three stars are two above one, which adds 2 x 5 = 10; no ruby is chosen,
    // so nothing else is added. The limit matters once the table's value exceeds 90.
    EXPECT_FLOAT_EQ(merge->evolutionChance(), std::min(100.0f, table + 10));
    merge->onItemClick(itemOfSeq(2), {0, 0});
    EXPECT_EQ(merge->getMainCard(), nullptr);
    EXPECT_EQ(merge->getSecondCard(), nullptr) << "the second card goes with the main card";
    EXPECT_TRUE(merge->isBagInteractive());
}

// The preview tests the cap before each level, so a card at its cap previews no level above it; a table without a
// cap shows empty bars instead of dividing by it.
TEST_F(PetsScreens, TheFeedingPreviewStopsAtTheCapAndAZeroCapGivesEmptyBars) {
    // Rarity 1 capped at level 2 for one star.
    PetCardDataMgr::instance().arrayToRarityData(
        {{"rarity", "startLevel", "c2", "star1", "star2", "star3", "star4", "star5", "star6", "expExpression", "starOn",
          "starOff", "maxLevel1", "maxLevel2", "maxLevel3", "maxLevel4", "maxLevel5", "maxLevel6", "expFunction"},
         {"1", "1", "0", "10", "20", "30", "40", "50", "60", "", "1", "0", "2", "0", "30", "40", "50", "60",
          "#rValue*#starValue+#cardLevel*10"}});
    // The rows set above give one-star cards a cap of 2 and two-star cards a cap of 0, and they
    // are in place before any card is built.
    engine::Ref<CCBPopupSacrificePetView> feed = show<CCBPopupSacrificePetView>();
    ASSERT_NE(feed, nullptr);
    // Card 1 already stands at its cap, card 2 serves as food, and card 3 has the two stars whose
    // cap is 0.
    pb::Result bag = bagReply({{kSlime, 1, 2, 1}, {kSlime, 1, 3, 2}, {kSlime, 2, 1, 3}, {kSlime, 1, 1, 4}});
    feed->handleNetworkData(&bag);
    CCBPetBagView* pets = feed->getPetBagView();
    auto itemOfSeq = [&](int seq) {
        for (const engine::Ref<CCBDragPetCardView>& view : pets->getPetViews())
            if (view->getPetCard()->mSeqId == seq) return CCBPetBagView::itemOf(view.get());
        return static_cast<ScrollItem*>(nullptr);
    };
    feed->onItemClick(itemOfSeq(1), {0, 0});
    ASSERT_NE(feed->getMainCard(), nullptr);
    EXPECT_EQ(feed->getPreviewLabel()->getString(), "LV:2");
    feed->onItemClick(itemOfSeq(2), {0, 0});
    driver.step(20);
    ASSERT_EQ(feed->getFedCards().size(), 1u);
    EXPECT_EQ(feed->getPreviewLevel(), 2) << "a card at its cap stays there";
    EXPECT_FLOAT_EQ(feed->getPreviewRatio(), 1.0f);

    // Clicking the main card again takes it back, which frees the place for card 3.
    feed->onItemClick(itemOfSeq(1), {0, 0});
    driver.step(20);
    feed->onItemClick(itemOfSeq(3), {0, 0});
    driver.step(20);
    ASSERT_NE(feed->getMainCard(), nullptr);
    // The cap of 0 does not pull the level down: the card still shows its own level 1.
    EXPECT_EQ(feed->getPreviewLevel(), 1);
    EXPECT_FLOAT_EQ(feed->getPreviewRatio(), 0.0f) << "two stars have no cap in this table";
    EXPECT_FLOAT_EQ(feed->getCurrentRatio(), 0.0f);
}

// Without a level gained the bar stops empty and the panel shows one level twice; touches before the panel close
// nothing, one after it closes the popup.
TEST_F(PetsScreens, TheFeedingAnimationGatesTouchesUntilItsPanel) {
    engine::Ref<CCBPopupSacrificePetAni> animation = show<CCBPopupSacrificePetAni>();
    ASSERT_NE(animation, nullptr);
    auto card = engine::make<PetCard>();
    ASSERT_TRUE(card->initWith(cardMessage({kSlime, 1, 3, 9})));
    engine::Ref<CCBPetCardView> view = CCBPetCardView::createView();
    view->initWithPetCard(animation.get(), card.get());
    animation->setPetCardView(view.get());
    animation->initWith(40, card.get(), 0, 0, 0);
    engine::Touch touch(1, {10, 10}, {10, 10});
    // The frame limit keeps an animation that never reaches its panel from looping forever; the
    // assertion after the loop then reports it.
    for (int frame = 0; frame < 400 && !animation->isResultShown(); ++frame) {
        animation->onTouchBegan(&touch);
        animation->touchedPetCardView(view.get(), {0, 0});
        animation->closePetCardView(view.get());
        ASSERT_NE(animation->getParent(), nullptr) << "closed at frame " << frame;
        driver.step(1);
    }
    ASSERT_TRUE(animation->isResultShown());
    EXPECT_FALSE(animation->isBarRunning());
    EXPECT_FLOAT_EQ(animation->getBarFraction(), 0);
    EXPECT_EQ(animation->getShownLevel(), 3);
    animation->closePetCardView(view.get());
    EXPECT_EQ(animation->getParent(), nullptr);
}

// Showing a character's sites again puts their fronts up, so the next drop is a drop and not a flip back; the
// effects' lists are read only as far as they go.
TEST_F(PetsScreens, RedrawnSitesShowTheirFrontsAndShortEffectListsAreReadSafely) {
    engine::Ref<CCBPopupEquipPetView> popup = show<CCBPopupEquipPetView>();
    ASSERT_NE(popup, nullptr);
    pb::PbPetCardArray sites;
    *sites.add_petcardarray() = cardMessage({kSlime, 1, 2, 5});
    *sites.add_petcardarray() = cardMessage({kWolf, 1, 2, 6});
    // Sites without a card carry monster id -1, and the seq id tells why: -1 for an open site, -2
    // for one whose level is not reached. List index 0 is site 2001, so index 2 is site 2003 and
    // index 3 is site 2004.
    for (int i = 2; i < 8; ++i) *sites.add_petcardarray() = cardMessage({-1, 0, 0, i < 3 ? -1 : -2});
    pb::Result list = reply(pb::CmdTypeEquipedPetCard, sites);
    const int job = popup->getJob();
    popup->handleNetworkData(&list);
    ASSERT_NE(popup->getEquipedView(2001), nullptr);
    ASSERT_NE(popup->getEquipedView(2002), nullptr);
    EXPECT_EQ(popup->siteState(2003), CCBPopupEquipPetView::kOpen);
    EXPECT_EQ(popup->siteState(2004), CCBPopupEquipPetView::kLevelTooLow) << "level 3 is below 5";

    pb::PbPetCharacterEff effects;
    effects.set_characterid(job);
    // Two cards are equipped but only one type and value are sent. The pair goes to site 2001,
    // where 4 is shown seven-fold as +28, and nothing may be read past it for site 2002.
    effects.add_efftype(1);
    effects.add_effvalue(4);
    pb::Result shownEffects = reply(pb::CmdTypePetProperty, effects);
    popup->handleNetworkData(&shownEffects);
    EXPECT_TRUE(popup->isEffectShown());
    EXPECT_EQ(popup->getEquipedView(2001)->getValueLabel()->getString(), "+28");

    popup->handleNetworkData(&list);
    EXPECT_FALSE(popup->isEffectShown()) << "the redrawn sites show their fronts";
}

}  // namespace
