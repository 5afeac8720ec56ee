/*
 * Drives the refining page together with its material bag and its gem popup, and checks both what
 * they show and which requests they queue. An upgrade list is built from a server message, cached
 * on the page, and then read when a piece is loaded. The page and its popups share the chosen
 * materials, the chosen gem and the gem stock, so a tap in a popup changes the page's data
 * directly, while the page's labels and button follow at the next refresh. Requests stay in a
 * queue that takeQueued empties, so a test sees those made since it last looked.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBPopupUseGem.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "entry/ScreensStage.h"
#include "input/Touch.h"
#include "modes/arena/ArenaFixture.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using arenatest::takeQueued;
using characterscreens::Roster;

constexpr int kKnight = 1;
constexpr int kBlade = 3011;       // first grade, attack 21 at level 1
constexpr int kFinerBlade = 3012;  // second grade
constexpr int kStone = 7301;
constexpr int kLuckGem = 7201, kFortuneGem = 7202;

// One upgrade row: the piece, what it becomes, how many stones are required, the chance in percent
// and how many stones are held. The last differs from the required number, so a test can offer too
// few or too many.
struct Option {
    int item, becomes, required, rate, stones;
};

// Builds the list through the message and initWith, the way server data comes in, so the tests
// also cover the reading of the fields.
engine::Ref<EquQualityUpgradeList> listOf(int job, const std::vector<Option>& options,
                                          std::vector<std::pair<int, int>> gems = {{kLuckGem, 3}, {kFortuneGem, 2}}) {
    pb::PbEquQualityUpgradeList message;
    message.set_characterid(job);
    for (const Option& o : options) {
        pb::PbEquQualityUpgrade* option = message.add_data();
        option->set_itemid(o.item);
        option->set_becomeitemid(o.becomes);
        option->set_becomeitemlevel(1);
        option->set_requiredsize(o.required);
        option->set_rate(o.rate);
        option->set_nowitem(kStone);
        for (int i = 0; i < o.stones; ++i) {
            pb::ObjData* stone = option->add_destroyitem();
            stone->set_id(kStone);
            // Stones get the bag indices 8, 9 and so on. The refining request names the chosen
            // stones by these numbers, so they must differ from one another.
            stone->set_index(8 + i);
            stone->set_num(1);
            stone->set_level(1);
        }
    }
    for (const auto& [id, count] : gems) {
        pb::ObjData* gem = message.add_addvalue();
        gem->set_id(id);
        gem->set_num(count);
        // For a gem the index field carries the percent it adds: 5 for the luck gem, 10 for the
        // other. Three luck gems thus raise 60 to 75.
        gem->set_index(id == kLuckGem ? 5 : 10);
    }
    auto list = engine::make<EquQualityUpgradeList>();
    list->initWith(&message);
    return list;
}

// Looks at the owner's direct children and returns the first of the type. Null means that no such
// popup is open, which the tests also use to see that one has closed.
template <class Popup>
Popup* openOn(engine::Node* owner) {
    for (const auto& child : owner->getChildren())
        if (auto* popup = dynamic_cast<Popup*>(child.get())) return popup;
    return nullptr;
}

// Puts the page on an owner node in the running scene. The popups open on that owner, beside the
// page, so openOn searches there.
class BagRefining : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{kKnight, 10, 1, 100}});
        // Drops what the setup queued, so that the tests count just their own requests.
        takeQueued();
        owner = engine::Node::create();
        driver.runningScene()->addChild(owner.get());
        page = CCBRefiningEquip::createView();
        ASSERT_NE(page, nullptr);
        page->setOwner(owner.get());
        owner->addChild(page.get());
        blade = Item::createItem(kBlade, 1);
        ASSERT_NE(blade, nullptr);
        // The slot of a worn weapon. The refining request sends it as site 3.
        blade->slot = 1003;
    }
    void TearDown() override {
        // The guide step is shared by the whole program. Resetting it here also covers a test that
        // stopped early at a failed ASSERT.
        GuideMgr::instance().mGuideStep = GUIDE_STEP_NONE;
        owner->removeFromParent();
        takeQueued();
        Roster::TearDown();
    }
    // The page for the blade with the list cached, as the equipment screen shows it after 1567.
    void show(const std::vector<Option>& options) {
        // Kept in the fixture so that a test can read the gem stock after the popup has changed
        // it.
        list = listOf(kKnight, options);
        // The list must be cached before the piece is loaded, or loading finds nothing for the
        // character and queues a request.
        page->addEquQualityUpgradeData(list.get());
        page->loadItemRefiningData(blade.get(), kKnight);
    }
    void chooseStones(int count) {
        // Takes the first stones of the option and adds them to those already chosen. The page
        // must have an option with at least this many materials.
        for (int i = 0; i < count; ++i) page->getChosenMaterials()->push_back(page->getOption()->materials[i]);
        // Adding to the list does not tell the page, so the number and the button are brought up
        // to date here.
        page->refreshUseItemView();
    }

    engine::Ref<engine::Node> owner;
    engine::Ref<CCBRefiningEquip> page;
    engine::Ref<Item> blade;
    engine::Ref<EquQualityUpgradeList> list;
    // Requests are queued, not sent, and read back.
    arenatest::ArenaState net;
};

TEST_F(BagRefining, AnUncachedCharacterAsksTheServerOnce) {
    // Nothing is cached yet, so loading queues one request that carries the character's number.
    page->loadItemRefiningData(blade.get(), kKnight);
    std::vector<pb::Command> commands = takeQueued();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].cmd(), pb::CmdTypeEquQualityUpgradeShow);
    pb::NumCmdObj job;
    ASSERT_TRUE(protocol::parsePartial(job, commands[0].obj()));
    EXPECT_EQ(job.numvalue(), kKnight);
    show({{kBlade, kFinerBlade, 2, 60, 3}});
    EXPECT_TRUE(takeQueued().empty()) << "the cached list serves";
    EXPECT_EQ(page->getEquQualityUpgradeData(kKnight), list.get());
    // The option and the current list belong to the cached data, so both must be cleared with it.
    // The next load then finds no list and asks again.
    page->remvoeAllEquQualityUpgradeData();
    EXPECT_EQ(page->getOption(), nullptr) << "nothing refers to the options dropped";
    EXPECT_EQ(page->getCurrentList(), nullptr);
    page->loadItemRefiningData(blade.get(), kKnight);
    EXPECT_EQ(takeQueued().size(), 1u);
}

TEST_F(BagRefining, AnOptionShowsBothPiecesTheGradesAndTheAttributes) {
    // Three stones are required and four are held. The blade goes from the first grade to the
    // second and its attack from 21 to 35.
    show({{kBlade, kFinerBlade, 3, 60, 4}});
    ASSERT_NE(page->getOption(), nullptr);
    ASSERT_NE(page->getNextItem(), nullptr);
    EXPECT_EQ(page->getNextItem()->itemId, kFinerBlade);
    EXPECT_EQ(page->getLabel(2)->getString(), "Plain ");
    EXPECT_EQ(page->getLabel(3)->getString(), "Fine ");
    EXPECT_TRUE(page->getArrow(1)->isVisible());
    EXPECT_EQ(page->getLabel(5)->getString(), "+21");
    EXPECT_EQ(page->getLabel(6)->getString(), "+35");
    EXPECT_FALSE(page->getTextLabel()->isVisible());
    EXPECT_EQ(page->getAllItemLabel()->getString(), "Held: 4");
    EXPECT_EQ(page->getPercentLabel()->getString(), "Chance 60%");
    // The button is off with nothing chosen, and stays off at 2 of 3.
    EXPECT_FALSE(page->getUseButton()->isEnabled());

    chooseStones(2);
    EXPECT_EQ(page->getNumLabel()->getString(), "2/3");
    EXPECT_EQ(page->getNumLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(page->getUseButton()->isEnabled());
    // Calls the handler directly, past the disabled button: it checks the number itself, shows a
    // toast and queues nothing.
    page->useItem(nullptr, 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Choose more materials first."));
    EXPECT_TRUE(takeQueued().empty());

    // chooseStones adds to what is there, so without clearing there would be 2 + 3 = 5 stones.
    page->getChosenMaterials()->clear();
    chooseStones(3);
    EXPECT_EQ(page->getNumLabel()->getColor(), (engine::Color3B{0, 255, 0}));
    EXPECT_TRUE(page->getUseButton()->isEnabled());
}

TEST_F(BagRefining, WithoutAnOptionThePageSaysSoAndAnEmptyPageCannotRefine) {
    // The list is cached, but its one row is for item 9999, so no option fits the blade.
    show({{9999, kFinerBlade, 2, 60, 2}});
    EXPECT_EQ(page->getOption(), nullptr);
    EXPECT_EQ(page->getNextItem(), nullptr);
    EXPECT_TRUE(page->getTextLabel()->isVisible());
    EXPECT_EQ(page->getTextLabel()->getString(), "This cannot be refined.");
    EXPECT_FALSE(page->getSelectButton()->isVisible());
    EXPECT_EQ(page->getPercentLabel()->getString(), "");
    EXPECT_EQ(page->getLabel(2)->getString(), "Plain ") << "the piece itself still shows";

    // The empty page after a refinable one: the old option is gone and the button stays off.
    page->remvoeAllEquQualityUpgradeData();
    // A row that requires no stones counts as complete at 0/0 and turns the button on. That makes
    // it visible whether the empty page below turns it off again.
    show({{kBlade, kFinerBlade, 0, 60, 0}});
    page->refreshUseItemView();
    EXPECT_TRUE(page->getUseButton()->isEnabled()) << "nothing required, nothing to choose";
    EXPECT_EQ(page->getNumLabel()->getString(), "0/0");
    page->loadItemRefiningData(nullptr, kKnight);
    EXPECT_EQ(page->getOption(), nullptr);
    EXPECT_FALSE(page->getUseButton()->isEnabled());
    EXPECT_TRUE(page->getTextLabel()->isVisible());
    // With no piece and no option the handler must return without a request.
    page->useItem(nullptr, 0);
    EXPECT_TRUE(takeQueued().empty());
}

TEST_F(BagRefining, GemsRaiseTheRateAndARefreshHandsThemBack) {
    show({{kBlade, kFinerBlade, 2, 60, 2}});
    page->openUseItemView(nullptr, 0);
    CCBPopupUseGem* gems = openOn<CCBPopupUseGem>(owner.get());
    ASSERT_NE(gems, nullptr);
    // Three taps take the whole stock of luck gems, from 3 to 0, and raise the chance to 60 + 3 *
    // 5 = 75.
    for (int i = 0; i < 3; ++i) gems->addItem(gems->getButton(1), 0);
    // The popup draws from the page's own list, so the stock falls here at once.
    EXPECT_EQ(list->gems[0]->count, 0);
    EXPECT_EQ(gems->rate(), 75);
    // A touch outside closes the popup and keeps the choice, so the page shows the new chance.
    engine::Touch outside(1, {10, 10}, {10, 10});
    gems->onTouchBegan(&outside);
    driver.step(1);
    EXPECT_EQ(openOn<CCBPopupUseGem>(owner.get()), nullptr);
    EXPECT_EQ(page->successRate(), 75);
    EXPECT_EQ(page->getPercentLabel()->getString(), "Chance 75%");
    EXPECT_NE(page->getGemButton()->getChildByTag(CCBRefiningEquip::kGemIconTag), nullptr);

    // Meets the required two stones, without which the handler would queue nothing.
    chooseStones(2);
    page->useItem(nullptr, 0);
    std::vector<pb::Command> commands = takeQueued();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].cmd(), pb::CmdTypeEquQualityUpgradeDo);
    pb::PbEquQualityUp up;
    ASSERT_TRUE(protocol::parsePartial(up, commands[0].obj()));
    // Slot 1003 goes out as site 3. The gem is sent as its item id and count, the stones as their
    // bag indices 8 and 9.
    EXPECT_EQ(up.site(), 3);
    EXPECT_EQ(up.characterid(), kKnight);
    EXPECT_EQ(up.usetype(), kLuckGem);
    EXPECT_EQ(up.usevalue(), 3);
    EXPECT_EQ(std::vector<int>(up.itemidxs().begin(), up.itemidxs().end()), (std::vector<int>{8, 9}));

    // A full refresh forgets the gems only after giving them back to the stock.
    page->refreshRefiningEquip(page->getOption());
    EXPECT_EQ(list->gems[0]->count, 3);
    EXPECT_EQ(page->getChosenGem()->itemId, CCBRefiningEquip::kNoGem);
    EXPECT_TRUE(page->getChosenMaterials()->empty());
    EXPECT_EQ(page->getGemButton()->getChildByTag(CCBRefiningEquip::kGemIconTag), nullptr);
}

TEST_F(BagRefining, TheMaterialBagPagesMarksUpToTheNumberAndTellsThePageOnClosing) {
    // A page of the bag holds 16 slots, so 17 stones make two pages, the second with a single
    // slot.
    show({{kBlade, kFinerBlade, 3, 60, 17}});
    page->selectItem(nullptr, 0);
    CCBPopupRefiningBag* bag = openOn<CCBPopupRefiningBag>(owner.get());
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getPageCount(), 2);
    EXPECT_EQ(bag->getSlotViews().size(), 16u);
    // A slot's node is found by its tag, the slot number, and passed to the handler as a tap would
    // pass it.
    const auto tap = [&](int slot) { bag->expandBagSize(bag->getGrid()->getChildByTag(slot), 0); };
    for (int slot : {0, 1, 2}) tap(slot);
    EXPECT_EQ(bag->getSelectedLabel()->getString(), "Chosen 3/3");
    // The fourth stone is refused because three are required and three are marked.
    tap(3);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Enough materials are chosen."));
    EXPECT_FALSE(bag->getSlotView(3)->isSelected());
    // Tapping a marked slot takes the mark away, which is allowed at the full number too. Slots 0
    // and 2 stay marked.
    tap(1);
    EXPECT_FALSE(bag->getSlotView(1)->isSelected());
    EXPECT_EQ(page->getChosenMaterials()->size(), 2u) << "the marks go straight to the page";

    bag->after(nullptr, 0);
    // The slot views belong to the page in view, so after turning there is one and not seventeen.
    EXPECT_EQ(bag->getSlotViews().size(), 1u);
    EXPECT_EQ(bag->getPageLabel()->getString(), "2/2");
    bag->after(nullptr, 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "This is the last page."));
    bag->before(nullptr, 0);
    EXPECT_TRUE(bag->getSlotView(0)->isSelected()) << "marks survive paging";
    EXPECT_TRUE(bag->getSlotView(2)->isSelected());

    EXPECT_FALSE(page->getUseButton()->isEnabled());
    // Brings the choice back to three. The page's button is checked after the bag closes, since
    // closing is what makes the page refresh.
    tap(5);
    bag->selectOK(nullptr, 0);
    driver.step(1);
    EXPECT_EQ(openOn<CCBPopupRefiningBag>(owner.get()), nullptr);
    EXPECT_TRUE(page->getUseButton()->isEnabled());
    EXPECT_EQ(page->getNumLabel()->getString(), "3/3");
}

TEST_F(BagRefining, TheMaterialBagFollowsTheTutorialsSlots) {
    show({{kBlade, kFinerBlade, 3, 60, 16}});
    engine::Ref<CCBPopupRefiningBag> bag = CCBPopupRefiningBag::createView();
    // The bag gets the page's own list of chosen materials to write into, the number allowed and
    // the page to tell on closing.
    bag->initWithItemList(page->getOption()->materials, page->getChosenMaterials(), 3, page.get());
    owner->addChild(bag.get());
    GuideMgr::instance().mGuideStep = GUIDE_STEP_REFINE_BAG_2;
    // In this step slot 0 is refused and slot 1 is allowed. A tap on slot 0 must therefore leave
    // the page's choice empty.
    EXPECT_FALSE(CCBPopupRefiningBag::canSelectByGuide(0));
    EXPECT_TRUE(CCBPopupRefiningBag::canSelectByGuide(1));
    bag->expandBagSize(bag->getGrid()->getChildByTag(0), 0);
    EXPECT_TRUE(page->getChosenMaterials()->empty());
    bag->after(nullptr, 0);
    EXPECT_EQ(bag->getPage(), 0) << "no paging in a step";
    GuideMgr::instance().mGuideStep = GUIDE_STEP_NONE;
    EXPECT_TRUE(CCBPopupRefiningBag::canSelectByGuide(7));

    engine::Ref<CCBPopupRefiningBag> empty = CCBPopupRefiningBag::createView();
    // A bag without materials, choice or page still opens. It counts one page, so the page number
    // stays valid, and has no slots.
    empty->initWithItemList({}, nullptr, 1, nullptr);
    EXPECT_EQ(empty->getPageCount(), 1);
    EXPECT_TRUE(empty->getSlotViews().empty());
    bag->removeFromParent();
}

// The page, its material bag and its gem choice as the player sees them.
TEST_F(BagRefining, ThePageAndItsPopupsReadOnScreen) {
    page->setPosition(600, 80);
    show({{kBlade, kFinerBlade, 2, 60, 3}});
    driver.step(2);
    ASSERT_TRUE(entryscreens::shoot(driver, "refining.png"));
    page->selectItem(nullptr, 0);
    CCBPopupRefiningBag* bag = openOn<CCBPopupRefiningBag>(owner.get());
    ASSERT_NE(bag, nullptr);
    bag->expandBagSize(bag->getGrid()->getChildByTag(0), 0);
    driver.step(2);
    ASSERT_TRUE(entryscreens::shoot(driver, "refining-materials.png"));
    bag->selectOK(nullptr, 0);
    page->openUseItemView(nullptr, 0);
    CCBPopupUseGem* gems = openOn<CCBPopupUseGem>(owner.get());
    ASSERT_NE(gems, nullptr);
    gems->addItem(gems->getButton(2), 0);
    // The chosen gem's icon flies to its slot, so more frames run here than before the other
    // pictures. One gem of the second kind makes the chance 60 + 10 = 70.
    driver.step(12);
    ASSERT_TRUE(entryscreens::shoot(driver, "refining-gems.png"));
}

// Opens the gem popup without the page, so each test sets the stock, the chosen gem and the
// starting chance itself.
class BagUseGem : public Roster {
protected:
    engine::Ref<UseItemData> gem(int id, int count, int percent) {
        auto data = engine::make<UseItemData>();
        data->itemId = id;
        data->count = count;
        data->iconId = id;
        data->percent = percent;
        return data;
    }
    // An empty choice is an object with the id kNoGem, not a null. The popup writes the chosen
    // kind and count into it.
    engine::Ref<UseItemData> none() { return gem(CCBPopupUseGem::kNoGem, 0, 0); }
};

TEST_F(BagUseGem, TheLastGemMayPassAHundredAndTheSixthIsRefused) {
    engine::Ref<CCBPopupUseGem> popup = CCBPopupUseGem::createView();
    engine::Ref<UseItemData> chosen = none();
    // Starts at 95. The first gem of 10 is allowed because the chance is still under 100, and
    // takes it to 105. The second is refused since the chance is already full.
    popup->initWithArray({gem(kLuckGem, 9, 5), gem(kFortuneGem, 2, 10)}, chosen.get(), 95);
    popup->addItem(popup->getButton(2), 0);
    EXPECT_EQ(popup->rate(), 105);
    popup->addItem(popup->getButton(2), 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The chance is full."));
    EXPECT_EQ(chosen->count, 1);

    engine::Ref<CCBPopupUseGem> five = CCBPopupUseGem::createView();
    engine::Ref<UseItemData> mine = none();
    five->initWithArray({gem(kLuckGem, 9, 5)}, mine.get(), 10);
    EXPECT_FALSE(five->getButton(2)->isEnabled()) << "one kind only";
    // The chance would reach just 10 + 5 * 5 = 35 and nine gems are in stock, so the sixth tap can
    // be refused by the limit of five alone.
    for (int i = 0; i < 6; ++i) five->addItem(five->getButton(1), 0);
    EXPECT_EQ(mine->count, 5);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Five gems at most."));
}

TEST_F(BagUseGem, SwitchingKindsHandsTheFirstBackAndTakingTheLastEmptiesTheSlot) {
    engine::Ref<CCBPopupUseGem> popup = CCBPopupUseGem::createView();
    // The flying icons move while the scene is stepped, so the popup must be part of the running
    // scene.
    driver.runningScene()->addChild(popup.get());
    engine::Ref<UseItemData> chosen = none();
    // The test holds the same gem objects as the popup, so it can read the stock and refill it
    // below.
    const CCBPopupUseGem::Gems gems = {gem(kLuckGem, 4, 5), gem(kFortuneGem, 0, 10)};
    popup->initWithArray(gems, chosen.get(), 40);
    for (int i = 0; i < 3; ++i) popup->addItem(popup->getButton(1), 0);
    EXPECT_EQ(gems[0]->count, 1);
    // The second kind has no stock. The refusal must come before the first kind is handed back, or
    // the choice would be lost.
    popup->addItem(popup->getButton(2), 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "None of these gems left."));
    EXPECT_EQ(chosen->itemId, kLuckGem) << "a refused tap changes nothing";

    gems[1]->count = 2;
    // No frame has run since the earlier taps, so their icons may still be flying. The test
    // therefore counts the difference.
    const int flying = popup->flyingIcons();
    popup->addItem(popup->getButton(2), 0);
    // One was left in stock and three come back, which makes 4.
    EXPECT_EQ(gems[0]->count, 4) << "the three luck gems went back";
    EXPECT_EQ(popup->flyingIcons() - flying, 4) << "three fly back, one flies in";
    EXPECT_EQ(chosen->itemId, kFortuneGem);
    EXPECT_EQ(chosen->count, 1);
    // Button 3 is the slot of the chosen gem. Taking its last gem resets the id to kNoGem, removes
    // the icon and brings the chance back to 40.
    popup->reduceItem(popup->getButton(3), 0);
    EXPECT_EQ(chosen->itemId, CCBPopupUseGem::kNoGem);
    EXPECT_EQ(popup->getButton(3)->getChildByTag(CCBPopupUseGem::kIconTag), nullptr);
    EXPECT_EQ(popup->rate(), 40);
    driver.step(30);
    EXPECT_EQ(popup->flyingIcons(), 0);
    popup->removeFromParent();
}

TEST_F(BagUseGem, ABlankPopupIgnoresItsButtons) {
    engine::Ref<CCBPopupUseGem> popup = CCBPopupUseGem::createView();
    engine::Ref<UseItemData> chosen = none();
    // With no gems the buttons still exist, so their handlers must cope with having no kind behind
    // them.
    popup->initWithArray({}, chosen.get(), 50);
    popup->addItem(popup->getButton(1), 0);
    popup->reduceItem(popup->getButton(3), 0);
    EXPECT_EQ(chosen->itemId, CCBPopupUseGem::kNoGem);
    EXPECT_TRUE(popup->getGems().empty());
}

}  // namespace
