/*
 * Opens the item info popup on made-up items and reads the result back from its node tree:
 * buttons, captions, comparison rows, colours and arrows. The fixtures build on each other:
 * ChapterItemInfo sets up the roster and an owner that records the popup's calls, and
 * ChapterItemCompare adds a shown blade, a worn blade and the equipment that holds the worn one.
 * Values must be set on the items before the popup is opened, because the rows are read from the
 * popup that open returns. The helpers find labels by their exact text and arrows by their
 * position, so a changed wording or layout shows up here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ccb/CharacterScreens.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "data/item/ItemSetMgr.h"
#include "input/Touch.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;

constexpr int kKnight = 1;
constexpr int kKnightBlade = 3011;

// Every label under the node, depth first.
void labelsOf(engine::Node* node, std::vector<engine::Label*>& out) {
    // A null node adds nothing, so searching a missing panel ends in a null label and not in a
    // crash.
    if (!node) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label);
    for (const engine::Ref<engine::Node>& child : node->getChildren()) labelsOf(child.get(), out);
}

// The whole text must match, and the first hit in depth-first order wins. The pointer is borrowed
// from the tree, so it holds only while the popup lives.
engine::Label* labelWith(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> labels;
    labelsOf(node, labels);
    for (engine::Label* label : labels)
        if (label->getString() == text) return label;
    return nullptr;
}

// The sprites of the panel lying just right of the label, on its row (the comparison arrows).
int arrowsBeside(engine::Node* panel, const engine::Label* label) {
    int count = 0;
    for (const engine::Ref<engine::Node>& child : panel->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // Half a unit of height is allowed between the arrow and its label. Just the panel's
        // direct children are looked at, so both positions must be in the panel's coordinates.
        if (!sprite || std::abs(sprite->getPosition().y - label->getPosition().y) > 0.5f) continue;
        const float x = sprite->getPosition().x;
        // The label's position is taken as its left edge and its width without scaling, so this
        // suits a left-anchored label at full scale. At x 300 and width 30, a sprite counts when
        // it lies strictly between 330 and 350.
        const float after = label->getPosition().x + label->getContentSize().width;
        if (x > after && x < after + 20) ++count;
    }
    return count;
}

// Records the popup's calls without removing the popup, so a test can touch the same popup again
// and count what arrives.
class Owner : public ItemInfoDelegate {
public:
    std::vector<int> buttons;
    int removals = 0;
    void handleItemInfoViewButton(int id, CCBPopupItemInfo*) override { buttons.push_back(id); }
    void removeItemInfoView(CCBPopupItemInfo*) override { ++removals; }
};

// Texts of 50 and 177 both rest on the lower bound of 361, while 200 gives 364. A row and a price
// together add 95 to that, making 459. Texts of 600 with a row and 400 with a price both stop at
// the upper bound of 538.
TEST(ChapterItemInfoPanel, HeightGrowsWithTheTextBetweenItsBounds) {
    struct Case {
        float text;
        bool row, price;
        float height;
    };
    const Case cases[] = {{50, false, false, 361}, {200, false, false, 364}, {200, true, true, 459},
                          {600, true, false, 538}, {400, false, true, 538},  {177, false, false, 361}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CCBPopupItemInfo::panelHeight(c.text, c.row, c.price), c.height) << c.text;
}

class ChapterItemInfo : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        // The first value of each entry is the job. Job 0 is needed by the set name test, the
        // knight by the others.
        roster({{0, 10, 1, 100}, {kKnight, 10, 1, 100}});
    }
    engine::Ref<CCBPopupItemInfo> open(Item* item, const std::vector<int>& ids, Equip* equipment = nullptr,
                                       int job = kKnight) {
        engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
        // ASSERT_NE returns without a value and cannot stand in a function that returns one. So
        // the failure is noted here and the null is returned by hand.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setDelegate(&owner);
        popup->initWithItem(item, ids, {533, 320}, "", false, true, equipment, job);
        return popup;
    }
    // The popups get this object's address. As a member of the fixture it outlives the popups held
    // in a test's body.
    Owner owner;
};

// Buttons follow the order of the ids, 163 apart in a pair, with the third 68 above the first. The
// box of a pair starts at 17.5, and a single button's box at 17.5 + 163 / 2 = 99, the middle of
// where the pair would stand. Id 100 makes no button.
TEST_F(ChapterItemInfo, ButtonsStandInPairsAndTheThirdAboveTheFirst) {
    engine::Ref<Item> potion = Item::createItem(7001, 1);
    ASSERT_NE(potion, nullptr);
    struct Case {
        std::vector<int> ids;
        std::vector<engine::Point> at;
        float boxX;
    };
    const Case cases[] = {{{6, 7}, {{0, 0}, {163, 0}}, 17.5f},
                          {{2}, {{0, 0}}, 99},
                          {{2, 4, 6}, {{0, 0}, {163, 0}, {0, 68}}, 17.5f},
                          {{100}, {}, 0}};
    for (const Case& c : cases) {
        engine::Ref<CCBPopupItemInfo> popup = open(potion.get(), c.ids);
        const std::vector<engine::Button*> buttons = popup->getButtons();
        // Stops the test on a wrong count, since the loop below indexes the expected positions by
        // button.
        ASSERT_EQ(buttons.size(), c.at.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getPosition(), c.at[i]) << i;
            // The tag carries the button's id, the same number the owner is told when the button
            // is pressed.
            EXPECT_EQ(buttons[i]->getTag(), c.ids[i]);
        }
        // The row for id 100 has no button whose box could be read, so its last value is not
        // compared.
        if (!buttons.empty()) {
            EXPECT_FLOAT_EQ(buttons[0]->getParent()->getPosition().x, c.boxX);
        }
    }
}

TEST_F(ChapterItemInfo, ButtonsAndOtherTouchesGoToTheOwner) {
    engine::Ref<Item> potion = Item::createItem(7001, 1);
    engine::Ref<CCBPopupItemInfo> popup = open(potion.get(), {6, 7});
    // Fires the second button's event directly, so the owner should hear id 7, the second id
    // passed.
    popup->getButtons()[1]->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    engine::Touch touch(1, {10, 10}, {10, 630});
    EXPECT_TRUE(popup->onTouchBegan(&touch));
    EXPECT_EQ(owner.buttons, std::vector<int>{7});
    EXPECT_EQ(owner.removals, 1);
    // Without a delegate the touch is still taken, but nobody is told, so the count stays at 1.
    popup->setDelegate(nullptr);
    EXPECT_TRUE(popup->onTouchBegan(&touch));
    EXPECT_EQ(owner.removals, 1);
}

TEST_F(ChapterItemInfo, TheExclusiveCaptionTakesTheButtonsPlace) {
    engine::Ref<Item> blade = Item::createItem(kKnightBlade, 1);
    ASSERT_NE(blade, nullptr);
    engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
    // No ids, equipment or job are passed. The popup then reports the ids {100} and the blade's
    // own job, and shows the caption where buttons would be.
    popup->initWithItem(blade.get(), {533, 320});
    EXPECT_EQ(popup->getButtonIds(), std::vector<int>{100});
    EXPECT_EQ(popup->getJob(), kKnight);
    EXPECT_TRUE(popup->getButtons().empty());
    engine::Label* caption = labelWith(popup->getPanel(), blade->getExclusiveEquipStr());
    ASSERT_NE(caption, nullptr);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(caption->getColor(), (engine::Color3B{0, 204, 255}));
}

class ChapterItemCompare : public ChapterItemInfo {
protected:
    // The blade shown against the one the knight wears, with the attack values given.
    engine::Ref<CCBPopupItemInfo> compare(int shownAttack, int wornAttack) {
        // Two items of one id and level, so the attack set below is what tells them apart. A later
        // call replaces these members, so a test must not keep pointers to the earlier pieces.
        shown = Item::createItem(kKnightBlade, 2);
        worn = Item::createItem(kKnightBlade, 2);
        shown->value->attack = shownAttack;
        worn->value->attack = wornAttack;
        // Slot 1003 marks this piece as worn, and the equipment holds it under the same number.
        // The shown blade keeps its own slot: given 1003 too, it would count as worn and get no
        // comparison.
        worn->slot = 1003;
        equipment = Equip::create();
        equipment->setJob(kKnight);
        equipment->setEquipItem(worn.get(), 1003);
        return open(shown.get(), {8}, equipment.get());
    }
    // Kept in the fixture so that a test can change the values after compare and open another
    // popup on the same pieces.
    engine::Ref<Item> shown, worn;
    engine::Ref<Equip> equipment;
};

TEST_F(ChapterItemCompare, TheDifferenceIsColouredAndArrowedAgainstTheWornPiece) {
    struct Case {
        int shownAttack, wornAttack;
        const char* difference;
        engine::Color3B colour;
        int arrows;
    };
    // The difference is shown minus worn: 50 - 40 gives a green +10 with an arrow, 30 - 40 a red
    // -10 with an arrow. Equal values still get a label, a white +0, but no arrow.
    const Case cases[] = {
        {50, 40, "+10", {0, 255, 0}, 1}, {40, 40, "+0", {255, 255, 255}, 0}, {30, 40, "-10", {255, 0, 0}, 1}};
    for (const Case& c : cases) {
        engine::Ref<CCBPopupItemInfo> popup = compare(c.shownAttack, c.wornAttack);
        ASSERT_EQ(popup->getEquipedItem(equipment.get(), kKnight), worn.get());
        engine::Label* difference = labelWith(popup->getPanel(), c.difference);
        ASSERT_NE(difference, nullptr) << c.difference;
        EXPECT_EQ(difference->getColor(), c.colour) << c.difference;
        EXPECT_EQ(arrowsBeside(popup->getPanel(), difference), c.arrows) << c.difference;
        // The worn attack is 40 in every case and stands in the row as a plain number.
        EXPECT_NE(labelWith(popup->getPanel(), "40"), nullptr);
        // The comparison takes the description's place, even when the values are equal.
        EXPECT_FALSE(popup->getDescriptionView()->isVisible());
    }
}

// On every row the row's name and the worn value end before the middle arrow, and the shown value with its mark
// ends inside the panel's frame: a wide difference is scaled down to its column.
TEST_F(ChapterItemCompare, EveryRowKeepsItsValuesInTheirColumns) {
    // This popup serves to build the two pieces. The HP is changed afterwards, and the popup
    // opened next lays out its rows from the new values.
    engine::Ref<CCBPopupItemInfo> popup = compare(50, 40);
    shown->value->hp = 250000;
    worn->value->hp = 1;
    popup = open(shown.get(), {8}, equipment.get());
    engine::Node* panel = popup->getPanel();
    const float frame = CCBPopupItemInfo::kPanelWidth - CCBPopupItemInfo::kValueRightMargin;
    int rows = 0;
    for (const engine::Ref<engine::Node>& child : panel->getChildren()) {
        auto* middle = dynamic_cast<engine::Sprite*>(child.get());
        // A row is recognised by its middle arrow, the sprite scaled to exactly 0.8. The marks
        // beside the values must have another scale, or they would be counted as rows.
        if (!middle || middle->getScale() != 0.8f) continue;
        ++rows;
        const engine::Rect arrow = middle->boundingBox();
        for (const engine::Ref<engine::Node>& other : panel->getChildren()) {
            // Leaves out the arrow itself and the nodes of other rows.
            if (other == child || std::abs(other->getPosition().y - middle->getPosition().y) > 0.5f) continue;
            const engine::Rect box = other->boundingBox();
            // A node that starts left of the arrow must end before it. To the right, a label must
            // end inside the frame, while other nodes, such as the mark, may reach the panel's
            // edge.
            if (box.minX() < arrow.minX())
                EXPECT_LE(box.maxX(), arrow.minX()) << "row at " << middle->getPosition().y;
            else if (dynamic_cast<engine::Label*>(other.get()))
                EXPECT_LE(box.maxX(), frame) << "row at " << middle->getPosition().y;
            else
                EXPECT_LE(box.maxX(), CCBPopupItemInfo::kPanelWidth) << "row at " << middle->getPosition().y;
        }
    }
    // Without this count the loop would pass on a panel where no middle arrow was found.
    EXPECT_EQ(rows, 6) << "set, refining, level, attack, skill attack and HP";
    // 250000 - 1 makes a text too wide for its column, so its scale must have dropped below 1.
    engine::Label* hp = labelWith(panel, "+249999");
    ASSERT_NE(hp, nullptr);
    EXPECT_LT(hp->getScale(), 1.0f);
}

TEST_F(ChapterItemCompare, NoComparisonForAWornPieceAnotherJobOrMissingValues) {
    engine::Ref<CCBPopupItemInfo> popup = compare(50, 40);
    // The equipment belongs to the knight, job 1, so asking for job 2 finds nothing.
    EXPECT_EQ(popup->getEquipedItem(equipment.get(), 2), nullptr);
    EXPECT_EQ(popup->getEquipedItem(nullptr, kKnight), nullptr);
    // The popup reads the slot from the shared item when asked, so the change counts without
    // opening it again. The slot is set back below, or the next popup would lack its rows for this
    // reason and not for the missing values.
    shown->slot = 1003;
    EXPECT_EQ(popup->getEquipedItem(equipment.get(), kKnight), nullptr);
    shown->slot = -1;

    // Without item values there are no rows, and the description stays.
    worn->value = nullptr;
    engine::Ref<CCBPopupItemInfo> bare = open(shown.get(), {8}, equipment.get());
    EXPECT_EQ(labelWith(bare->getPanel(), "+10"), nullptr);
    EXPECT_TRUE(bare->getDescriptionView()->isVisible());
}

// The wanderer wears the road set's cap and chain. The cap's popup names its set by the set number and by the set
// table's rows: the same name each time.
TEST_F(ChapterItemInfo, AWornPiecesSetIsCalledByOneName) {
    // The set's name comes from this table, which must be loaded before the popup's text is built.
    ASSERT_TRUE(ItemSetMgr::instance().loadFromFile());
    engine::Ref<Item> cap = Item::createItem(1001, 1);
    engine::Ref<Item> chain = Item::createItem(2001, 1);
    ASSERT_TRUE(cap && chain);
    engine::Ref<Equip> equipment = Equip::create();
    equipment->setJob(0);
    equipment->setEquipItem(cap.get(), 1001);
    equipment->setEquipItem(chain.get(), 1002);
    engine::Ref<CCBPopupItemInfo> popup = open(cap.get(), {11}, equipment.get(), 0);
    const std::string info = popup->getItemInfo(0, equipment.get());
    for (const char* line : {"Set: Road set\n", "{s|Road set(1/3)|0x6f6f6f}\n3 pieces of the Road set:\n",
                             "{s|Road set(2/6)|0x6f6f6f}\n6 pieces of the Road set:\n"}) {
        // The text holds markup, so whole pieces of it are compared, line ends included. The
        // heading and both rows must carry the same name, in whatever order they come.
        EXPECT_NE(info.find(line), std::string::npos) << line << " in " << info;
    }
}

// A count of 1 gives the bare title, and 5 gives the title with X5. This popup has no item and no
// buttons.
TEST_F(ChapterItemInfo, TheHonourTitleCountsFromTwo) {
    for (const auto& [count, title] : {std::pair{1, "Honour"}, std::pair{5, "HonourX5"}}) {
        engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
        popup->initHonorInfo(count, {533, 320});
        EXPECT_NE(labelWith(popup->getPanel(), title), nullptr) << count;
        EXPECT_TRUE(popup->getButtons().empty());
    }
}

}  // namespace

namespace {

// The comparison of a better blade with the one worn, with its equip button, as the player sees it.
TEST_F(ChapterItemCompare, TheComparisonReadsOnScreen) {
    engine::Ref<CCBPopupItemInfo> popup = compare(50, 40);
    stage.scene->addChild(popup.get());
    driver.step(2);
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    // Without the variable the picture goes into the driver's own storage.
    const std::filesystem::path folder = dir ? std::filesystem::path(dir) : driver.storageRoot();
    EXPECT_TRUE(driver.screenshot(folder / "item-info-compare.png"));
    // The scene holds the popup too, and the popup points to this fixture's owner, so it is taken
    // out before the fixture goes.
    popup->removeFromParent();
}

}  // namespace
