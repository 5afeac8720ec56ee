/*
 * Checks how raw attribute numbers become table rows and coloured comparisons.
 * PlayerViewDataSource takes a group's attributes from a protocol message, scales and formats
 * them, and builds cells whose PlayerViewContrastCell parts are found by tag: the main part under
 * kMainTag, the changes from kFirstCompareTag upwards. The tests fill a message, build a source
 * from it, ask for a cell by row and read its labels. No table view is involved, so null is passed
 * in its place.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/equip/PlayerViewContrastCell.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/TableView.h"

namespace {

using characterscreens::Roster;
using Source = PlayerViewDataSource;
using Cell = PlayerViewContrastCell;

// Labels are compared channel by channel, so these must equal the cell's colours exactly; the red
// is 255, 1, 1 and not a pure 255, 0, 0.
constexpr engine::Color3B kRed{255, 1, 1};
constexpr engine::Color3B kGreen{12, 254, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

// Kinds 1 and 10 are multiplied by seven (100 gives 700, -3 gives -21), while 7 and 13 print as
// they are. Kinds 9, 35 and 36 are percents: two decimals appear for a fractional value and none
// for a whole one. Kinds 0 and 40 give an empty text.
TEST(BagAttributeValueText, FollowsTheKindsScaleAndKeepsTheFractionOfNegativePercents) {
    struct Case {
        int type;
        float value;
        const char* text;
    } cases[] = {
        {1, 100, "700"}, {10, -3, "-21"},        {7, 12, "12"},   {13, 0, "0"}, {35, 12.5f, "12.50%"},
        {35, 25, "25%"}, {9, -12.5f, "-12.50%"}, {36, -2, "-2%"}, {40, 5, ""},  {0, 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Source::valueText(c.type, c.value), c.text) << c.type << " " << c.value;
}

// The last argument asks for the sevenfold value, but it changes kind 1 and not kinds 7 or 35.
// Coefficients come back as raw fractions, 0.125 and not 12.5; turning them into percents is left
// to the row code.
TEST(BagAttributeValueText, BufferValuesAreSevenFoldOnlyWhereAskedAndZeroForKindsWithoutAField) {
    pb::PbUpgradeValue values;
    values.set_attackbasic(100);
    values.set_cs(12);
    values.set_cscoefficient(0.125f);
    values.set_blockcoefficient(0.5f);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 1, true), 700);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 1, false), 100);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 7, true), 12);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 35, true), 0.125f);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 36, false), 0.5f);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 9, false), 0);
    EXPECT_FLOAT_EQ(Source::getBufferValue(&values, 4, false), 0);
}

class BagAttributeRows : public Roster {
protected:
    // Gives null when the cell has no part under that tag, which the tests use to prove that a
    // comparison was left out.
    static Cell* part(engine::TableViewCell* cell, int tag) { return cell->getChildByTag<Cell>(tag); }
    static std::string valueOf(engine::TableViewCell* cell) {
        return part(cell, Source::kMainTag)->getRightLabel()->getString();
    }

    // A fixture member, so it outlives the sources that a test body builds from its address.
    pb::PbUpgradeValue current;
};

TEST_F(BagAttributeRows, CharacterRowsShowEachGroupInItsOrderWithTheCoefficientsAsPercents) {
    current.set_hpbasic(50);
    current.set_attackbasic(100);
    current.set_defensebasic(10);
    current.set_cscoefficient(0.125f);
    current.set_blockcoefficient(0.25f);
    // Missing values give no source at all, whereas the unknown group 4 below gives a source with
    // zero rows.
    EXPECT_EQ(Source::createCharacterProperty(nullptr, 1, 300), nullptr);
    const std::pair<int, unsigned> sizes[] = {{1, 3}, {2, 7}, {3, 7}, {4, 0}};
    for (auto [group, rows] : sizes) {
        auto source = Source::createCharacterProperty(&current, group, 300);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->numberOfCellsInTableView(nullptr), rows) << group;
    }
    auto group1 = Source::createCharacterProperty(&current, 1, 300);
    // HP, attack and defence, each times seven: 50, 100 and 10 become 350, 700 and 70.
    const char* firstGroup[] = {"350", "700", "70"};
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(valueOf(group1->tableCellAtIndex(nullptr, i).get()), firstGroup[i]);
    auto cell = group1->tableCellAtIndex(nullptr, 0);
    EXPECT_EQ(part(cell.get(), Source::kMainTag)->getLeftLabel()->getString(), "HP");
    EXPECT_FALSE(part(cell.get(), Source::kMainTag)->getCentreLabel()->isVisible());
    // Row 3 of group 2 reads the 0.125 coefficient, times 100 and with two decimals because of the
    // fraction; row 6 of group 3 turns 0.25 into a whole 25%.
    auto group2 = Source::createCharacterProperty(&current, 2, 300);
    EXPECT_EQ(valueOf(group2->tableCellAtIndex(nullptr, 3).get()), "12.50%");
    auto group3 = Source::createCharacterProperty(&current, 3, 300);
    EXPECT_EQ(valueOf(group3->tableCellAtIndex(nullptr, 6).get()), "25%");
}

TEST_F(BagAttributeRows, SingleRerollRowsColourAndArrowEachChange) {
    current.set_attackbasic(10);
    current.set_hpbasic(5);
    current.set_hit(4);
    current.set_blockcoefficient(0.1f);
    // Starting from a copy leaves HP equal on both sides, which gives the "+0" case; the three
    // fields set next are the ones that differ.
    pb::PbUpgradeValue rolled = current;
    rolled.set_attackbasic(7);
    rolled.set_hit(6);
    rolled.set_blockcoefficient(0.15f);
    struct Case {
        int group;
        unsigned row;
        const char* text;
        engine::Color3B colour;
        bool arrow;
    } cases[] = {
        {1, 0, "+0", kWhite, false},
        {1, 1, "-21", kRed, true},
        {3, 0, "+2", kGreen, true},
        // The block percent reads the block coefficient as the character rows do.
        {3, 6, "+5%", kGreen, true},
    };
    for (const Case& c : cases) {
        auto source = Source::createCleanPointSingle(&current, &rolled, c.group, 400);
        auto cell = source->tableCellAtIndex(nullptr, c.row);
        Cell* change = part(cell.get(), Source::kFirstCompareTag);
        ASSERT_NE(change, nullptr) << c.text;
        EXPECT_EQ(change->getRightLabel()->getString(), c.text);
        EXPECT_EQ(change->getRightLabel()->getColor(), c.colour) << c.text;
        EXPECT_EQ(change->getArrow()->isVisible(), c.arrow) << c.text;
    }
    // Without rolled values the row keeps its main part, 10 * 7 = 70, and gets no comparison part.
    auto alone = Source::createCleanPointSingle(&current, nullptr, 1, 400);
    auto cell = alone->tableCellAtIndex(nullptr, 1);
    EXPECT_EQ(valueOf(cell.get()), "70");
    EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag), nullptr);
}

TEST_F(BagAttributeRows, BatchRowsShowTheBlockOfFourAndHideCandidatesTheListLacks) {
    current.set_hpbasic(10);
    pb::PbUpgradeValueList candidates;
    // Against the current 10, the first block's changes are 1 to 4, shown times seven. The second
    // block starts at candidate index 4: 20 gives +70 and 8 gives -14.
    for (int hp : {11, 12, 13, 14, 20, 8}) candidates.add_upgradevalue()->set_hpbasic(hp);
    auto first = Source::createCleanPointBatch(&current, &candidates, 1, 0, 400);
    auto cell = first->tableCellAtIndex(nullptr, 0);
    const char* changes[] = {"+7", "+14", "+21", "+28"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag + i)->getRightLabel()->getString(), changes[i]);
    // The second block holds only two candidates.
    auto second = Source::createCleanPointBatch(&current, &candidates, 1, 1, 400);
    cell = second->tableCellAtIndex(nullptr, 0);
    EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag)->getRightLabel()->getString(), "+70");
    EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag + 1)->getRightLabel()->getString(), "-14");
    EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag + 2), nullptr);
    EXPECT_EQ(part(cell.get(), Source::kFirstCompareTag + 3), nullptr);
}

TEST_F(BagAttributeRows, ComparisonPartsShowNoLossForMinusZeroAndOtherFormsIgnoreIt) {
    // The "-0" arrives with red, as a small loss rounded to zero would; the part must turn both
    // the text and the colour neutral.
    auto change = Cell::createForCleanPoint(1, 120, "-0", kRed, false);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getRightLabel()->getString(), "+0");
    EXPECT_EQ(change->getRightLabel()->getColor(), kWhite);
    EXPECT_FALSE(change->getArrow()->isVisible());
    change->setCleanPointText("+5", kGreen, true);
    EXPECT_EQ(change->getRightLabel()->getString(), "+5");
    EXPECT_EQ(change->getRightLabel()->getColor(), kGreen);
    EXPECT_TRUE(change->getArrow()->isVisible());

    // A plain row is no comparison part, so the same call that worked above must leave its "700"
    // alone.
    auto row = Cell::create(1, 300, "Attack", "", "700");
    row->setCleanPointText("+5", kGreen, true);
    EXPECT_EQ(row->getRightLabel()->getString(), "700");
    row->setBg(2);
    EXPECT_EQ(row->getLeftLabel()->getString(), "Attack");
    // This form reports a width of 240 when given 300, and its right label uses a green other than
    // the kGreen of the comparisons.
    auto grade = Cell::createForGradeView(2, 300, "Attack", "10", "12");
    EXPECT_EQ(grade->getContentSize().width, 240);
    EXPECT_EQ(grade->getRightLabel()->getColor(), (engine::Color3B{0, 239, 0}));
}

}  // namespace
